# Installs the build into a scratch prefix, builds examples/library against
# it with find_package, and runs the result.
# -DBUILD_DIR=... -DSOURCE_DIR=... -DSCRATCH=...
file(REMOVE_RECURSE ${SCRATCH})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${status}):\n${output}")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${SCRATCH}/prefix)
# The installed headers and target ask no more than C++17 of their users.
file(GLOB targets ${SCRATCH}/prefix/lib*/cmake/postfix-generator/postfix-generator-targets.cmake)
file(READ ${targets} exported)
if(exported MATCHES "cxx_std_2[0-9]")
  message(FATAL_ERROR "the installed target asks for more than C++17:\n${exported}")
endif()
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/library -B ${SCRATCH}/build -DCMAKE_PREFIX_PATH=${SCRATCH}/prefix
    -DCMAKE_CXX_STANDARD=17 -DCMAKE_CXX_STANDARD_REQUIRED=ON -DCMAKE_CXX_EXTENSIONS=OFF)
run(${CMAKE_COMMAND} --build ${SCRATCH}/build)

# An expression of 199 characters, beyond the 99 of a line of the program.
set(long "a")
set(longPostfix "a")
foreach(operand RANGE 1 99)
  string(APPEND long "+a")
  string(APPEND longPostfix "a+")
endforeach()

foreach(case "a+b*c|abc*+\n|0" "a^b^c|abc^^\n|0" "a+*b|ab*+ ... NOT WELL-FORMED\n|0"
             "(a|Invalid Expression<semicolon> Missing at least one ')' parenthesis.\n|1" "${long}|${longPostfix}\n|0")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 expression)
  list(GET parts 1 expected)
  list(GET parts 2 expectedStatus)
  string(REPLACE "\\n" "\n" expected "${expected}")
  string(REPLACE "<semicolon>" ";" expected "${expected}")
  execute_process(COMMAND ${SCRATCH}/build/convert-one ${expression} RESULT_VARIABLE status OUTPUT_VARIABLE output)
  if(NOT output STREQUAL expected OR NOT status EQUAL expectedStatus)
    message(FATAL_ERROR "convert-one ${expression}: got '${output}' (${status}), expected '${expected}' (${expectedStatus})")
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
