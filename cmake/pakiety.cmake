# Installing the game and packing it: a Debian package for Linux, a zip for
# Windows, and the release folder that holds every artefact. Included at the
# end of the top-level CMakeLists.txt.
#
#   cmake --install build/play --prefix /usr/local  ->  /usr/local/games/tajemnice
#   cmake --workflow --preset package   ->  build/package/tajemnice_<version>_<arch>.deb
#   cmake --workflow --preset windows   ->  build/windows/tajemnice-<version>-win64.zip,
#                                           holding one folder tajemnice-<version>/
#   cmake --workflow --preset release   ->  build/release/tajemnice-<version>/

include(GNUInstallDirs)
# Folders made on installing have the same mode whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Who answers for the packages: an address players and packagers can write to.
set(TAJEMNICE_MAINTAINER "Tajemnice WUDL developers <zespol@tajemnice-wudl.org>")

if(WIN32)
  # The zip is unpacked wherever the player likes: one folder named with the
  # version, holding the program, the how-to and the licence side by side.
  set(tajemnice_folder tajemnice-${PROJECT_VERSION})
  install(TARGETS tajemnice RUNTIME DESTINATION ${tajemnice_folder})
  # The how-to names the folder, so it takes the version in. Both it and the
  # licence have the line ends of Windows, and the licence the extension
  # Windows opens in a text editor.
  configure_file(${PROJECT_SOURCE_DIR}/dist/JAK_GRAC.txt ${PROJECT_BINARY_DIR}/JAK_GRAC.txt @ONLY
                 NEWLINE_STYLE CRLF)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/LICENSE.txt CONTENT "${licence}" @ONLY NEWLINE_STYLE CRLF)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
  install(FILES ${PROJECT_BINARY_DIR}/JAK_GRAC.txt ${PROJECT_BINARY_DIR}/LICENSE.txt
          DESTINATION ${tajemnice_folder})
else()
  # Games go to games/ under the prefix (/usr/games for /usr), not to bin/.
  set(TAJEMNICE_INSTALL_GAMESDIR games CACHE STRING
      "Directory for the game, relative to the install prefix")
  install(TARGETS tajemnice RUNTIME DESTINATION ${TAJEMNICE_INSTALL_GAMESDIR})

  # Files installed gzipped, as Debian expects of manual pages and changelogs
  # (-n keeps the name and time out of the archive, so every build gives the
  # same bytes). Without gzip they are installed as they are.
  find_program(TAJEMNICE_GZIP gzip)
  set(tajemnice_gz_dir ${PROJECT_BINARY_DIR}/gz)
  set(tajemnice_gz_files)
  function(tajemnice_install_gzipped source name destination)
    if(NOT TAJEMNICE_GZIP)
      install(FILES ${source} DESTINATION ${destination} RENAME ${name})
      return()
    endif()
    set(dir ${tajemnice_gz_dir}/${destination})
    add_custom_command(
      OUTPUT ${dir}/${name}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${dir}/${name}
      COMMAND ${TAJEMNICE_GZIP} -9 -n -f ${dir}/${name}
      DEPENDS ${source}
      COMMENT "Compressing ${destination}/${name}"
      VERBATIM)
    install(FILES ${dir}/${name}.gz DESTINATION ${destination})
    set_property(GLOBAL APPEND PROPERTY tajemnice_gz_files ${dir}/${name}.gz)
  endfunction()

  # The manual pages: English, and Polish where man looks for it under a
  # Polish locale.
  tajemnice_install_gzipped(${PROJECT_SOURCE_DIR}/dist/tajemnice.6
                            tajemnice.6 ${CMAKE_INSTALL_MANDIR}/man6)
  tajemnice_install_gzipped(${PROJECT_SOURCE_DIR}/dist/tajemnice.pl.6
                            tajemnice.6 ${CMAKE_INSTALL_MANDIR}/pl/man6)

  # The history of releases, in the form Debian reads. Its newest entry must
  # name the version being built, so a release never ships an older story.
  set(tajemnice_changelog ${PROJECT_SOURCE_DIR}/dist/changelog)
  file(STRINGS ${tajemnice_changelog} newest LIMIT_COUNT 1)
  if(NOT newest MATCHES "^tajemnice \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "dist/changelog begins with \"${newest}\"; "
                        "give version ${PROJECT_VERSION} an entry first")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tajemnice_changelog})
  set(tajemnice_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/tajemnice)
  tajemnice_install_gzipped(${tajemnice_changelog} changelog ${tajemnice_docdir})

  # The licence, in Debian's machine-readable copyright format, made from
  # LICENSE itself: its copyright line, then its text indented, with a dot
  # standing for each empty line.
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
  if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
    message(FATAL_ERROR "LICENSE has no line \"Copyright (c) ...\" followed by the licence text")
  endif()
  set(holders ${CMAKE_MATCH_1})
  string(REPLACE "\n" "\n " licence_text " ${CMAKE_MATCH_2}")
  string(REPLACE "\n \n" "\n .\n" licence_text "${licence_text}")
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/doc/copyright @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Tajemnice WUDL
Upstream-Contact: @TAJEMNICE_MAINTAINER@

Files: *
Copyright: @holders@
License: Expat
@licence_text@
")
  install(FILES ${PROJECT_BINARY_DIR}/doc/copyright DESTINATION ${tajemnice_docdir})

  get_property(gz_files GLOBAL PROPERTY tajemnice_gz_files)
  if(gz_files)
    add_custom_target(tajemnice_gz ALL DEPENDS ${gz_files})
  endif()
endif()

