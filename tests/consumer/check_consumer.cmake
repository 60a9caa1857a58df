# Installs the engine built in BUILD_DIR into WORK_DIR/prefix, builds the
# consumer project against that prefix alone and runs its two programs on
# an example. Run as
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -DCXX=... -P check_consumer.cmake
foreach(var BUILD_DIR SOURCE_DIR WORK_DIR CXX)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_consumer: ${var} is not set")
  endif()
endforeach()

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "check_consumer: ${what} failed (${status}):\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
run_step("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
run_step("configure" ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/consumer -B ${WORK_DIR}/build
         -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix})
run_step("build" ${CMAKE_COMMAND} --build ${WORK_DIR}/build)

# One run folder per program: an example as input.dat, and NAMES.dat for
# the shared library (the in-memory analysis writes only its report).
foreach(program consumer consumer_engine)
  set(folder ${WORK_DIR}/run-${program})
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${SOURCE_DIR}/examples/generated_wall.dat ${folder}/input.dat)
  file(WRITE ${folder}/NAMES.dat
       "1.0.0\n\n\n0\ninput.dat\noutput.out\nplot.plot\nmonitor.iter\ncurves.pycurves\npressure.pressure\n")
endforeach()
run_step("consumer" ${WORK_DIR}/build/consumer ${WORK_DIR}/run-consumer/input.dat
         ${WORK_DIR}/run-consumer/output.out)
execute_process(COMMAND ${WORK_DIR}/build/consumer_engine WORKING_DIRECTORY ${WORK_DIR}/run-consumer_engine
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "check_consumer: ITOLVEN(2) through the shared library returned ${status}")
endif()

foreach(program consumer consumer_engine)
  file(READ ${WORK_DIR}/run-${program}/output.out report)
  string(FIND "${report}" "END OF ANALYSIS" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "check_consumer: the report of ${program} has no END OF ANALYSIS")
  endif()
endforeach()
file(READ ${WORK_DIR}/run-consumer/output.out linked)
file(READ ${WORK_DIR}/run-consumer_engine/output.out shared)
string(REGEX REPLACE "Date:  [^\n]*" "" linked "${linked}")
string(REGEX REPLACE "Date:  [^\n]*" "" shared "${shared}")
if(NOT linked STREQUAL shared)
  message(FATAL_ERROR "check_consumer: the two programs wrote different reports")
endif()
message(STATUS "check_consumer: installed package builds and runs")
