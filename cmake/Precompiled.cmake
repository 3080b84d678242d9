# vexo_precompile_headers(): gives every C++ target of the build a precompiled
# header of what most of its files parse again and again (the standard
# library, JSON, Qt, GoogleTest), chosen from what the target links. Parsing
# those headers is most of the cost of a file here, so this halves the build.
# Each target builds its own header with its own flags, so nothing can differ
# between the header and the files that use it. -DVEXO_PCH=OFF turns it off
# (a file that forgot an include then fails to build, as it should).

set(_VEXO_PCH_STANDARD
  <algorithm> <array> <atomic> <chrono> <cstdint> <filesystem> <functional> <map> <memory>
  <mutex> <optional> <set> <string> <string_view> <unordered_map> <utility> <vector>)
set(_VEXO_PCH_JSON <nlohmann/json.hpp>)
set(_VEXO_PCH_GTEST <gtest/gtest.h>)
set(_VEXO_PCH_QTCORE
  <QByteArray> <QDateTime> <QFuture> <QHash> <QList> <QObject> <QPointer> <QString> <QStringList>
  <QTimer> <QVariant>)
set(_VEXO_PCH_QTCONCURRENT <QtConcurrent/QtConcurrentRun>)
set(_VEXO_PCH_QTWIDGETS
  <QApplication> <QColor> <QFont> <QFontMetrics> <QHBoxLayout> <QImage> <QLabel> <QLineEdit> <QMenu>
  <QPainter> <QPainterPath> <QPushButton> <QScrollArea> <QVBoxLayout> <QWidget>)
set(_VEXO_PCH_QTTEST <QSignalSpy> <QTest>)

# Everything a target links, directly or through its links.
function(_vexo_link_closure target out)
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(links ${current} ${property})
      if(NOT links)
        continue()
      endif()
      foreach(link IN LISTS links)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(TARGET ${link})
          list(APPEND pending ${link})
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(_vexo_precompile_target target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY|SHARED_LIBRARY)$")
    return()
  endif()
  get_target_property(imported ${target} IMPORTED)
  get_target_property(existing ${target} PRECOMPILE_HEADERS)
  if(imported OR existing)
    return()
  endif()
  _vexo_link_closure(${target} links)
  set(headers ${_VEXO_PCH_STANDARD})
  if(target MATCHES "^vexo_core$|^(history|report)_tests$")
    list(APPEND headers ${_VEXO_PCH_JSON})
  endif()
  if("GTest::gtest" IN_LIST links OR "GTest::GTest" IN_LIST links)
    list(APPEND headers ${_VEXO_PCH_GTEST})
  endif()
  if("Qt6::Core" IN_LIST links)
    list(APPEND headers ${_VEXO_PCH_QTCORE})
  endif()
  if("Qt6::Concurrent" IN_LIST links)
    list(APPEND headers ${_VEXO_PCH_QTCONCURRENT})
  endif()
  if("Qt6::Widgets" IN_LIST links)
    list(APPEND headers ${_VEXO_PCH_QTWIDGETS})
  endif()
  if("Qt6::Test" IN_LIST links)
    list(APPEND headers ${_VEXO_PCH_QTTEST})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

function(_vexo_targets_below directory out)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    _vexo_targets_below(${child} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(vexo_precompile_headers)
  _vexo_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    _vexo_precompile_target(${target})
  endforeach()
endfunction()
