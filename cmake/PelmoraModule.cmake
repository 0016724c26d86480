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

# pelmora_module(<folder> [DEPS <targets>...] [RESOURCES <qrc>...])
# One static library per folder under src/: every .cpp/.h of the folder is part of it.
function(pelmora_module folder)
  cmake_parse_arguments(ARG "" "" "DEPS;RESOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(target pelmora_${folder})
  add_library(${target} STATIC ${sources} ${ARG_RESOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  pelmora_rerun_automoc_on_new_files(${target} "${sources}")
endfunction()

# pelmora_test(<module> [DEPS <targets>...])
# Builds tests/<module>/*.cpp into one GoogleTest program and registers it with CTest twice:
# once on SQLite (in memory) and once on PostgreSQL (skipped unless PELMORA_TEST_PG is set).
function(pelmora_test module)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(target test_${module})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE pelmora_testsupport ${ARG_DEPS})
  pelmora_rerun_automoc_on_new_files(${target} "${sources}")
  set(common_env "QT_QPA_PLATFORM=offscreen;PELMORA_SOURCE_DIR=${CMAKE_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=0")
  add_test(NAME ${module}.sqlite COMMAND ${target})
  set_tests_properties(${module}.sqlite PROPERTIES
    ENVIRONMENT "${common_env};PELMORA_TEST_ENGINE=sqlite")
  add_test(NAME ${module}.postgresql COMMAND ${target})
  set_tests_properties(${module}.postgresql PROPERTIES
    ENVIRONMENT "${common_env};PELMORA_TEST_ENGINE=postgresql"
    SKIP_RETURN_CODE 77)
endfunction()
