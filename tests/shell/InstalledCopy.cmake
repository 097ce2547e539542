# An installed copy runs from another directory: install the build into PREFIX, start the
# installed executable headless from a directory outside the build tree, and check that it found
# its assets there, reached the menu, and wrote nothing about missing resources.
#   cmake -DBUILD_DIR=… -DPREFIX=… -P InstalledCopy.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
foreach(f bin/tessera share/applications/tessera.desktop share/tessera/assets/Menu/title.png
          share/icons/hicolor/256x256/apps/tessera.png)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "the install has no ${f}")
  endif()
endforeach()
set(elsewhere ${PREFIX}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere})
execute_process(COMMAND ${PREFIX}/bin/tessera --headless --scene Start --frames 120 --log
                        --no-ads --store ${elsewhere}/store.sqlite
                WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed copy exited with ${rc}:\n${out}\n${err}")
endif()
string(FIND "${out}${err}" "load scene Menu" menu)
if(menu EQUAL -1)
  message(FATAL_ERROR "the installed copy did not reach the menu:\n${out}\n${err}")
endif()
string(FIND "${out}${err}" "assets in ${PREFIX}/share/tessera/assets" installed)
if(installed EQUAL -1)
  message(FATAL_ERROR "the installed copy did not read the installed assets:\n${out}\n${err}")
endif()
string(FIND "${out}${err}" "Error:" error)
if(NOT error EQUAL -1)
  message(FATAL_ERROR "the installed copy reported errors:\n${out}\n${err}")
endif()
