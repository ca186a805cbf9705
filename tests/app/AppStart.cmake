# Headless runs whose start cannot load as asked fail with the reason, and their load errors
# reach the trace log; a broken image still ends in a clean exit (SDL shut down, no leak).
set(BROKEN_START ${CMAKE_CURRENT_SOURCE_DIR}/data/broken-start)
set(SHIPPED ${PROJECT_SOURCE_DIR}/assets)

# Each case twice: the reason is printed, and the run fails.
function(app_start_case name reason)
  add_test(NAME AppStart.${name}.Reason COMMAND dartfall --headless --frames 2 ${ARGN})
  set_tests_properties(AppStart.${name}.Reason PROPERTIES PASS_REGULAR_EXPRESSION "dartfall: ${reason}")
  add_test(NAME AppStart.${name}.ExitsNonZero COMMAND dartfall --headless --frames 2 ${ARGN})
  set_tests_properties(AppStart.${name}.ExitsNonZero PROPERTIES WILL_FAIL TRUE)
endfunction()

app_start_case(LevelZeroHasNoMap "level 0 has no map that loads" --assets ${SHIPPED} --level 0)
app_start_case(LevelNinetyNineHasNoMap "level 99 has no map that loads" --assets ${SHIPPED} --level 99)
app_start_case(CutStartScene "the scene 'Cut' could not be loaded" --assets ${BROKEN_START} --scene Cut)
app_start_case(EmptyStartScene "the scene 'Empty' could not be loaded" --assets ${BROKEN_START} --scene Empty)
app_start_case(RecordingOnAFullDisk "cannot write the recording /dev/full" --assets ${SHIPPED} --record /dev/full)

add_test(NAME AppStart.LoadErrorsReachTheTraceLog
         COMMAND dartfall --headless --frames 2 --assets ${SHIPPED} --level 99 --trace-log)
set_tests_properties(AppStart.LoadErrorsReachTheTraceLog PROPERTIES PASS_REGULAR_EXPRESSION
                     "\\{\"frame\":-1,\"log\":\"Error\",\"text\":\"[^\n]*Level Map 99")
add_test(NAME AppStart.BrokenImageExitsCleanly
         COMMAND dartfall --headless --frames 3 --assets ${BROKEN_START} --scene BrokenImage)
