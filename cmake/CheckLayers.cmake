# The layer check: every library includes only headers of the libraries it links, and the
# widget-free libraries (database, common, workflow, every module's services) include no Qt header
# outside QtCore and QtSql, so that no service can open a window or a message box.
#
#   cmake -DMANIFEST=<build>/layers.txt -DSOURCE_DIR=<src> -DQT_CORE_DIR=<dir> -DQT_SQL_DIR=<dir> -P CheckLayers.cmake
#
# The manifest (written at configure time) has one line per library: folder;kind;visible folders.
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${MANIFEST} libraries)
file(GLOB core_headers RELATIVE ${QT_CORE_DIR} ${QT_CORE_DIR}/Q*)
file(GLOB sql_headers RELATIVE ${QT_SQL_DIR} ${QT_SQL_DIR}/Q*)
set(widget_free_qt ${core_headers} ${sql_headers})

set(problems "")
foreach(line ${libraries})
  string(REPLACE ";" "|" line "${line}")
  string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|(.*)$" _ "${line}")
  set(folder ${CMAKE_MATCH_1})
  set(kind ${CMAKE_MATCH_2})
  string(REPLACE "," ";" visible "${CMAKE_MATCH_3}")
  file(GLOB sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(include ${includes})
      if(include MATCHES "#[ \t]*include[ \t]+\"([^\"]+)/[^/\"]+\"")
        set(included ${CMAKE_MATCH_1})
        if(NOT included IN_LIST visible)
          list(APPEND problems "${source}: includes ${included}/, which ${folder} does not link")
        endif()
      elseif(kind STREQUAL "widget-free" AND include MATCHES "#[ \t]*include[ \t]+<(Qt[A-Za-z]+/)?(Q[A-Za-z0-9_]*)>")
        set(module ${CMAKE_MATCH_1})
        set(header ${CMAKE_MATCH_2})
        if(module AND NOT module MATCHES "^Qt(Core|Sql)/$")
          list(APPEND problems "${source}: includes <${module}${header}>, but ${folder} is widget-free (QtCore and QtSql only)")
        elseif(NOT module AND NOT header IN_LIST widget_free_qt)
          list(APPEND problems "${source}: includes <${header}>, but ${folder} is widget-free (QtCore and QtSql only)")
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
