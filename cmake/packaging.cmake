# "cpack -G DEB" in the build folder makes a Debian package of what
# "cmake --install" installs, the manual's HTML included when it is built
# (MORVANE_WITH_DOCS). dpkg-shlibdeps (package dpkg-dev) finds the
# libraries the programs link; the one Qt loads at run time is named here.
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VENDOR "Morvane developers")
set(CPACK_PACKAGE_CONTACT "Morvane developers <morvane@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text adventure engine with its authoring tools")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Morvane plays quests: text adventures kept as folders of plain text files. "
    "It holds the game (morvane, and morvane-tty for terminals), the main file "
    "editor hedrell, the location editor vistrel, the author's checker morvane-check "
    "and morvane-studio, one window to write, play, map and check a quest, "
    "with the manual for quest authors and players in HTML (share/doc/morvane/html).")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(MORVANE_WITH_QT)
    # The SVG icon engine is a plugin: no program links it.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
endif()

include(CPack)
