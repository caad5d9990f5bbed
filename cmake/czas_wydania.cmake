# The time every release artefact carries: SOURCE_DATE_EPOCH when it is set,
# else the time of the commit being built, so that two builds of one commit
# write the same bytes. Included by the packing scripts with SOURCE set to
# the game's sources; sets tajemnice_epoch and exports SOURCE_DATE_EPOCH to
# the programs they run (cpack, dpkg-deb and gzip honour it).
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(tajemnice_epoch $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C ${SOURCE} log -1 --format=%ct
                  OUTPUT_VARIABLE tajemnice_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT tajemnice_epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "no SOURCE_DATE_EPOCH and no git commit in ${SOURCE} to take the time from")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${tajemnice_epoch})
endif()
