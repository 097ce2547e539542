# Runs the level designer into a scratch folder and fails unless it writes exactly the level
# files that are committed: the shipped sets must always be reproducible from the designer.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${GEN} ${OUT} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the level designer failed (${rc})")
endif()
foreach(set easy hard challenge)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${set}.txt ${SRC}/${set}.txt
                  RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    message(FATAL_ERROR "levels/${set}.txt differs from what the level designer writes")
  endif()
endforeach()
