# The game in a web browser, tested in three engines: where Emscripten, node
# and the page's npm packages (npm ci --prefix web) are at hand, the Linux
# build also builds the web bundle with Emscripten and plays it in each
# browser installed: headless Chromium, headless Firefox, and WebKitGTK
# (its WebDriver server and browser) under Xvfb. A browser that is missing
# leaves its test out. Where a desktop for a screen reader can be made too,
# Orca reads the page. Included by tests/CMakeLists.txt.
#
#   cmake --build build/test --target benchmark-web     the page's figures

find_program(TAJEMNICE_EMXX em++)
find_program(TAJEMNICE_NODE node)
find_program(TAJEMNICE_CHROMIUM NAMES chromium chromium-browser)
find_program(TAJEMNICE_FIREFOX NAMES firefox-esr firefox)
find_program(TAJEMNICE_WEBKITDRIVER WebKitWebDriver)
find_program(TAJEMNICE_XVFB Xvfb)
set(tajemnice_web_modules ${PROJECT_SOURCE_DIR}/web/node_modules)
# Each engine the machine has, with the program that drives it.
set(tajemnice_silniki)
if(TAJEMNICE_CHROMIUM)
  list(APPEND tajemnice_silniki chromium)
  set(tajemnice_program_chromium ${TAJEMNICE_CHROMIUM})
endif()
if(TAJEMNICE_FIREFOX)
  list(APPEND tajemnice_silniki firefox)
  set(tajemnice_program_firefox ${TAJEMNICE_FIREFOX})
endif()
if(TAJEMNICE_WEBKITDRIVER AND TAJEMNICE_XVFB)
  list(APPEND tajemnice_silniki webkit)
  set(tajemnice_program_webkit ${TAJEMNICE_WEBKITDRIVER})
endif()
if(TAJEMNICE_EMXX AND TAJEMNICE_NODE AND tajemnice_silniki
   AND EXISTS ${tajemnice_web_modules}/puppeteer-core AND EXISTS ${tajemnice_web_modules}/axe-core)
  set(web_by_default ON)
else()
  set(web_by_default OFF)
endif()
option(TAJEMNICE_WEB_TESTS "Build the web bundle with Emscripten and test it in the browsers installed"
       ${web_by_default})

if(TAJEMNICE_WEB_TESTS)
  set(web_dir ${CMAKE_BINARY_DIR}/web)
  tajemnice_other_build(tajemnice_web ${web_dir} emscripten.cmake)
  # The tests compare the page with the console build: both must be built.
  add_custom_target(tajemnice_web_all ALL DEPENDS tajemnice_web tajemnice)

  set(web_env
    TAJEMNICE_STRONA=${web_dir}/strona
    TAJEMNICE_EXE=$<TARGET_FILE:tajemnice>
    TAJEMNICE_XVFB=${TAJEMNICE_XVFB})
  # Chromium's test keeps its old name.
  set(tajemnice_test_chromium Strona.WPrzegladarce)
  set(tajemnice_test_firefox Strona.Firefox)
  set(tajemnice_test_webkit Strona.WebKit)
  set(pomiary)
  foreach(silnik IN LISTS tajemnice_silniki)
    set(env_silnika ${web_env}
      TAJEMNICE_SILNIK=${silnik}
      TAJEMNICE_PRZEGLADARKA=${tajemnice_program_${silnik}}
      TAJEMNICE_ZRZUTY=${CMAKE_BINARY_DIR}/zrzuty/${silnik})
    # A browser command that hangs fails its row within two minutes; past
    # the test's time ctest ends node and the browser under it.
    add_test(NAME ${tajemnice_test_${silnik}}
             COMMAND ${TAJEMNICE_NODE} --test ${PROJECT_SOURCE_DIR}/web/testy/gra.test.mjs)
    set_tests_properties(${tajemnice_test_${silnik}} PROPERTIES ENVIRONMENT "${env_silnika}" TIMEOUT 900)
    list(APPEND pomiary
      COMMAND ${CMAKE_COMMAND} -E env ${env_silnika}
              ${TAJEMNICE_NODE} ${PROJECT_SOURCE_DIR}/web/testy/pomiar.mjs)
  endforeach()
  # What the WebAssembly game hands the page with each record, in node alone.
  add_test(NAME Strona.AkapityWRekordach
           COMMAND ${TAJEMNICE_NODE} --test ${PROJECT_SOURCE_DIR}/web/testy/akapity.test.mjs)
  set_tests_properties(Strona.AkapityWRekordach PROPERTIES ENVIRONMENT "${web_env}" TIMEOUT 120)

  # Orca reads the page: where a desktop for it can be made (Xvfb, a session
  # bus, a window manager, speech-dispatcher, Orca and xdotool), in Chromium
  # and, where it is installed, in Firefox ESR.
  set(orca_programs Xvfb dbus-daemon matchbox-window-manager speech-dispatcher orca xdotool)
  set(orca_found ON)
  foreach(program IN LISTS orca_programs)
    string(MAKE_C_IDENTIFIER "TAJEMNICE_${program}" variable)
    find_program(${variable} ${program})
    if(NOT ${variable})
      set(orca_found OFF)
    endif()
  endforeach()
  if(orca_found AND TAJEMNICE_CHROMIUM)
    set(orca_env ${web_env} TAJEMNICE_ORCA_ZAPIS=${CMAKE_BINARY_DIR}/orca
      TAJEMNICE_CHROMIUM=${TAJEMNICE_CHROMIUM})
    if(TAJEMNICE_FIREFOX)
      list(APPEND orca_env TAJEMNICE_FIREFOX=${TAJEMNICE_FIREFOX})
    endif()
    add_test(NAME Strona.Orca
             COMMAND ${TAJEMNICE_NODE} --test ${PROJECT_SOURCE_DIR}/web/testy/orca.test.mjs)
    set_tests_properties(Strona.Orca PROPERTIES ENVIRONMENT "${orca_env}" TIMEOUT 1800)
  endif()

  add_custom_target(benchmark-web ${pomiary}
    DEPENDS tajemnice_web
    USES_TERMINAL)
endif()
