# vexo_require_qtcore_only(<target>): the target may reach QtCore (and
# QtConcurrent) but never QtGui or QtWidgets, directly or through anything it
# links. Checked twice: at the end of configuring, over the whole link graph,
# and while compiling, where Qt's own QT_GUI_LIB / QT_WIDGETS_LIB definitions
# would arrive with such a link.

set(VEXO_QTCORE_ONLY_CHECK_SOURCE ${CMAKE_CURRENT_LIST_DIR}/QtCoreOnlyCheck.cpp)

function(_vexo_check_qtcore_only target)
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    set(links "")
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(value ${current} ${property})
      if(value)
        list(APPEND links ${value})
      endif()
    endforeach()
    foreach(link IN LISTS links)
      if(link MATCHES "Qt[0-9]*::(Gui|Widgets|OpenGL|OpenGLWidgets|Quick|Qml)([^A-Za-z]|$)")
        message(FATAL_ERROR "${target} must link QtCore only, but ${current} brings in ${link}.")
      endif()
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(TARGET ${link})
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
endfunction()

function(vexo_require_qtcore_only target)
  target_sources(${target} PRIVATE ${VEXO_QTCORE_ONLY_CHECK_SOURCE})
  # Deferred arguments are expanded when the call runs; EVAL puts the name in now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _vexo_check_qtcore_only [[${target}]])")
endfunction()
