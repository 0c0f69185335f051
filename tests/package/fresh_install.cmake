# Installs a build into a prefix emptied first, so that the tests that read
# it see this install's files alone.
# cmake -DBUILD=BUILD_DIR -DPREFIX=DIR -P fresh_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} COMMAND_ERROR_IS_FATAL ANY)
