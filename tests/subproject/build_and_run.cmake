# cmake -DSOURCE=... -DBINARY=... -DVANTORIX_SOURCE_DIR=... -DFONT_DIR=... -DBUILD_TYPE=... -DGENERATOR=... -P this
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${ARGN}\nfailed (${rc}):\n${out}")
    endif()
endfunction()

run(${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    -DVANTORIX_SOURCE_DIR=${VANTORIX_SOURCE_DIR} -DVANTORIX_FONT_DIR=${FONT_DIR})
run(${CMAKE_COMMAND} --build ${BINARY} --target subproject_probe)
run(${BINARY}/subproject_probe)
