# Run after a test program is linked: asks the program for its tests and writes one CTest entry
# per test suite and engine into SUITES_FILE. Called with -D EXECUTABLE, MODULE, SUITES_FILE.
execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${status}):\n${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(entries "")
foreach(line IN LISTS lines)
  # A suite is named at the start of a line and ends with a dot; its tests are indented under it.
  # Typed and parameterised suites carry a comment after the name.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "^DISABLED_")
      continue()
    endif()
    foreach(engine sqlite postgresql)
      string(APPEND entries
        "add_test([=[${MODULE}.${engine}:${suite}]=] [=[${EXECUTABLE}]=] [=[--gtest_filter=${suite}.*]=])\n"
        "set_tests_properties([=[${MODULE}.${engine}:${suite}]=] PROPERTIES ENVIRONMENT PELMORA_TEST_ENGINE=${engine}"
        " SKIP_RETURN_CODE 77 TIMEOUT 600)\n")
    endforeach()
  endif()
endforeach()
file(WRITE "${SUITES_FILE}" "${entries}")
