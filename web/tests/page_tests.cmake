# The wall page's tests, where node, npm and Chromium are found: the unit tests of its model code
# and the page in headless Chromium (main flow, findings at fields, the report against the native
# host's, the benchmark). The npm packages are installed from the lockfile once, before both.
find_program(TOLVEN_NODE node)
find_program(TOLVEN_NPM npm)
find_program(TOLVEN_CHROMIUM NAMES chromium chromium-browser)
if(TOLVEN_NODE AND TOLVEN_NPM AND NOT TOLVEN_SANITIZE AND NOT CMAKE_CROSSCOMPILING)
  set(page_test ${PROJECT_SOURCE_DIR}/tools/web_page_test.sh)
  add_test(NAME Web.PagePackages COMMAND bash ${page_test} install)
  set_tests_properties(Web.PagePackages PROPERTIES FIXTURES_SETUP web_page_packages TIMEOUT 600
                       RESOURCE_LOCK web_page)
  add_test(NAME Web.PageUnitTests COMMAND bash ${page_test} unit)
  set_tests_properties(Web.PageUnitTests PROPERTIES FIXTURES_REQUIRED web_page_packages TIMEOUT 300)
  if(TOLVEN_CHROMIUM)
    add_test(NAME Web.PageBrowser COMMAND ${CMAKE_COMMAND} -E env TOLVEN_HOST=$<TARGET_FILE:tolven>
                                          CHROMIUM=${TOLVEN_CHROMIUM} bash ${page_test} browser)
    # After the engine's WebAssembly build where emcc is found (Web.EngineBuild).
    set_tests_properties(Web.PageBrowser PROPERTIES FIXTURES_REQUIRED "web_page_packages;web_engine" TIMEOUT 900
                         RESOURCE_LOCK web_page)
  endif()
endif()