set(CPACK_PACKAGE_NAME tajemnice)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tajemnice WUDL")
set(CPACK_PACKAGE_CONTACT ${TAJEMNICE_MAINTAINER})
# Debian's synopsis: one short line, without the package's name.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "choose-your-path text adventure in Polish")
set(CPACK_STRIP_FILES ON)
# Every package carries the release's time and the same bytes, whichever
# preset packs it (cmake/cpack.cmake).
set(CPACK_TAJEMNICE_SOURCE ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/cpack.cmake)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_NAME tajemnice)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TAJEMNICE_MAINTAINER})
  # The extended description, under the synopsis; paragraphs apart by an
  # empty line. CPack indents it as a control file needs.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
Tajemnice WUDL (The Secrets of WUDL) is a text adventure for a text
console, of the kind where the reader chooses the path. A second-year
physics student goes to an oral exam in Analysis III, is recruited by the
professor as a secret agent of mathematics, is given two magic apples, and
goes down into the cellars under the department to face the Mathematical
Tiger, which eats the proofs of theorems.

Each scene ends in a lettered menu: type a letter and press Enter.
Forty-six scenes lead to one of four endings, and only one of them is
good. The Polish letters show right on a UTF-8 terminal, and a whole game
can be played from a file of answers.

Tekstowa gra przygodowa po polsku, w której czytelnik sam wybiera drogę.]=])
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  # dpkg-shlibdeps reads the libraries the game really links against; it
  # needs file(1) to find the program among the packed files.
  find_program(TAJEMNICE_DPKG_SHLIBDEPS dpkg-shlibdeps)
  find_program(TAJEMNICE_FILE file)
  if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    # The package for 64-bit ARM, made on another machine: dpkg-shlibdeps
    # knows only that machine's libraries, so the dependencies are those it
    # finds for the same game there.
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libstdc++6 (>= 4.1.1)")
  elseif(TAJEMNICE_DPKG_SHLIBDEPS AND TAJEMNICE_FILE)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
  endif()
endif()

include(CPack)

# Every release artefact in one folder named with the version, made by
# `cmake --build BUILD --target wydanie` in a build that cross-builds the
# Windows game too (the release preset). An artefact made by another part of
# the build joins by adding its target to the dependencies and one command
# that copies its file into ${TAJEMNICE_RELEASE_DIR}. Every artefact carries
# the time of the commit (or SOURCE_DATE_EPOCH), and SHA256SUMS lists them.
if(NOT WIN32 AND TARGET tajemnice_windows)
  set(TAJEMNICE_RELEASE_DIR ${PROJECT_BINARY_DIR}/tajemnice-${PROJECT_VERSION})
  set(pack ${CMAKE_COMMAND} -DTO=${TAJEMNICE_RELEASE_DIR} -DSOURCE=${PROJECT_SOURCE_DIR}
           -P ${PROJECT_SOURCE_DIR}/cmake/wydanie.cmake)
  # The page for the browser, from the web build that the browser tests make.
  set(web_zip_commands "")
  if(TARGET tajemnice_web)
    set(web_build ${PROJECT_BINARY_DIR}/web)
    set(web_zip_commands
      COMMAND ${CMAKE_COMMAND} --build ${web_build} --target web-zip
      COMMAND ${CMAKE_COMMAND} -E copy ${web_build}/tajemnice-${PROJECT_VERSION}-web.zip ${TAJEMNICE_RELEASE_DIR})
  endif()
  # The package for 64-bit ARM, from the build that the ARM tests make.
  set(arm64_commands "")
  if(TARGET tajemnice_arm64)
    set(arm64_commands
      COMMAND ${CMAKE_COMMAND} -DCONFIG=${PROJECT_BINARY_DIR}/arm64/CPackConfig.cmake -DGENERATOR=DEB ${pack})
  endif()
  # The static programs for any Linux, from the builds the musl tests make.
  set(linux_commands "")
  foreach(cpu IN ITEMS x86_64 aarch64)
    if(TARGET tajemnice_musl_${cpu})
      set(name tajemnice-${PROJECT_VERSION}-${cpu}-linux-musl)
      list(APPEND linux_commands
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=${PROJECT_BINARY_DIR}/musl-${cpu}/tajemnice
                -DTOP=tajemnice-${PROJECT_VERSION} -DOUT=${TAJEMNICE_RELEASE_DIR}/${name}.tar.gz
                -DSOURCE=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/tar.cmake)
    endif()
  endforeach()
  add_custom_target(wydanie
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${TAJEMNICE_RELEASE_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TAJEMNICE_RELEASE_DIR}
    COMMAND ${CMAKE_COMMAND} -DCONFIG=${PROJECT_BINARY_DIR}/CPackConfig.cmake -DGENERATOR=DEB ${pack}
    ${arm64_commands}
    COMMAND ${CMAKE_COMMAND} -DCONFIG=${PROJECT_BINARY_DIR}/windows/CPackConfig.cmake -DGENERATOR=ZIP ${pack}
    ${web_zip_commands}
    ${linux_commands}
    COMMAND ${CMAKE_COMMAND} -DSUMS=${TAJEMNICE_RELEASE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/wydanie.cmake
    COMMAND ls -l ${TAJEMNICE_RELEASE_DIR}
    COMMENT "Release artefacts into ${TAJEMNICE_RELEASE_DIR}"
    VERBATIM)
  add_dependencies(wydanie tajemnice tajemnice_gz tajemnice_windows)
  foreach(other IN ITEMS tajemnice_web tajemnice_arm64 tajemnice_musl_x86_64 tajemnice_musl_aarch64)
    if(TARGET ${other})
      add_dependencies(wydanie ${other})
    endif()
  endforeach()
endif()
