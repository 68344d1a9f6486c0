# Runs the real busline binary in a window (the caller provides the display, e.g. xvfb-run) on the
# second City level with a script that takes a day and a night screenshot, then checks them.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${BUSLINE} --data-dir ${WORK}/data --scene Bus_GamePlay_City --level 1 --bus 2
                        --ads fill=1,latency=0.2,length=1 --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "busline exited with ${rc}")
endif()
execute_process(COMMAND ${CHECK} ${WORK}/day.png ${WORK}/night.png RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the screenshots failed their check")
endif()
