# Packs a folder into a zip that is the same, byte for byte, whenever the
# same files are packed: entries in sorted order, every file with mode 644
# (the Windows program 755), the release's time, no folder entries, no
# owners and no extra timestamps (Info-ZIP's zip -X), times written in UTC.
#
#   cmake -DFROM=<folder holding the top folder> -DTOP=<top folder>
#         -DOUT=<file.zip> -DSOURCE=<the game's sources> -P cmake/zip.cmake
#
# Or a zip packed by another tool (CPack's carries the build's times and
# owners), unpacked and packed again in its place:
#
#   cmake -DAGAIN=<file.zip> -DSOURCE=<the game's sources> -P cmake/zip.cmake
if(DEFINED AGAIN)
  get_filename_component(OUT ${AGAIN} ABSOLUTE)
  set(FROM ${OUT}.rozpakowany)
  file(REMOVE_RECURSE ${FROM})
  file(MAKE_DIRECTORY ${FROM})
  file(ARCHIVE_EXTRACT INPUT ${OUT} DESTINATION ${FROM})
  file(GLOB TOP RELATIVE ${FROM} ${FROM}/*)
  list(LENGTH TOP n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "${OUT} does not hold one folder: ${TOP}")
  endif()
endif()
foreach(name FROM TOP OUT SOURCE)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "zip.cmake needs -D${name}=...")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/czas_wydania.cmake)
find_program(ZIP zip)
if(NOT ZIP)
  message(FATAL_ERROR "zip (Info-ZIP) is needed to pack ${OUT}")
endif()

file(GLOB_RECURSE files RELATIVE ${FROM} LIST_DIRECTORIES false ${FROM}/${TOP}/*)
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "nothing to pack in ${FROM}/${TOP}")
endif()
foreach(f IN LISTS files)
  if(f MATCHES "\\.exe$")
    file(CHMOD ${FROM}/${f} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                        WORLD_READ WORLD_EXECUTE)
  else()
    file(CHMOD ${FROM}/${f} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()
list(JOIN files "\n" list)
file(WRITE ${OUT}.lista "${list}\n")
execute_process(COMMAND touch -h -d @${tajemnice_epoch} ${files}
                WORKING_DIRECTORY ${FROM} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not set the times of the files in ${FROM}/${TOP}")
endif()
file(REMOVE ${OUT})
set(ENV{TZ} UTC0)
execute_process(COMMAND ${ZIP} -X -D -q -9 ${OUT} -@
                INPUT_FILE ${OUT}.lista WORKING_DIRECTORY ${FROM} RESULT_VARIABLE status)
file(REMOVE ${OUT}.lista)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zip failed packing ${OUT}")
endif()
if(DEFINED AGAIN)
  file(REMOVE_RECURSE ${FROM})
endif()
