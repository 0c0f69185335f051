# The uninstall target takes back what the installs from a build folder put
# in place, and no more. Under a DESTDIR in SCRATCH, with a folder holding
# a file and an empty folder there before: the program and then the library installed into one
# prefix, everything into another, a stranger's file put into a folder that
# the second install made; then the uninstall, and once more.
# cmake -DBUILD=BUILD_DIR -DSCRATCH=DIR -P uninstall_test.cmake
file(REMOVE_RECURSE ${SCRATCH})
set(stage ${SCRATCH}/stage)
file(MAKE_DIRECTORY ${stage}/opt/share/doc ${stage}/opt/share/man)
file(WRITE ${stage}/opt/share/doc/other "not the program's\n")
set(ENV{DESTDIR} ${stage})

function(run)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${code}): ${output}${errors}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD} --prefix /opt --component program)
run(${CMAKE_COMMAND} --install ${BUILD} --prefix /opt --component library)
run(${CMAKE_COMMAND} --install ${BUILD} --prefix /opt2)
file(GLOB_RECURSE installed RELATIVE ${stage} ${stage}/opt/*)
list(REMOVE_ITEM installed opt/share/doc/other)
list(LENGTH installed count)
foreach(file opt/bin/postfix-generator opt/include/postfix-generator/conversion.h opt/lib/pkgconfig/postfix-generator.pc
             opt2/bin/postfix-generator)
  if(NOT EXISTS ${stage}/${file})
    message(FATAL_ERROR "the install did not put ${file} in place")
  endif()
endforeach()
# What the Debian packages alone hold is not installed outside their build.
foreach(folder opt2/share/lintian opt2/share/doc/postfix-generator-dev)
  if(EXISTS ${stage}/${folder})
    message(FATAL_ERROR "a plain install made ${folder}")
  endif()
endforeach()
file(WRITE ${stage}/opt2/lib/stranger.txt "put here after the install\n")

run(${CMAKE_COMMAND} --build ${BUILD} --target uninstall)
set(said "${output}")
file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE ${stage} ${stage}/*)
list(SORT left)
set(expected opt opt/share opt/share/doc opt/share/doc/other opt/share/man opt2 opt2/lib opt2/lib/stranger.txt)
if(NOT left STREQUAL expected)
  message(FATAL_ERROR "after the uninstall the stage holds\n  ${left}\nnot\n  ${expected}\n${said}")
endif()
foreach(line "Uninstalling from /opt under DESTDIR ${stage}" "Removed: ${stage}/opt/bin/postfix-generator"
             "Removed: ${stage}/opt/lib/pkgconfig/postfix-generator.pc" "Removed the folder: ${stage}/opt/bin"
             "Uninstalled ${count} files from /opt\n" "Kept, as it holds what was not installed: ${stage}/opt2/lib\n"
             "Kept, as it holds what was not installed: ${stage}/opt2\n")
  string(FIND "${said}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the uninstall did not say \"${line}\":\n${said}")
  endif()
endforeach()
if(said MATCHES "Removed the folder: ${stage}/opt(/share(/man)?)?\n")
  message(FATAL_ERROR "the uninstall says it removed a folder that was there before:\n${said}")
endif()

run(${CMAKE_COMMAND} --build ${BUILD} --target uninstall)
if(NOT output MATCHES "Nothing to uninstall: nothing was installed from [^\n]* under DESTDIR ${stage}")
  message(FATAL_ERROR "a second uninstall said:\n${output}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
