# The end-to-end suite against the 64-bit Windows executable, run under Wine,
# whenever the MinGW-w64 cross compiler and Wine are installed. Included from
# tests/, after the native end_to_end_tests target is defined.
find_program(POSTFIX_MINGW_CXX x86_64-w64-mingw32-g++-posix)
find_program(POSTFIX_WINE64 NAMES wine64 PATHS /usr/lib/wine)
if(NOT (POSTFIX_WINDOWS_TESTS AND POSTFIX_MINGW_CXX AND POSTFIX_WINE64) OR CMAKE_CROSSCOMPILING OR WIN32)
  return()
endif()

include(ExternalProject)
set(POSTFIX_WINDOWS_BUILD ${CMAKE_BINARY_DIR}/windows)
ExternalProject_Add(windows-build
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${POSTFIX_WINDOWS_BUILD}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchains/mingw-w64-x86_64.cmake
    -DCMAKE_BUILD_TYPE=Release
    -DPOSTFIX_TESTS=ON
    -DPOSTFIX_GTEST_SOURCE=/usr/src/googletest
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

# One Wine prefix for the checkout, shared by its build folders (a prefix
# takes about 700 MB); Wine's desktop integration and its offers to install
# Mono and Gecko are switched off.
set(POSTFIX_WINE_PREFIX ${PROJECT_SOURCE_DIR}/build/wine-prefix CACHE PATH
  "The Wine prefix that the Windows tests run in")
# The arguments reach a Windows program as UTF-16 from the locale's
# encoding, which must be UTF-8 for the names beyond ASCII.
set(POSTFIX_WINE_ENVIRONMENT
  LC_ALL=C.UTF-8
  WINEDEBUG=-all
  WINEPREFIX=${POSTFIX_WINE_PREFIX}
  WINEDLLOVERRIDES=winemenubuilder.exe,mscoree,mshtml=d)
# gtest_discover_tests flattens its properties into one list of names and
# values, where a list of variables would not survive; the end-to-end
# harness is given the variables as options instead.
list(TRANSFORM POSTFIX_WINE_ENVIRONMENT PREPEND --environment= OUTPUT_VARIABLE POSTFIX_WINE_ENVIRONMENT_OPTIONS)
add_test(NAME windows.prefix COMMAND ${POSTFIX_WINE64} wineboot --init)
set_tests_properties(windows.prefix PROPERTIES
  ENVIRONMENT "${POSTFIX_WINE_ENVIRONMENT}" FIXTURES_SETUP wine-prefix LABELS wine TIMEOUT 300)

add_test(NAME windows.unit_tests COMMAND ${POSTFIX_WINE64} ${POSTFIX_WINDOWS_BUILD}/tests/unit_tests.exe)
set_tests_properties(windows.unit_tests PROPERTIES
  ENVIRONMENT "${POSTFIX_WINE_ENVIRONMENT}" FIXTURES_REQUIRED wine-prefix LABELS wine TIMEOUT 120)

gtest_discover_tests(end_to_end_tests
  TEST_PREFIX "windows."
  EXTRA_ARGS
    --launcher=${POSTFIX_WINE64}
    --program=${POSTFIX_WINDOWS_BUILD}/postfix-generator.exe
    --text-mode-output
    ${POSTFIX_WINE_ENVIRONMENT_OPTIONS}
  PROPERTIES
    FIXTURES_REQUIRED wine-prefix
    LABELS wine
    TIMEOUT 120)
