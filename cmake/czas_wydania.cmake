# The time every release artefact carries: SOURCE_DATE_EPOCH when it is set,
# else the time of the commit being built, or, in sources that are no git
# clone (an unpacked archive of them), the date of the newest entry of
# dist/changelog, as Debian's own builds take it; so that two builds of one
# commit write the same bytes. Included by the packing scripts with SOURCE
# set to the game's sources; sets tajemnice_epoch and exports
# SOURCE_DATE_EPOCH to the programs they run (cpack, dpkg-deb and gzip
# honour it).
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(tajemnice_epoch $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C ${SOURCE} log -1 --format=%ct
                  OUTPUT_VARIABLE tajemnice_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT tajemnice_epoch MATCHES "^[0-9]+$")
    # The entry's last line: " -- name <address>  Tue, 22 Dec 2026 05:00:00 +0000".
    file(STRINGS ${SOURCE}/dist/changelog signed REGEX "^ -- .*>  .+$" LIMIT_COUNT 1)
    string(REGEX REPLACE "^ -- .*>  " "" date "${signed}")
    set(ENV{LC_ALL} C)
    execute_process(COMMAND date -u -d "${date}" +%s
                    OUTPUT_VARIABLE tajemnice_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR NOT tajemnice_epoch MATCHES "^[0-9]+$")
      message(FATAL_ERROR "no SOURCE_DATE_EPOCH, no git commit in ${SOURCE} and no date in its "
                          "dist/changelog to take the time from")
    endif()
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${tajemnice_epoch})
endif()
