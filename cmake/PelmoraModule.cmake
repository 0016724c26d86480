# pelmora_rerun_automoc_on_new_files(<target> <files>)
# AUTOMOC under Ninja runs again only when a file that it read last time changes, so a header that
# the glob below has just found would never be moc'ed and linking would fail. When the target's
# file list differs from the one of the last configure, its AUTOMOC stamp is removed, so that the
# next build runs AUTOMOC again with the new list.
function(pelmora_rerun_automoc_on_new_files target files)
  set(listing ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen_files.txt)
  string(JOIN "\n" current ${files})
  set(previous "")
  if(EXISTS ${listing})
    file(READ ${listing} previous)
  endif()
  if(NOT previous STREQUAL current)
    file(WRITE ${listing} "${current}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# pelmora_module([WIDGET_FREE [GUI]] [DEPS <targets>...] [HOMES <sub-folders>... FACES <headers>...]
#                [RESOURCES <qrc>...])
# One static library per folder under src/: every .cpp/.h of the folder (not of its sub-folders) is
# part of it. The folder names the target: src/db is pelmora_db, src/registration/ui is
# pelmora_registration_ui. A sub-folder named in HOMES is a home of the library, not a library of
# its own: its files are the library's too, included by their folder ("db/sqlite/SqliteFile.h") by
# whoever names the library. Includes between the library's folders run one way: a home includes
# the library's own folder (its core) and itself, never another home; the core includes of a home
# only the headers named in FACES (relative to the library's folder: "sqlite/SqliteSession.h").
#
# Headers are included by their folder, "db/Query.h" or "registration/ui/ItemsDialog.h". A target
# does not see all of src/: it sees its own folder and the folders of the libraries that its DEPS
# name, each exposed under its name in an include folder of its own; what those libraries link in
# turn stays hidden, so that a library names every library whose headers it uses. A library marked
# WIDGET_FREE (the database, common and workflow layers and every module's services) may include
# no Qt header outside QtCore and QtSql; one marked WIDGET_FREE GUI (the report engine) also QtGui
# and QtConcurrent, no widget header. The layer check (ctest -R layers) enforces these rules.
function(pelmora_module)
  cmake_parse_arguments(ARG "WIDGET_FREE;GUI" "" "DEPS;HOMES;FACES;RESOURCES" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name ${folder})
  set(target pelmora_${name})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(home ${ARG_HOMES})
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${home}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${home}/*.h)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  add_library(${target} STATIC ${sources} ${ARG_RESOURCES})

  # include/<target>/<folder> is a link to src/<folder>; only naming the target exposes it.
  set(include_root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(link_parent ${include_root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_root}/${folder} SYMBOLIC)
  target_include_directories(${target} PRIVATE ${include_root})

  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  pelmora_rerun_automoc_on_new_files(${target} "${sources}")
  if(ARG_WIDGET_FREE AND ARG_GUI)
    set(kind gui)
  elseif(ARG_WIDGET_FREE)
    set(kind widget-free)
  else()
    set(kind widgets)
  endif()
  list(TRANSFORM ARG_HOMES PREPEND ${folder}/ OUTPUT_VARIABLE homes)
  list(TRANSFORM ARG_FACES PREPEND ${folder}/ OUTPUT_VARIABLE faces)
  set_property(GLOBAL PROPERTY PELMORA_HOMES_${target} ${homes})
  set_property(GLOBAL PROPERTY PELMORA_FACES_${target} ${faces})
  pelmora_declare_folder(${target} ${folder} ${kind} ${ARG_DEPS})
endfunction()

# pelmora_declare_folder(<target> <folder> <kind> <deps>...)
# kind: widget-free (QtCore and QtSql), gui (also QtGui and QtConcurrent) or widgets.
# Records a target built from a folder of src/ for the layer check, and lets it see the headers of
# the pelmora libraries that <deps> name, and no others.
function(pelmora_declare_folder target folder kind)
  set(deps ${ARGN})
  set_property(GLOBAL APPEND PROPERTY PELMORA_MODULES ${target})
  set_property(GLOBAL PROPERTY PELMORA_FOLDER_${target} ${folder})
  set_property(GLOBAL PROPERTY PELMORA_KIND_${target} ${kind})
  set_property(GLOBAL PROPERTY PELMORA_DEPS_${target} ${deps})
  foreach(lib ${deps})
    if(lib MATCHES "^pelmora_")
      target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/include/${lib})
    endif()
  endforeach()
endfunction()

# pelmora_see_linked(<target> <libraries>...)
# For a program outside src/ (tests, benchmarks): it sees the headers of the pelmora libraries that
# it links, directly or through another (a library of src/ through its DEPS, any other through what
# it links publicly).
function(pelmora_see_linked target)
  set(seen "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT current MATCHES "^pelmora_")
      continue()
    endif()
    list(APPEND seen ${current})
    get_property(declared GLOBAL PROPERTY PELMORA_FOLDER_${current} SET)
    if(declared)
      get_property(deps GLOBAL PROPERTY PELMORA_DEPS_${current})
    elseif(TARGET ${current})
      get_target_property(deps ${current} INTERFACE_LINK_LIBRARIES)
    else()
      set(deps "")
    endif()
    if(deps)
      list(APPEND queue ${deps})
    endif()
  endwhile()
  foreach(lib ${seen})
    get_property(folder GLOBAL PROPERTY PELMORA_FOLDER_${lib})
    if(folder)
      target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/include/${lib})
    endif()
  endforeach()
endfunction()

# The folders that a target may include from: its own and those of the pelmora libraries that it
# names, with their homes.
function(pelmora_visible_folders target out)
  get_property(deps GLOBAL PROPERTY PELMORA_DEPS_${target})
  set(folders "")
  foreach(lib ${target} ${deps})
    get_property(folder GLOBAL PROPERTY PELMORA_FOLDER_${lib})
    get_property(homes GLOBAL PROPERTY PELMORA_HOMES_${lib})
    if(folder)
      list(APPEND folders ${folder} ${homes})
    endif()
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Writes what the layer check needs: for every library and each of its homes the folder, its kind,
# the folders that it may include from, the homes that it may include only through their faces, and
# those faces (none for a home: it includes no other home). Called once, after every library is
# declared.
function(pelmora_write_layer_manifest file)
  get_property(modules GLOBAL PROPERTY PELMORA_MODULES)
  set(lines "")
  foreach(target ${modules})
    get_property(folder GLOBAL PROPERTY PELMORA_FOLDER_${target})
    get_property(homes GLOBAL PROPERTY PELMORA_HOMES_${target})
    get_property(faces GLOBAL PROPERTY PELMORA_FACES_${target})
    get_property(kind GLOBAL PROPERTY PELMORA_KIND_${target})
    pelmora_visible_folders(${target} visible)
    string(JOIN "," visible_text ${visible})
    string(JOIN "," homes_text ${homes})
    string(JOIN "," faces_text ${faces})
    string(APPEND lines "${folder};${kind};${visible_text};${homes_text};${faces_text}\n")
    foreach(home ${homes})
      set(others ${homes})
      list(REMOVE_ITEM others ${home})
      string(JOIN "," others_text ${others})
      string(APPEND lines "${home};${kind};${visible_text};${others_text};\n")
    endforeach()
  endforeach()
  file(WRITE ${file} "${lines}")
endfunction()

# pelmora_test(<module> [DEPS <targets>...])
# Builds tests/<module>/*.cpp into one GoogleTest program. CTest runs each test suite of it in a
# process of its own, once on SQLite and once on PostgreSQL (skipped unless PELMORA_TEST_PG is set),
# so that suites run side by side while a process start is paid once per suite, not once per test:
#
#   frame.sqlite:SessionTest
#   frame.postgresql:SessionTest
#
# (ctest -R '^frame\.sqlite' runs one module on one engine). The build lists a program's suites
# each time it links the program; the test listener keeps the tests of one suite from inheriting
# each other's windows and transactions.
set(PELMORA_LIST_TEST_SUITES ${CMAKE_CURRENT_LIST_DIR}/ListTestSuites.cmake)
function(pelmora_test module)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  string(REPLACE "/" "_" name ${module})
  set(target test_${name})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE pelmora_testsupport ${ARG_DEPS})
  pelmora_see_linked(${target} ${PELMORA_TEST_SUPPORT_DEPS} ${ARG_DEPS})
  pelmora_rerun_automoc_on_new_files(${target} "${sources}")
  set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXECUTABLE=$<TARGET_FILE:${target}> -D MODULE=${module}
            -D SUITES_FILE=${suites_file} -P ${PELMORA_LIST_TEST_SUITES}
    VERBATIM)
  # Until the program is built there is nothing to list: CTest then shows one entry that fails.
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  file(WRITE ${include_file}
       "if(EXISTS [=[${suites_file}]=])\n  include([=[${suites_file}]=])\nelse()\n"
       "  add_test([=[${module}.NOT_BUILT]=] [=[${target}_NOT_BUILT]=])\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
