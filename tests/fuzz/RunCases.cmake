# Runs a fuzz target over its cases and then for RUNS inputs from a fixed seed. What the run adds, and the input of
# any failure, go to WORK, never among the cases.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/found)
execute_process(COMMAND ${TARGET} -seed=1 -runs=${RUNS} -max_total_time=60 -artifact_prefix=${WORK}/ ${WORK}/found
                        ${CASES}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TARGET} failed; its input is in ${WORK}")
endif()
