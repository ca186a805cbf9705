# The retiming tool's verdict on a recording, played by the game as the play-through test plays it:
# the first level's own recording passes, and the same recording cut short before the flag fails.
find_program(PYTHON3 python3)
if(PYTHON3)
    set(RETIME ${PROJECT_SOURCE_DIR}/tools/retime-playthrough.py)
    set(RECORDINGS ${CMAKE_CURRENT_SOURCE_DIR}/data/playthrough)
    add_test(NAME RetimeToolPassesAWinningRecording
             COMMAND ${PYTHON3} ${RETIME} --game $<TARGET_FILE:dartfall> --assets ${PROJECT_SOURCE_DIR}/assets
                     --level 1 --hero 1 --check --script ${RECORDINGS}/level-1.txt)
    set_tests_properties(RetimeToolPassesAWinningRecording PROPERTIES PASS_REGULAR_EXPRESSION
                         "level-1.txt: passes: wins with its fights done and no life lost"
                         ENVIRONMENT "${DARTFALL_LSAN_OPTIONS}")
    add_test(NAME RetimeToolFailsARecordingCutShort
             COMMAND ${PYTHON3} ${RETIME} --game $<TARGET_FILE:dartfall> --assets ${PROJECT_SOURCE_DIR}/assets
                     --level 1 --hero 1 --check --script ${CMAKE_CURRENT_SOURCE_DIR}/app/cut-short-run.txt)
    set_tests_properties(RetimeToolFailsARecordingCutShort PROPERTIES PASS_REGULAR_EXPRESSION
                         "cut-short-run.txt: does not reach the flag" ENVIRONMENT "${DARTFALL_LSAN_OPTIONS}")
endif()
