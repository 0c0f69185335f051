# The checkout's copy for the subproject's test leaves out every build,
# whatever its folder is named, and the copy may be made into a build
# folder of the checkout itself, as a build beside build/ makes it: a
# made-up checkout with builds in out/, plain-g-Release/ and build/, copied
# into out/, with git and without.
# -DSCRATCH=folder [-DGIT=git]
include(${CMAKE_CURRENT_LIST_DIR}/copy_checkout.cmake)
set(failures 0)

# Every file under FOLDER, relative to it, sorted, one to a line.
function(listfiles folder result)
  file(GLOB_RECURSE paths RELATIVE ${folder} ${folder}/*)
  list(SORT paths)
  string(REPLACE ";" "\n" lines "${paths}")
  set(${result} "${lines}" PARENT_SCOPE)
endfunction()

function(expectcopy what expected)
  listfiles(${checkout}/out/tests/copy copied)
  string(REPLACE ";" "\n" expected "${expected}")
  if(NOT copied STREQUAL expected)
    message(SEND_ERROR "${what}: copied\n${copied}\nnot\n${expected}")
  endif()
endfunction()

set(checkout ${SCRATCH}/checkout)
file(REMOVE_RECURSE ${SCRATCH})
foreach(path CMakeLists.txt src/engine.cpp "odd name+1/notes.txt" web/node_modules/tool.js
             out/CMakeCache.txt out/tests/program plain-g-Release/CMakeCache.txt plain-g-Release/program
             build/debug/CMakeCache.txt build/wine-prefix/system.reg)
  file(WRITE ${checkout}/${path} "${path}\n")
endforeach()
file(CREATE_LINK ${checkout}/src/engine.cpp ${checkout}/compile_commands.json SYMBOLIC)

copycheckout(${checkout} ${checkout}/out/tests/copy)
expectcopy("without git" "CMakeLists.txt;odd name+1/notes.txt;src/engine.cpp")

if(GIT)
  file(REMOVE_RECURSE ${checkout}/out/tests/copy)
  file(WRITE ${checkout}/untracked.txt "not tracked\n")
  file(WRITE ${checkout}/deleted.txt "tracked, then deleted\n")
  execute_process(COMMAND ${GIT} init -q . WORKING_DIRECTORY ${checkout} RESULT_VARIABLE failed)
  execute_process(COMMAND ${GIT} add CMakeLists.txt src/engine.cpp "odd name+1/notes.txt" deleted.txt
    WORKING_DIRECTORY ${checkout} RESULT_VARIABLE failedtoo)
  if(failed OR failedtoo)
    message(FATAL_ERROR "git could not make the made-up checkout")
  endif()
  file(REMOVE ${checkout}/deleted.txt)
  copycheckout(${checkout} ${checkout}/out/tests/copy GIT ${GIT})
  expectcopy("with git" "CMakeLists.txt;odd name+1/notes.txt;src/engine.cpp")
endif()
file(REMOVE_RECURSE ${SCRATCH})
