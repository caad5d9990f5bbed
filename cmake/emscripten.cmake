# Toolchain for the game in a web browser: WebAssembly built with Emscripten.
#
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake
#
# Finds Emscripten's own toolchain file (Debian's package, an emsdk, or the
# directory in EMSCRIPTEN) and builds small: the page loads the game whole.

set(tajemnice_emscripten_roots "$ENV{EMSCRIPTEN}" /usr/share/emscripten /usr/lib/emscripten)
find_program(tajemnice_emxx em++)
if(tajemnice_emxx)
  file(REAL_PATH "${tajemnice_emxx}" tajemnice_emxx_real)
  get_filename_component(tajemnice_emxx_dir "${tajemnice_emxx_real}" DIRECTORY)
  list(INSERT tajemnice_emscripten_roots 1 "${tajemnice_emxx_dir}")
endif()
foreach(root IN LISTS tajemnice_emscripten_roots)
  if(root AND EXISTS "${root}/cmake/Modules/Platform/Emscripten.cmake")
    set(EMSCRIPTEN_ROOT_PATH "${root}")
    break()
  endif()
endforeach()
if(NOT EMSCRIPTEN_ROOT_PATH)
  message(FATAL_ERROR "Emscripten not found: install it (Debian: emscripten) or set EMSCRIPTEN")
endif()
include("${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake")

# Debian's Emscripten runs its JavaScript optimizer with the system's node,
# which finds the acorn parser (node-acorn) only through NODE_PATH.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()

set(CMAKE_CXX_FLAGS_RELEASE_INIT "-Oz -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-Oz")
