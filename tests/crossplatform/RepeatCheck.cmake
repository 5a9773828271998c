# Runs the amount generator three times: twice with one seed, which must
# write identical files, and once with another seed, which must not.
file(MAKE_DIRECTORY ${WORK_DIR})

function(generate seed name)
    execute_process(COMMAND ${GENERATOR} --seed ${seed} --random 2000 ${WORK_DIR}/${name}
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "generator with seed ${seed} failed: ${status}")
    endif()
endfunction()

generate(20240607 first)
generate(20240607 again)
generate(20240608 other)

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/first ${WORK_DIR}/again
                RESULT_VARIABLE same)
if(NOT same EQUAL 0)
    message(FATAL_ERROR "seed 20240607 wrote two different files")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/first ${WORK_DIR}/other
                RESULT_VARIABLE differ)
if(differ EQUAL 0)
    message(FATAL_ERROR "seeds 20240607 and 20240608 wrote the same file")
endif()
