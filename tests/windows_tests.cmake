# The end-to-end suite against the 64-bit Windows executable, run under Wine,
# whenever the MinGW-w64 cross compiler and Wine are installed. Included from
# tests/CMakeLists.txt, after the native end_to_end_tests target is defined.
find_program(POSTFIX_MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(CMAKE_CROSSCOMPILING OR WIN32)
  return()
endif()
if(NOT POSTFIX_WINDOWS_TESTS)
  postfix_skipped("the Windows build under Wine" "POSTFIX_WINDOWS_TESTS is OFF")
  return()
endif()
if(NOT POSTFIX_MINGW_CXX OR NOT POSTFIX_WINE64)
  postfix_skipped("the Windows build under Wine"
    "MinGW-w64 (g++-mingw-w64-x86-64) or Wine (wine, wine64) is not installed")
  return()
endif()

set(POSTFIX_WINDOWS_BUILD ${CMAKE_BINARY_DIR}/windows)
# The windows-x64 preset holds the cross build's settings.
postfix_sub_build(windows-build windows-x64 ${POSTFIX_WINDOWS_BUILD})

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
