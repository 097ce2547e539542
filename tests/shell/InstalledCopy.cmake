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

# A broken install is said, naming the file and telling to reinstall, and nothing starts: a face
# picture gone (a blank face in play), a menu picture cut short (no fall back to the build
# tree's copy, which this build's executable could reach).
set(assets ${PREFIX}/share/tessera/assets)
file(GLOB faces RELATIVE ${assets} ${assets}/Faces/Mahjong/*.png)
list(GET faces 0 face)
foreach(damage "REMOVE;${face};is missing" "CUT;Menu/title.png;is damaged")
  list(GET damage 0 how)
  list(GET damage 1 file)
  list(GET damage 2 says)
  file(COPY_FILE ${assets}/${file} ${PREFIX}/kept.bin)
  if(how STREQUAL "REMOVE")
    file(REMOVE ${assets}/${file})
  else()
    file(WRITE ${assets}/${file} "not a whole picture")
  endif()
  execute_process(COMMAND ${PREFIX}/bin/tessera --headless --scene Start --frames 120
                          --no-ads --store ${elsewhere}/store.sqlite
                  WORKING_DIRECTORY ${elsewhere}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(COPY_FILE ${PREFIX}/kept.bin ${assets}/${file})
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "with ${file} ${says} the installed copy exited with ${rc}:\n${out}\n${err}")
  endif()
  string(FIND "${err}" "${file} ${says}" said)
  string(FIND "${err}" "; reinstall tessera" advice)
  if(said EQUAL -1 OR advice EQUAL -1)
    message(FATAL_ERROR "with ${file} ${says} the installed copy did not say so:\n${out}\n${err}")
  endif()
endforeach()
