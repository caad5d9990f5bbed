# Read by CPack before it packs a build (CPACK_PROJECT_CONFIG_FILE): the
# release's time into SOURCE_DATE_EPOCH, for CPack and what it runs.
set(SOURCE ${CPACK_TAJEMNICE_SOURCE})
include(${CMAKE_CURRENT_LIST_DIR}/czas_wydania.cmake)
