# The game in a web browser: the WebAssembly game, its page and xterm.js, in
# one folder that any static file server can serve. Included by the top-level
# CMakeLists.txt in an Emscripten build.
#
#   cmake --workflow --preset web                     ->  build-web/strona/
#   cmake --build build-web --target web-zip          ->  tajemnice-<version>-web.zip

set(tajemnice_strona ${CMAKE_BINARY_DIR}/strona)
set(tajemnice_web_src ${PROJECT_SOURCE_DIR}/web)
set(TAJEMNICE_WEB_MODULES ${tajemnice_web_src}/node_modules CACHE PATH
    "The page's npm packages (npm ci --prefix web)")
set(tajemnice_xterm ${TAJEMNICE_WEB_MODULES}/@xterm/xterm)
if(NOT EXISTS ${tajemnice_xterm}/lib/xterm.mjs)
  message(FATAL_ERROR "xterm.js is missing from ${TAJEMNICE_WEB_MODULES}: run npm ci --prefix web")
endif()

# tajemnice.js and tajemnice.wasm, straight into the bundle. The game waits for
# the player's line inside a read: ASYNCIFY lets that wait hand the browser
# back to the page. Its own exit runs the exit handlers, which deliver the
# output still waiting.
set_target_properties(tajemnice PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${tajemnice_strona})
target_link_options(tajemnice PRIVATE
  -sASYNCIFY
  -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createTajemnice
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=1
  -sFILESYSTEM=0
  -sINITIAL_MEMORY=4MB -sTOTAL_STACK=512KB
  # An answer is as long as memory allows: the memory grows, and when it can
  # grow no more the reader reports it rather than the runtime aborting.
  -sALLOW_MEMORY_GROWTH=1 -sABORTING_MALLOC=0
  -sINCOMING_MODULE_JS_API=konsola,onExit,onAbort,instantiateWasm)

# The page's files, and xterm.js from npm (pinned by web/package-lock.json).
set(tajemnice_web_files
  index.html:index.html
  strona.js:strona.js
  strona.css:strona.css
  czcionka/konsola.woff2:czcionka/konsola.woff2
  czcionka/LICENCJA:czcionka/LICENCJA)
set(tajemnice_xterm_files
  lib/xterm.mjs:xterm/xterm.js
  css/xterm.css:xterm/xterm.css
  LICENSE:xterm/LICENSE)
# The game's own licence, at the top of the bundle as in every artefact.
set(tajemnice_game_files
  LICENSE:LICENSE)
set(tajemnice_strona_outputs "")
foreach(group IN ITEMS web xterm game)
  if(group STREQUAL web)
    set(from_dir ${tajemnice_web_src})
  elseif(group STREQUAL xterm)
    set(from_dir ${tajemnice_xterm})
  else()
    set(from_dir ${PROJECT_SOURCE_DIR})
  endif()
  foreach(pair IN LISTS tajemnice_${group}_files)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    add_custom_command(
      OUTPUT ${tajemnice_strona}/${to}
      COMMAND ${CMAKE_COMMAND} -E copy ${from_dir}/${from} ${tajemnice_strona}/${to}
      DEPENDS ${from_dir}/${from}
      VERBATIM)
    list(APPEND tajemnice_strona_outputs ${tajemnice_strona}/${to})
  endforeach()
endforeach()
add_custom_target(strona ALL DEPENDS ${tajemnice_strona_outputs} tajemnice)

# The release artefact: the bundle folder, zipped under a versioned name.
set(tajemnice_web_name tajemnice-${PROJECT_VERSION}-web)
set(tajemnice_web_zip ${CMAKE_BINARY_DIR}/${tajemnice_web_name}.zip)
add_custom_target(web-zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/zip
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${tajemnice_strona} ${CMAKE_BINARY_DIR}/zip/${tajemnice_web_name}
  COMMAND ${CMAKE_COMMAND} -DFROM=${CMAKE_BINARY_DIR}/zip -DTOP=${tajemnice_web_name}
          -DOUT=${tajemnice_web_zip} -DSOURCE=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/zip.cmake
  BYPRODUCTS ${tajemnice_web_zip}
  COMMENT "Packing ${tajemnice_web_name}.zip"
  VERBATIM)
add_dependencies(web-zip strona)
