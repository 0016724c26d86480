# The layer check: every library includes only headers of the libraries that it names in its DEPS,
# and the libraries without widgets include no widget header: the widget-free ones (database,
# common, workflow, every module's services) no Qt header outside QtCore and QtSql, so that no
# service can open a window or a message box, and the report engine none outside QtCore, QtSql,
# QtGui and QtConcurrent, so that its headers bring no widget into a service that includes them.
# Inside a library with homes (src/db: sqlite/, postgres/), a home includes no other home, and the
# library's own folder includes of a home only its faces.
#
#   cmake -DMANIFEST=<build>/layers.txt -DSOURCE_DIR=<src> -DQT_INCLUDE_DIR=<dir> -P CheckLayers.cmake
#
# The manifest (written at configure time) has one line per library and per home: folder;kind;
# visible folders;closed folders;faces: a closed folder (a home of the library, another home of a
# home) may be included from only through the faces, headers named by their path.
# QT_INCLUDE_DIR holds Qt's module folders (QtCore, QtGui, ...).
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${MANIFEST} libraries)

# The Qt modules that a library of each kind may include from; a widgets library may use any.
set(qt_modules_widget-free Core Sql)
set(qt_modules_gui Core Sql Gui Concurrent)
foreach(kind widget-free gui)
  set(headers_${kind} "")
  foreach(module ${qt_modules_${kind}})
    file(GLOB module_headers RELATIVE ${QT_INCLUDE_DIR}/Qt${module} ${QT_INCLUDE_DIR}/Qt${module}/Q*)
    list(APPEND headers_${kind} ${module_headers})
  endforeach()
  list(JOIN qt_modules_${kind} "|" module_pattern_${kind})
  list(TRANSFORM qt_modules_${kind} PREPEND Qt OUTPUT_VARIABLE module_names)
  list(JOIN module_names ", " module_text_${kind})
endforeach()

set(problems "")
foreach(line ${libraries})
  string(REPLACE ";" "|" line "${line}")
  string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|([^|]*)\\|([^|]*)\\|(.*)$" _ "${line}")
  set(folder ${CMAKE_MATCH_1})
  set(kind ${CMAKE_MATCH_2})
  string(REPLACE "," ";" visible "${CMAKE_MATCH_3}")
  string(REPLACE "," ";" closed "${CMAKE_MATCH_4}")
  string(REPLACE "," ";" faces "${CMAKE_MATCH_5}")
  file(GLOB sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(include ${includes})
      # A header of the source tree is the project's in either form: "db/x.h" or <db/x.h>.
      set(header "")
      if(include MATCHES "#[ \t]*include[ \t]*(\"|<)(([^\">]+)/[^/\">]+)[\">]")
        if(CMAKE_MATCH_1 STREQUAL "\"" OR EXISTS ${SOURCE_DIR}/${CMAKE_MATCH_2})
          set(header ${CMAKE_MATCH_2})
          set(included ${CMAKE_MATCH_3})
        endif()
      endif()
      if(header)
        if(NOT included IN_LIST visible)
          list(APPEND problems "${source}: includes ${included}/, which ${folder} does not name in its DEPS")
        elseif(included IN_LIST closed AND NOT header IN_LIST faces)
          if(faces)
            list(APPEND problems "${source}: includes ${header}, but ${folder} reaches ${included}/ only through its faces")
          else()
            list(APPEND problems "${source}: includes ${header}, but a home includes no other home")
          endif()
        endif()
      elseif(NOT kind STREQUAL "widgets" AND include MATCHES "#[ \t]*include[ \t]+<(Qt[A-Za-z]+/)?(Q[A-Za-z0-9_]*)>")
        set(module ${CMAKE_MATCH_1})
        set(header ${CMAKE_MATCH_2})
        if((module AND NOT module MATCHES "^Qt(${module_pattern_${kind}})/$")
           OR (NOT module AND NOT header IN_LIST headers_${kind}))
          list(APPEND problems "${source}: includes <${module}${header}>, but ${folder} is ${kind} (${module_text_${kind}} only)")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Layer rules broken:\n  ${text}")
endif()
message(STATUS "Layer rules hold for every library")
