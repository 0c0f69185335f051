# The page under test in headless Chromium, driven by Selenium, whenever
# emscripten, Chromium, ChromeDriver and Selenium for Debian's Python are
# installed: the page is built by the web preset in a folder of this
# build's own. Included from tests/.
find_program(POSTFIX_EMCMAKE emcmake)
find_program(POSTFIX_ESBUILD esbuild)
find_program(POSTFIX_CHROMIUM chromium)
find_program(POSTFIX_CHROMEDRIVER chromedriver)
set(POSTFIX_PYTHON ${POSTFIX_TOOL_POSTFIX_PYTHON} CACHE FILEPATH "The Python that has Selenium (Debian's python3-selenium)")
if(CMAKE_CROSSCOMPILING OR WIN32 OR EMSCRIPTEN)
  return()
endif()

# The page's parts that need no browser, the row heights' index of its
# tables and the file read in slices: Node.js's own test runner.
find_program(POSTFIX_NODE node)
if(NOT POSTFIX_NODE)
  postfix_skipped("the page's row heights and slices" "Node.js (nodejs) is not installed")
else()
  foreach(part row_heights slice_reader)
    add_test(NAME web.${part} COMMAND ${POSTFIX_NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/web/${part}_test.js)
    set_tests_properties(web.${part} PROPERTIES LABELS web TIMEOUT 60)
  endforeach()
endif()
if(POSTFIX_INSTRUMENTED)
  # The page is not instrumented: the plain test build tests it.
  postfix_skipped("the page" "an instrumented build leaves it to the plain one")
  return()
endif()
execute_process(COMMAND ${POSTFIX_PYTHON} -c "import selenium" RESULT_VARIABLE POSTFIX_NO_SELENIUM
  OUTPUT_QUIET ERROR_QUIET)
if(NOT POSTFIX_EMCMAKE OR NOT POSTFIX_ESBUILD OR NOT POSTFIX_CHROMIUM OR NOT POSTFIX_CHROMEDRIVER OR POSTFIX_NO_SELENIUM)
  postfix_skipped("the page"
    "emscripten, esbuild, chromium, chromium-driver or python3-selenium is not installed")
  return()
endif()

set(POSTFIX_PAGE_BUILD ${CMAKE_BINARY_DIR}/page)
postfix_sub_build(page-build web ${POSTFIX_PAGE_BUILD}
  ENVIRONMENT NODE_PATH=${POSTFIX_TOOL_NODE_PATH} CONFIGURE_WITH ${POSTFIX_EMCMAKE})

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
postfix_page_test(form)
postfix_page_test(link)
postfix_page_test(steps)
postfix_page_test(file_run)
postfix_page_test(accessibility)
postfix_page_test(tutor)
