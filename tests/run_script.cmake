# Runs one automation script through the real binary on a fresh data directory.
# A first line "# args: ..." in the script adds command-line options.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1)
set(extra_args "")
if(first_line MATCHES "^# args: (.*)$")
  separate_arguments(extra_args UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
execute_process(COMMAND ${BUSLINE} --headless --data-dir ${WORK}/data --script ${SCRIPT} ${extra_args}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} exited with ${rc}")
endif()
