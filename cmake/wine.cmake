# How Windows programs run under Wine here, the one place that says it: for
# the Windows tests (tests/windows_tests.cmake, and a cross build's own tests) and
# for the package check, which reads the settings from wine-environment in
# the build folder, one a line.
#
# One Wine prefix for the checkout, shared by its build folders under
# build/ (a prefix takes about 700 MB); quiet; Wine's desktop integration and its offers to
# install Mono and Gecko switched off; a UTF-8 locale, from which Wine hands
# a program its arguments beyond ASCII in UTF-16.
find_program(POSTFIX_WINE64 NAMES wine64 PATHS /usr/lib/wine)
# Wine makes the prefix itself, but not the folder that holds it: the
# checkout's build folder, where the presets build, else this build's own
# folder, so that nothing is made in the source tree.
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${CMAKE_BINARY_DIR}" NORMALIZE POSTFIX_BUILD_IN_SOURCE)
if(POSTFIX_BUILD_IN_SOURCE AND EXISTS ${PROJECT_SOURCE_DIR}/build)
  set(POSTFIX_WINE_PREFIX_DEFAULT ${PROJECT_SOURCE_DIR}/build/wine-prefix)
else()
  set(POSTFIX_WINE_PREFIX_DEFAULT ${CMAKE_BINARY_DIR}/wine-prefix)
endif()
set(POSTFIX_WINE_PREFIX ${POSTFIX_WINE_PREFIX_DEFAULT} CACHE PATH
  "The Wine prefix that the Windows tests run in, in a folder that exists")
set(POSTFIX_WINE_ENVIRONMENT
  LC_ALL=C.UTF-8
  WINEDEBUG=-all
  WINEPREFIX=${POSTFIX_WINE_PREFIX}
  WINEDLLOVERRIDES=winemenubuilder.exe,mscoree,mshtml=d)
list(JOIN POSTFIX_WINE_ENVIRONMENT "\n" POSTFIX_WINE_LINES)
file(WRITE ${CMAKE_BINARY_DIR}/wine-environment "${POSTFIX_WINE_LINES}\n")
# The package check starts the zipped program with the Wine found here.
file(WRITE ${CMAKE_BINARY_DIR}/wine-program "${POSTFIX_WINE64}\n")
# A cross build's tests run under it.
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR AND POSTFIX_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${POSTFIX_WINE64})
endif()
