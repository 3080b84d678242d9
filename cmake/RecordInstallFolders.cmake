# Run by `cmake --install` before anything is copied. Notes in VEXO_RECORD
# (install_folders.txt, beside install_manifest.txt in the build folder) the
# folders this installation is about to make: those of VEXO_INSTALL_FOLDERS
# (relative to the prefix) that do not exist yet, and the missing folders
# above them. scripts/uninstall removes those once they are empty and no
# other: a folder that was there before (/usr/local/share/man, which Debian's
# base-files makes) stays, empty or not. Like the manifest, the record names
# paths without DESTDIR, which both are looked at under; its first two lines
# say which DESTDIR and prefix it was made for, so it is never applied to
# another tree (cpack stages the package with a DESTDIR of its own).
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)

set(destdir "$ENV{DESTDIR}")
# "/tmp/stage/" and "/tmp/stage" name one tree, as do "/" and none.
string(REGEX REPLACE "/+$" "" destdir "${destdir}")
set(root "${CMAKE_INSTALL_PREFIX}")
cmake_path(NORMAL_PATH root)
string(REGEX REPLACE "(.)/$" "\\1" root "${root}")
set(header "destdir=${destdir}" "prefix=${root}")

# Installing again into the same tree and prefix keeps what the first
# installation made. Any other record belongs to another tree, or to files
# the new manifest no longer lists, so it is dropped: what this installation
# finds already there, it did not make.
set(made "")
if(EXISTS "${VEXO_RECORD}")
  file(STRINGS "${VEXO_RECORD}" earlier)
  list(SUBLIST earlier 0 2 earlierHeader)
  if(earlierHeader STREQUAL header)
    list(SUBLIST earlier 2 -1 earlier)
    foreach(folder IN LISTS earlier)
      string(FIND "${folder}/" "${root}/" at)
      if((at EQUAL 0 OR root STREQUAL "/") AND IS_DIRECTORY "${destdir}${folder}")
        list(APPEND made "${folder}")
      endif()
    endforeach()
  endif()
endif()

foreach(relative IN LISTS VEXO_INSTALL_FOLDERS)
  cmake_path(ABSOLUTE_PATH relative BASE_DIRECTORY "${root}" NORMALIZE OUTPUT_VARIABLE folder)
  string(REGEX REPLACE "(.)/$" "\\1" folder "${folder}")
  # Up to the first folder that is already there (or a link to one).
  while(NOT EXISTS "${destdir}${folder}" AND NOT IS_SYMLINK "${destdir}${folder}")
    list(APPEND made "${folder}")
    cmake_path(GET folder PARENT_PATH parent)
    if(parent STREQUAL folder)
      break()
    endif()
    set(folder "${parent}")
  endwhile()
endforeach()

list(REMOVE_DUPLICATES made)
list(SORT made)
list(JOIN header "\n" lines)
foreach(folder IN LISTS made)
  string(APPEND lines "\n${folder}")
endforeach()
file(WRITE "${VEXO_RECORD}" "${lines}\n")

cmake_policy(POP)
