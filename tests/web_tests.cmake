# The page under test in headless Chromium, driven by Selenium, whenever
# emscripten, Chromium, ChromeDriver and Selenium for Debian's Python are
# installed: the page is built by the web preset in a folder of this
# build's own. Included from tests/.
find_program(POSTFIX_EMCMAKE emcmake)
find_program(POSTFIX_CHROMIUM chromium)
find_program(POSTFIX_CHROMEDRIVER chromedriver)
set(POSTFIX_PYTHON /usr/bin/python3 CACHE FILEPATH "The Python that has Selenium (Debian's python3-selenium)")
if(CMAKE_CROSSCOMPILING OR WIN32 OR EMSCRIPTEN)
  return()
endif()
if(POSTFIX_INSTRUMENTED)
  # The page is not instrumented: the plain test build tests it.
  postfix_skipped("the page" "an instrumented build leaves it to the plain one")
  return()
endif()
execute_process(COMMAND ${POSTFIX_PYTHON} -c "import selenium" RESULT_VARIABLE POSTFIX_NO_SELENIUM
  OUTPUT_QUIET ERROR_QUIET)
if(NOT POSTFIX_EMCMAKE OR NOT POSTFIX_CHROMIUM OR NOT POSTFIX_CHROMEDRIVER OR POSTFIX_NO_SELENIUM)
  postfix_skipped("the page"
    "emscripten, chromium, chromium-driver or python3-selenium is not installed")
  return()
endif()

include(ExternalProject)
set(POSTFIX_PAGE_BUILD ${CMAKE_BINARY_DIR}/page)
# emscripten's tools are scripts for Debian's Node.js, whose modules they
# find there where the node on the PATH is another one.
set(POSTFIX_EMSCRIPTEN_ENVIRONMENT ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
ExternalProject_Add(page-build
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${POSTFIX_PAGE_BUILD}
  CONFIGURE_COMMAND ${POSTFIX_EMSCRIPTEN_ENVIRONMENT} ${POSTFIX_EMCMAKE} ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR}
    --preset web -B ${POSTFIX_PAGE_BUILD} -DPOSTFIX_WARNINGS_AS_ERRORS=${POSTFIX_WARNINGS_AS_ERRORS}
  BUILD_COMMAND ${POSTFIX_EMSCRIPTEN_ENVIRONMENT} ${CMAKE_COMMAND} --build ${POSTFIX_PAGE_BUILD}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  LOG_CONFIGURE ON
  LOG_BUILD ON
  LOG_OUTPUT_ON_FAILURE ON)

# The data interface's view of a conversion, natively, for the page's
# tests to hold the page against.
add_executable(steps-json web/steps_json_main.cpp)
target_link_libraries(steps-json PRIVATE postfix-run)

# The accessibility checks need axe-core, from npm (npm ci --prefix tests/web).
set(POSTFIX_AXE ${CMAKE_CURRENT_SOURCE_DIR}/web/node_modules/axe-core/axe.min.js)
if(NOT EXISTS ${POSTFIX_AXE})
  postfix_skipped("the page's accessibility checks" "axe-core is not installed: npm ci --prefix tests/web")
  set(POSTFIX_AXE "")
endif()
# One ctest entry for each file of the page's tests, so that -j runs them
# side by side; each starts a browser of its own.
function(postfix_page_test name)
  add_test(NAME web.${name}
    COMMAND ${POSTFIX_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/web/${name}_test.py --axe=${POSTFIX_AXE}
      --page ${POSTFIX_PAGE_BUILD}/postfix-generator.html --program $<TARGET_FILE:postfix-generator>
      --steps-json $<TARGET_FILE:steps-json> --fixtures ${CMAKE_CURRENT_SOURCE_DIR}/fixtures
      --chromium ${POSTFIX_CHROMIUM} --chromedriver ${POSTFIX_CHROMEDRIVER})
  set_tests_properties(web.${name} PROPERTIES LABELS web TIMEOUT 300)
endfunction()
postfix_page_test(box)
postfix_page_test(steps)
postfix_page_test(file_run)
postfix_page_test(accessibility)
