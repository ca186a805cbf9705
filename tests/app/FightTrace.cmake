# The "Fights" trace names: how a run's fights stand, read as the play-through test judges them.
set(SHIPPED ${PROJECT_SOURCE_DIR}/assets)

# At the start of the first level: its enemies are counted, none beaten, no arena, no boss, a flag.
add_test(NAME AppTracesTheFightsOfALevel
         COMMAND dartfall --headless --frames 2 --level 1 --assets ${SHIPPED}
                 --trace Fights.enemies,Fights.beaten,Fights.arenasLeft,Fights.bosses,Fights.flags)
set_tests_properties(AppTracesTheFightsOfALevel PROPERTIES PASS_REGULAR_EXPRESSION
                     "\"frame\":1,[^\n]*\"Fights.enemies\":[1-9][0-9]*,\"Fights.beaten\":0,\"Fights.arenasLeft\":0,\"Fights.bosses\":0,\"Fights.flags\":1")
# Its recording beats an enemy on the way, and the trace shows it beaten.
add_test(NAME AppTracesAnEnemyBeaten
         COMMAND dartfall --headless --frames 1200 --level 1 --assets ${SHIPPED}
                 --input ${CMAKE_CURRENT_SOURCE_DIR}/data/playthrough/level-1.txt --trace Fights.beaten --trace-every 10)
set_tests_properties(AppTracesAnEnemyBeaten PROPERTIES PASS_REGULAR_EXPRESSION "\"Fights.beaten\":[1-9]")
# A name the source does not have stops the run before frame 0.
add_test(NAME AppRefusesAnUnknownFightsName
         COMMAND dartfall --headless --frames 2 --level 1 --assets ${SHIPPED} --trace Fights.nothing)
set_tests_properties(AppRefusesAnUnknownFightsName PROPERTIES WILL_FAIL TRUE)
