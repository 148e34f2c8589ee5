# Runs one case of a deliberate race (PROGRAM, CASE) under the project's
# ThreadSanitizer suppressions (SUPPRESSIONS), and fails unless the case ran
# and passed, the checker reported a data race in races.cpp, and the
# program ended with the checker's exit code.
set(ENV{TSAN_OPTIONS} "suppressions=${SUPPRESSIONS}:exitcode=66")
set(ENV{QT_QPA_PLATFORM} "offscreen")
execute_process(COMMAND ${PROGRAM} --gtest_filter=${CASE}
  RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT output MATCHES "\\[  PASSED  \\] 1 test")
  message(FATAL_ERROR "${CASE} did not run and pass")
endif()
if(NOT output MATCHES "SUMMARY: ThreadSanitizer: data race [^\n]*races\\.cpp")
  message(FATAL_ERROR "ThreadSanitizer reported no data race of ${CASE}: is it suppressed?")
endif()
if(NOT code EQUAL 66)
  message(FATAL_ERROR "${CASE} ended with ${code}, not the checker's 66")
endif()
