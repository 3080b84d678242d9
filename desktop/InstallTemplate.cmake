# Run by `cmake --install` (install(CODE) in desktop/CMakeLists.txt): writes
# VEXO_TEMPLATE as VEXO_NAME into VEXO_DESTINATION under the final prefix,
# with @VEXO_PROGRAM@ and @VEXO_ADMIN_SCRIPT@ (from their _RELATIVE values)
# made absolute there and the other @VEXO_...@ as the caller set them.
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)

function(vexo_installed_path relative output)
  cmake_path(ABSOLUTE_PATH relative BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE OUTPUT_VARIABLE absolute)
  set(${output} "${absolute}" PARENT_SCOPE)
endfunction()
vexo_installed_path("${VEXO_PROGRAM_RELATIVE}" VEXO_PROGRAM)
vexo_installed_path("${VEXO_ADMIN_SCRIPT_RELATIVE}" VEXO_ADMIN_SCRIPT)
vexo_installed_path("${VEXO_DESTINATION}" destination)

# Both files carry these paths as plain text (the desktop entry's Exec= line,
# an XML element), so only characters that need no quoting are accepted.
foreach(path IN ITEMS "${VEXO_PROGRAM}" "${VEXO_ADMIN_SCRIPT}")
  if(NOT path MATCHES "^/[A-Za-z0-9_./+-]*$")
    message(FATAL_ERROR "Cannot install into \"${CMAKE_INSTALL_PREFIX}\": the desktop entry and the polkit action "
      "need an installation path made of letters, digits and / _ . + - only (${path}).")
  endif()
endforeach()

file(READ "${VEXO_TEMPLATE}" content)
string(CONFIGURE "${content}" content @ONLY)
set(target "${destination}/${VEXO_NAME}")
message(STATUS "Installing: $ENV{DESTDIR}${target}")
file(WRITE "$ENV{DESTDIR}${target}" "${content}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${target}")

cmake_policy(POP)
