# Runs the real binary with ARGS (one string, split like a shell would) and checks its exit status
# (EXPECT_EXIT) and that its output holds EXPECT_OUTPUT.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${BUSLINE} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL EXPECT_EXIT)
  message(FATAL_ERROR "busline ${ARGS} exited with ${rc}, expected ${EXPECT_EXIT}")
endif()
string(FIND "${out}${err}" "${EXPECT_OUTPUT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "busline ${ARGS}: the output does not contain '${EXPECT_OUTPUT}'")
endif()
