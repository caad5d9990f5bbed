# What CPack does beyond its own packing, so that every package carries the
# release's time and the same bytes whoever packs it (the release, or the
# package and windows presets' own step), under any umask:
#
# - read before it packs (CPACK_PROJECT_CONFIG_FILE): the release's time into
#   SOURCE_DATE_EPOCH, which CPack's archives honour, and so does the strip
#   it runs, which stamps the Windows program's header;
# - run after (CPACK_POST_BUILD_SCRIPTS, with CPACK_PACKAGE_FILES): each zip
#   packed again by cmake/zip.cmake (CPack's carries the owners), and the
#   three members of each .deb given mode 644 in its ar header, where CPack
#   leaves the modes the umask gave the files it packed.
set(SOURCE ${CPACK_TAJEMNICE_SOURCE})
if(NOT DEFINED CPACK_PACKAGE_FILES)
  include(${CMAKE_CURRENT_LIST_DIR}/czas_wydania.cmake)
  return()
endif()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.zip$")
    execute_process(COMMAND ${CMAKE_COMMAND} -DAGAIN=${package} -DSOURCE=${SOURCE}
                            -P ${CMAKE_CURRENT_LIST_DIR}/zip.cmake
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "could not pack ${package} again")
    endif()
  elseif(package MATCHES "\\.deb$")
    # An ar archive: "!<arch>\n", then each member's header of 60 bytes (its
    # name in 16, time in 12, owner and group in 6 each, mode in octal in 8,
    # size in 10, then "`\n") and its data, padded to an even length.
    file(SIZE ${package} total)
    file(WRITE ${package}.mode "100644  ")
    set(at 8)
    while(at LESS total)
      file(READ ${package} header OFFSET ${at} LIMIT 60)
      string(SUBSTRING "${header}" 48 10 size)
      string(STRIP "${size}" size)
      string(SUBSTRING "${header}" 58 2 end)
      if(NOT size MATCHES "^[0-9]+$" OR NOT end STREQUAL "`\n")
        message(FATAL_ERROR "${package}: no ar member header at ${at}")
      endif()
      math(EXPR mode_at "${at} + 40")
      execute_process(COMMAND dd of=${package} bs=1 seek=${mode_at} conv=notrunc status=none
                      INPUT_FILE ${package}.mode RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "could not set the modes in ${package}")
      endif()
      math(EXPR at "${at} + 60 + ${size} + ${size} % 2")
    endwhile()
    file(REMOVE ${package}.mode)
  endif()
endforeach()
