# The Debian package (./package runs cpack -G DEB on a release build): the
# metainfo, the manual page, the copyright and changelog files are installed
# by every install; the package then moves the game into Debian's places for
# games (cmake/deb_layout.cmake), /usr/games and /usr/share/games/gravehill.
set(GH_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(GH_METAINFO_ID io.github.gravehill.Gravehill)
set(GH_PACKAGE_MAINTAINER "The Gravehill developers <gravehill@users.noreply.github.com>"
    CACHE STRING "Name <address> of whoever answers for the package")
# The release's own day, not the day of the build, so every build of it is the same.
execute_process(COMMAND date -u -R -d "${GH_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE GH_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)

set(GH_VERSION ${PROJECT_VERSION})
configure_file(${GH_PACKAGING}/${GH_METAINFO_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${GH_METAINFO_ID}.metainfo.xml @ONLY)
configure_file(${GH_PACKAGING}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)

# The manual page is made from the binary's own --help, its one table of options.
set(GH_MANPAGE ${CMAKE_BINARY_DIR}/packaging/gravehill.6)
add_custom_command(OUTPUT ${GH_MANPAGE} ${GH_MANPAGE}.gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND gravehill --help > ${CMAKE_BINARY_DIR}/packaging/help.txt
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/manpage/make_manpage.py
          ${CMAKE_BINARY_DIR}/packaging/help.txt ${PROJECT_VERSION} ${GH_RELEASE_DATE} ${GH_MANPAGE}
  COMMAND gzip -9nf -k ${GH_MANPAGE}
  COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS gravehill ${CMAKE_SOURCE_DIR}/tools/manpage/make_manpage.py ${GH_PACKAGING}/changelog.in
  COMMENT "Writing the manual page")
add_custom_target(gravehill_manpage ALL DEPENDS ${GH_MANPAGE})

install(FILES ${CMAKE_BINARY_DIR}/packaging/${GH_METAINFO_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${GH_MANPAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${GH_PACKAGING}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/gravehill)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gravehill)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${GH_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling driving game over zombie-filled graveyard hills")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
A physically simulated car climbs and jumps hilly courses, runs down zombies,
breaks crates and fences and blows up what stands in the way with its roof
gun while the fuel lasts. Races pay cash for the garage's six upgrades.
Thirty courses in ten themes, each level with its own car, played with the
keyboard, the mouse, a touch screen or a gamepad.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/gravehill/gravehill)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # gravehill_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)   # dependencies from the linked libraries
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)  # the one file it opens by path
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/deb_layout.cmake)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
