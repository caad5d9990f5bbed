# Every configure preset, configured afresh in a folder of its own: CMake
# warns of nothing (a variable the preset sets that the build never reads,
# for one), and the compiler's warnings stop the build exactly where the
# game is tested, never in a player's or a distribution's build, nor in a
# plain `cmake` without a preset. A preset whose compiler is not installed
# here is left out.
#
#   cmake -DSOURCE=<the game's sources> -DWORK=<a scratch folder>
#         -DMISSING=<presets to leave out> -P tests/presety.cmake

cmake_policy(VERSION 3.20)
# Whether each preset's build stops at a warning; "-" is the plain `cmake`.
set(stops_at_warnings
  "play:no" "package:no" "windows:no" "web:no" "-:no"
  "test:yes" "sanitize:yes" "clang:yes" "fuzz:yes" "release:yes")

file(READ ${SOURCE}/CMakePresets.json presets)
string(JSON n LENGTH "${presets}" configurePresets)
math(EXPR last "${n} - 1")
set(names -)  # the plain cmake
foreach(i RANGE ${last})
  string(JSON name GET "${presets}" configurePresets ${i} name)
  list(APPEND names ${name})
endforeach()

set(failures "")
foreach(name IN LISTS names)
  set(expected "")
  foreach(row IN LISTS stops_at_warnings)
    if(row MATCHES "^${name}:(.*)$")
      set(expected ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(expected STREQUAL "")
    string(APPEND failures "the preset ${name} has no row in tests/presety.cmake: does it stop at warnings?\n")
    continue()
  endif()
  if(name STREQUAL "-")
    set(shown "plain cmake")
    set(args -S ${SOURCE})
  else()
    set(shown "preset ${name}")
    set(args --preset ${name})
  endif()
  if(name IN_LIST MISSING)
    message(STATUS "${shown}: its compiler is not here, left out")
    continue()
  endif()
  set(dir ${WORK}/${name}_)
  file(REMOVE_RECURSE ${dir})
  execute_process(COMMAND ${CMAKE_COMMAND} ${args} -B ${dir} WORKING_DIRECTORY ${SOURCE}
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(APPEND failures "${shown}: configuring failed:\n${out}\n")
    continue()
  endif()
  set(before "${failures}")
  if(out MATCHES "CMake (Deprecation )?Warning")
    string(APPEND failures "${shown}: CMake warns:\n${out}\n")
  endif()
  # The compiler's flags for the game's own sources, as the build gives them.
  file(GLOB_RECURSE flag_files ${dir}/CMakeFiles/tajemnice_konsola.dir/flags.make)
  if(NOT flag_files)
    string(APPEND failures "${shown}: no flags for the console layer in ${dir}\n")
    continue()
  endif()
  file(STRINGS ${flag_files} flags REGEX "^CXX_FLAGS")
  if(flags MATCHES "(^| )-Werror( |$)")
    set(stops yes)
  else()
    set(stops no)
  endif()
  if(NOT stops STREQUAL expected)
    string(APPEND failures "${shown}: warnings stop the build: ${stops}, not ${expected} (${flags})\n")
  endif()
  if(failures STREQUAL before)
    message(STATUS "${shown}: no CMake warning; warnings stop the build: ${stops}")
  endif()
  file(REMOVE_RECURSE ${dir})
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
