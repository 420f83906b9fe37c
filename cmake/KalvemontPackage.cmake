# The Debian package of the suite: cpack -G DEB in a Release build configured for the /usr
# prefix (tools/make_deb.sh does both). Every shared library the programs link is declared
# by dpkg-shlibdeps; the font the PDF printer embeds is declared by hand.
set(CPACK_PACKAGE_NAME kalvemont)
set(CPACK_PACKAGE_VENDOR "The Kalvemont developers")
set(CPACK_PACKAGE_CONTACT "The Kalvemont developers <kalvemont@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programs for teaching design of experiments and process capability")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Five programs of a DOS-era teaching suite, run in a window on the desktop:
vantor, an experiment design and analysis workbench (orthogonal arrays,
factorials, central composite designs, ANOVA, regression); dravimor, a
process simulation builder; arbelune, an airline simulator; tolmeric, a
process capability demonstration; and ostrane, a factory simulator.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, adduser")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "postgresql, nginx")
# The class server's system user made, its service made known (left disabled), its
# settings file kept as the administrator changed it.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${CMAKE_SOURCE_DIR}/packaging/postinst ${CMAKE_SOURCE_DIR}/packaging/prerm ${CMAKE_SOURCE_DIR}/packaging/postrm
  ${CMAKE_SOURCE_DIR}/packaging/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# Staged with DESTDIR under the real prefix, so what is computed at install time (the
# desktop entries' paths) names /usr and not the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})

# Read by cpack itself: a package is made only of a Release build without sanitizers, for /usr.
set(CPACK_KALVEMONT_SANITIZE ${KALVEMONT_SANITIZE})
set(CPACK_KALVEMONT_BUILD_TYPE ${CMAKE_BUILD_TYPE})
set(CPACK_KALVEMONT_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/KalvemontPackageCheck.cmake)
include(CPack)
