# Installs the build into an empty prefix and plays from there: the binary finds its data next to
# itself (not in the source tree), and the desktop files are where a desktop looks for them.
#   -DBUILD=<build dir> -DSOURCE=<source dir> -DPREFIX=<empty prefix> -DAPP_ID=<desktop id>
file(REMOVE_RECURSE ${PREFIX} ${PREFIX}/../install-data)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}${err}")
endif()
foreach(file bin/busline share/busline/levels/city.json share/busline/levels/offroad.json
             share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
             share/icons/hicolor/scalable/apps/${APP_ID}.svg share/icons/hicolor/16x16/apps/${APP_ID}.png
             share/icons/hicolor/256x256/apps/${APP_ID}.png share/doc/busline/LICENSE)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()
if(MAN_PAGE AND NOT EXISTS ${PREFIX}/share/man/man6/busline.6)
  message(FATAL_ERROR "the install has no manual page")
endif()
# The installed binary, with no hint of where its data is, plays a level from the installed data.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=BUSLINE_ASSETS_DIR ${PREFIX}/bin/busline --headless
                        --data-dir ${PREFIX}/../install-data --scene Bus_GamePlay_City
                        --script ${SOURCE}/tests/install/installed.busl
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed busline exited with ${rc}")
endif()
string(FIND "${out}" "game data ${PREFIX}/share/busline (next to the binary)" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed busline did not read its data from ${PREFIX}/share/busline")
endif()
execute_process(COMMAND ${PREFIX}/bin/busline --version OUTPUT_VARIABLE version)
if(NOT version MATCHES "^busline [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "busline --version printed '${version}'")
endif()
