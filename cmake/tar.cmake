# Packs the game for any Linux (one static program) with both manual pages,
# the licence and a short README into a .tar.gz that is the same, byte for
# byte, whenever the same files are packed: one folder, entries in sorted
# order, the release's time on each, owner and group root, the program with
# mode 755 and the rest 644, and gzip with no name or time of its own.
#
#   cmake -DPROGRAM=<the program> -DTOP=<the folder inside> -DOUT=<file.tar.gz>
#         -DSOURCE=<the game's sources> -P cmake/tar.cmake
foreach(name PROGRAM TOP OUT SOURCE)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "tar.cmake needs -D${name}=...")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/czas_wydania.cmake)
find_program(TAR tar)
find_program(GZIP gzip)
if(NOT TAR OR NOT GZIP)
  message(FATAL_ERROR "GNU tar and gzip are needed to pack ${OUT}")
endif()

set(scratch ${OUT}.d)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch}/${TOP})
file(COPY ${PROGRAM} ${SOURCE}/dist/tajemnice.6 ${SOURCE}/dist/tajemnice.pl.6 ${SOURCE}/LICENSE
          ${SOURCE}/dist/linux/README DESTINATION ${scratch}/${TOP})
file(REMOVE ${OUT})
execute_process(COMMAND ${TAR} --sort=name --format=gnu --mtime=@${tajemnice_epoch}
                        --owner=0 --group=0 --numeric-owner --mode=a=rX,u+w -cf - ${TOP}
                COMMAND ${GZIP} -9 -n
                WORKING_DIRECTORY ${scratch} OUTPUT_FILE ${OUT} RESULTS_VARIABLE status)
file(REMOVE_RECURSE ${scratch})
if(NOT status STREQUAL "0;0")
  message(FATAL_ERROR "tar and gzip failed packing ${OUT}")
endif()
