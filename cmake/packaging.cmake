# "cpack -G DEB" in the build folder makes a Debian package of what
# "cmake --install" installs, the manual's HTML included when it is built
# (MORVANE_WITH_DOCS). dpkg-shlibdeps (package dpkg-dev) finds the
# libraries the programs link; the one Qt loads at run time is named here.
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VENDOR "Morvane developers")
set(CPACK_PACKAGE_CONTACT "${MORVANE_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${MORVANE_HOMEPAGE}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text adventure engine with its authoring tools")
# Lines of the description as apt shows them: under 80 characters each.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Morvane plays quests: text adventures kept as folders of plain text files,\n"
    "with the tools to write, check and publish them. It holds:\n"
    " - morvane, the game in a window, and morvane-tty, the game in a terminal;\n"
    " - hedrell, the main file editor, and vistrel, the location editor;\n"
    " - morvane-check, the author's checker (lint, map, coverage, explore,\n"
    "   random play, upgrade checks, translations) and language server;\n"
    " - morvane-publish, which turns a quest into a web page that plays it;\n"
    " - morvane-studio, one window to write, play, map and prove a quest;\n"
    "with the manual for authors and players in HTML (share/doc/morvane/html),\n"
    "the manual pages and two example quests.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A package of section games keeps its programs in /usr/games, which root's
# PATH lacks; this one is mostly an author's tools, all in /usr/bin, and
# takes their section.
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(package_depends)
if(MORVANE_WITH_DOCS)
    # The scripts that the installed manual links to (docs/CMakeLists.txt).
    list(APPEND package_depends ${MORVANE_SPHINXDOC_DEPENDS})
endif()
if(MORVANE_WITH_QT)
    # The SVG icon engine is a plugin: no program links it.
    list(APPEND package_depends libqt6svg6)
endif()
list(JOIN package_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

include(CPack)
