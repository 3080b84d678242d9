# Fails when the program carries a test double's code: the doubles are named
# Fake…, Recording…, Scripted…, Memory…, Fixed… and Manual… in our namespace.
execute_process(COMMAND nm -C --defined-only "${PROGRAM}" OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "vexo::(ui::)?(Fake|Recording|Scripted|Memory|Fixed|Manual)[A-Z][A-Za-z]*" doubles "${symbols}")
if(doubles)
  list(REMOVE_DUPLICATES doubles)
  message(FATAL_ERROR "The program links test doubles: ${doubles}")
endif()
