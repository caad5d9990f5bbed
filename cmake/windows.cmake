# What makes tajemnice.exe look like a Windows program: its icon at every
# size, its version resource and its manifest, built from the drawing in
# dist/windows/ikona.txt and the project's version. Included by the top-level CMakeLists.txt on Windows.

enable_language(RC)

set(tajemnice_rc_dir ${PROJECT_BINARY_DIR}/zasoby)
set(tajemnice_ikona ${PROJECT_SOURCE_DIR}/dist/windows/ikona.txt)
add_custom_command(
  OUTPUT ${tajemnice_rc_dir}/ikona.rc
  COMMAND ${CMAKE_COMMAND} -DIN=${tajemnice_ikona} -DOUT=${tajemnice_rc_dir}/ikona.rc
          -P ${PROJECT_SOURCE_DIR}/cmake/ikona.cmake
  DEPENDS ${tajemnice_ikona} ${PROJECT_SOURCE_DIR}/cmake/ikona.cmake ${PROJECT_SOURCE_DIR}/cmake/png.cmake
  COMMENT "Drawing the game's icon"
  VERBATIM)
configure_file(${PROJECT_SOURCE_DIR}/dist/windows/tajemnice.rc.in ${tajemnice_rc_dir}/tajemnice.rc @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/windows/tajemnice.manifest.in ${tajemnice_rc_dir}/tajemnice.manifest
               @ONLY NEWLINE_STYLE CRLF)
set_source_files_properties(${tajemnice_rc_dir}/tajemnice.rc PROPERTIES
  OBJECT_DEPENDS "${tajemnice_rc_dir}/ikona.rc;${tajemnice_rc_dir}/tajemnice.manifest")
target_sources(tajemnice PRIVATE ${tajemnice_rc_dir}/tajemnice.rc ${tajemnice_rc_dir}/ikona.rc)
set_source_files_properties(${tajemnice_rc_dir}/ikona.rc PROPERTIES HEADER_FILE_ONLY ON)
target_include_directories(tajemnice PRIVATE ${tajemnice_rc_dir})

# For the tests under Wine: a small program that prints the icon at a size,
# or the manifest, as Windows loads them from tajemnice.exe.
option(TAJEMNICE_ICON_CHECK "Build the program that shows the icon as Windows loads it" OFF)
if(TAJEMNICE_ICON_CHECK)
  add_executable(pokaz_ikone ${PROJECT_SOURCE_DIR}/tests/pokaz_ikone.cpp)
  target_link_libraries(pokaz_ikone PRIVATE gdi32)
endif()
