# The game in a web browser: the WebAssembly game and its page, in one folder
# that any static file server can serve, or a browser open from the disk. Included by the top-level
# CMakeLists.txt in an Emscripten build.
#
#   cmake --workflow --preset web                     ->  build-web/strona/
#   cmake --build build-web --target web-zip          ->  tajemnice-<version>-web.zip

set(tajemnice_strona ${CMAKE_BINARY_DIR}/strona)
set(tajemnice_web_src ${PROJECT_SOURCE_DIR}/web)

# tajemnice.js, the game with its WebAssembly inside (base64): one classic
# script, so that the page also plays opened from its folder (file://), where
# a browser refuses modules and fetches. The game waits for the player's line
# inside a read: ASYNCIFY lets that wait (page_read) hand the browser back to
# the page.
# Its own exit runs the exit handlers, which deliver the output still waiting.
set_target_properties(tajemnice PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${tajemnice_strona})
target_link_options(tajemnice PRIVATE
  -sASYNCIFY -sASYNCIFY_IMPORTS=page_read
  -sMALLOC=emmalloc
  -sMODULARIZE=1 -sEXPORT_NAME=createTajemnice
  -sSINGLE_FILE=1
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=1
  -sFILESYSTEM=0
  -sINITIAL_MEMORY=4MB -sTOTAL_STACK=512KB
  # An answer is as long as memory allows: the memory grows, and when it can
  # grow no more the reader reports it rather than the runtime aborting.
  -sALLOW_MEMORY_GROWTH=1 -sABORTING_MALLOC=0
  # The page's console, the game's end, and the runtime's own notes (its
  # "Aborted()" at the end of input), which the page keeps off the browser's
  # console: the game's own lines all reach the page through its console.
  -sINCOMING_MODULE_JS_API=konsola,onExit,onAbort,print,printErr)

# The page's files as they are, and the ones made for the bundle: the style
# sheet with the console font inside it (a data URL, which a page opened from
# its folder may use), the script and the sheet without their comments, the
# offline worker named with the version.
find_program(TAJEMNICE_NODE_JS NAMES node nodejs REQUIRED)
set(tajemnice_web_files
  index.html:index.html
  manifest.webmanifest:manifest.webmanifest
  czcionka/LICENCJA:czcionka/LICENCJA)
# The game's own licence, at the top of the bundle as in every artefact.
set(tajemnice_game_files
  LICENSE:LICENSE)
set(tajemnice_strona_outputs "")
foreach(group IN ITEMS web game)
  if(group STREQUAL web)
    set(from_dir ${tajemnice_web_src})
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
add_custom_command(
  OUTPUT ${tajemnice_strona}/strona.css
  COMMAND ${TAJEMNICE_NODE_JS} ${tajemnice_web_src}/sklej.mjs
          ${tajemnice_web_src}/strona.css ${tajemnice_strona}/strona.css
          ${tajemnice_web_src}/czcionka/konsola.woff2
  DEPENDS ${tajemnice_web_src}/sklej.mjs ${tajemnice_web_src}/strona.css
          ${tajemnice_web_src}/czcionka/konsola.woff2
  VERBATIM)
# The page's script from its parts, in the order in which they are joined.
set(tajemnice_skrypt strona.js pamiec.js scena.js gra.js start.js)
list(TRANSFORM tajemnice_skrypt PREPEND ${tajemnice_web_src}/)
add_custom_command(
  OUTPUT ${tajemnice_strona}/strona.js
  COMMAND ${TAJEMNICE_NODE_JS} ${tajemnice_web_src}/sklej.mjs
          --jedna-funkcja ${tajemnice_strona}/strona.js ${tajemnice_skrypt}
  DEPENDS ${tajemnice_web_src}/sklej.mjs ${tajemnice_skrypt}
  VERBATIM)
list(APPEND tajemnice_strona_outputs ${tajemnice_strona}/strona.css ${tajemnice_strona}/strona.js)
# The icons, drawn from the game's one icon (the one Windows shows too): the
# browser tab's, the maskable ones of the manifest and the phone's.
set(tajemnice_ikony ikona.svg ikona-192.png ikona-512.png ikona-180.png)
list(TRANSFORM tajemnice_ikony PREPEND ${tajemnice_strona}/ OUTPUT_VARIABLE tajemnice_ikony)
add_custom_command(
  OUTPUT ${tajemnice_ikony}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${tajemnice_strona}
  COMMAND ${TAJEMNICE_NODE_JS} ${tajemnice_web_src}/ikona.mjs
          ${PROJECT_SOURCE_DIR}/dist/windows/ikona.txt ${tajemnice_strona}
  DEPENDS ${tajemnice_web_src}/ikona.mjs ${PROJECT_SOURCE_DIR}/dist/windows/ikona.txt
  VERBATIM)
list(APPEND tajemnice_strona_outputs ${tajemnice_ikony})
configure_file(${tajemnice_web_src}/offline.js.in ${CMAKE_BINARY_DIR}/offline.js @ONLY)
add_custom_command(
  OUTPUT ${tajemnice_strona}/offline.js
  COMMAND ${TAJEMNICE_NODE_JS} ${tajemnice_web_src}/sklej.mjs
          ${CMAKE_BINARY_DIR}/offline.js ${tajemnice_strona}/offline.js
  DEPENDS ${tajemnice_web_src}/sklej.mjs ${CMAKE_BINARY_DIR}/offline.js
  VERBATIM)
list(APPEND tajemnice_strona_outputs ${tajemnice_strona}/offline.js)
# How to play, in Polish, for whoever unzips the bundle: with Windows' line
# ends, which every system's editor reads.
configure_file(${PROJECT_SOURCE_DIR}/dist/web/JAK_GRAC.txt ${tajemnice_strona}/JAK_GRAC.txt @ONLY
               NEWLINE_STYLE CRLF)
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
