# Installing the game and packing it: a Debian package for Linux, a zip for
# Windows. Included at the end of the top-level CMakeLists.txt.
#
#   cmake --install build --prefix /usr/local    ->  /usr/local/games/tajemnice
#   cd build && cpack -G DEB                      ->  tajemnice_<version>_<arch>.deb
#   cd build-windows && cpack -G ZIP              ->  tajemnice-<version>-win64.zip,
#                                                     holding tajemnice-<version>/

include(GNUInstallDirs)

if(WIN32)
  # The zip is unpacked wherever the player likes: one folder named with the
  # version, holding the program, the how-to and the licence side by side.
  set(tajemnice_folder tajemnice-${PROJECT_VERSION})
  install(TARGETS tajemnice RUNTIME DESTINATION ${tajemnice_folder})
  # The how-to names the folder, so it takes the version in.
  configure_file(${PROJECT_SOURCE_DIR}/dist/JAK_GRAC.txt ${PROJECT_BINARY_DIR}/JAK_GRAC.txt @ONLY
                 NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/JAK_GRAC.txt ${PROJECT_SOURCE_DIR}/LICENSE
          DESTINATION ${tajemnice_folder})
else()
  # Games go to games/ under the prefix (/usr/games for /usr), not to bin/.
  set(TAJEMNICE_INSTALL_GAMESDIR games CACHE STRING
      "Directory for the game, relative to the install prefix")
  install(TARGETS tajemnice RUNTIME DESTINATION ${TAJEMNICE_INSTALL_GAMESDIR})

  # The manual page, gzipped at build time as Debian expects (-n keeps the
  # name and time out of the archive, so every build gives the same bytes).
  set(tajemnice_man_src ${PROJECT_SOURCE_DIR}/dist/tajemnice.6)
  find_program(TAJEMNICE_GZIP gzip)
  if(TAJEMNICE_GZIP)
    set(tajemnice_man_dir ${PROJECT_BINARY_DIR}/man)
    add_custom_command(
      OUTPUT ${tajemnice_man_dir}/tajemnice.6.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${tajemnice_man_dir}
      COMMAND ${CMAKE_COMMAND} -E copy ${tajemnice_man_src} ${tajemnice_man_dir}/tajemnice.6
      COMMAND ${TAJEMNICE_GZIP} -9 -n -f ${tajemnice_man_dir}/tajemnice.6
      DEPENDS ${tajemnice_man_src}
      COMMENT "Compressing the manual page tajemnice.6"
      VERBATIM)
    add_custom_target(tajemnice_man ALL DEPENDS ${tajemnice_man_dir}/tajemnice.6.gz)
    install(FILES ${tajemnice_man_dir}/tajemnice.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  else()
    install(FILES ${tajemnice_man_src} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  endif()
endif()

set(CPACK_PACKAGE_NAME tajemnice)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tajemnice WUDL")
set(CPACK_PACKAGE_CONTACT "Tajemnice WUDL <tajemnice@wudl.invalid>")
# One line, as Debian's synopsis: Polish first, then English.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "tekstowa gra przygodowa po polsku / choose-your-path text adventure in Polish")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_NAME tajemnice)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tajemnice WUDL <tajemnice@wudl.invalid>")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  # dpkg-shlibdeps reads the libraries the game really links against; it
  # needs file(1) to find the program among the packed files.
  find_program(TAJEMNICE_DPKG_SHLIBDEPS dpkg-shlibdeps)
  find_program(TAJEMNICE_FILE file)
  if(TAJEMNICE_DPKG_SHLIBDEPS AND TAJEMNICE_FILE)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
  endif()
endif()

include(CPack)
