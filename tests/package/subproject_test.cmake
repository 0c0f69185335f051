# The library taken into another project's build by add_subdirectory
# (subproject/): it configures, builds and passes that project's tests,
# brings none of its own, and writes nothing into its source tree. The
# source tree is copied into SCRATCH first, so that no other build of the
# checkout can touch what is compared.
# -DSOURCE=checkout -DCONSUMER=subproject -DSCRATCH=folder -DGENERATOR=... -DCXX=compiler -DCTEST=ctest
# [-DGIT=git]
include(${CMAKE_CURRENT_LIST_DIR}/copy_checkout.cmake)
file(REMOVE_RECURSE ${SCRATCH})
set(copy ${SCRATCH}/source)
copycheckout(${SOURCE} ${copy} GIT "${GIT}")

# Every file and folder of the tree, each file with its time and contents.
function(snapshot result)
  file(GLOB_RECURSE paths LIST_DIRECTORIES true RELATIVE ${copy} ${copy}/*)
  list(SORT paths)
  set(lines "")
  foreach(path IN LISTS paths)
    if(IS_DIRECTORY ${copy}/${path})
      string(APPEND lines "${path}/\n")
    else()
      file(TIMESTAMP ${copy}/${path} time "%Y-%m-%dT%H:%M:%S")
      file(MD5 ${copy}/${path} digest)
      string(APPEND lines "${path} ${time} ${digest}\n")
    endif()
  endforeach()
  set(${result} "${lines}" PARENT_SCOPE)
endfunction()

snapshot(before)
execute_process(
  COMMAND ${CTEST} --build-and-test ${CONSUMER} ${SCRATCH}/build --build-generator ${GENERATOR}
          --build-options -DPOSTFIX_SOURCE=${copy} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Debug
          --test-command ${CTEST} --output-on-failure
  RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the project that takes the library by add_subdirectory failed: ${built}")
endif()
execute_process(COMMAND ${CTEST} -N WORKING_DIRECTORY ${SCRATCH}/build OUTPUT_VARIABLE listed)
if(NOT listed MATCHES "Total Tests: 2\n")
  message(FATAL_ERROR "the taken project registers tests of its own:\n${listed}")
endif()
snapshot(after)
if(NOT before STREQUAL after)
  file(WRITE ${SCRATCH}/before.txt "${before}")
  file(WRITE ${SCRATCH}/after.txt "${after}")
  message(FATAL_ERROR "the build wrote into the source tree: compare ${SCRATCH}/before.txt and after.txt")
endif()
file(REMOVE_RECURSE ${SCRATCH})
