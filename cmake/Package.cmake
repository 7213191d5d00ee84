# The Debian package, vorel-find_VERSION_ARCH.deb, of what cmake/Install.cmake
# installs: `cpack -G DEB` in a build folder (scripts/package builds and
# checks it). Its dependencies on shared libraries are read from the
# binaries by dpkg-shlibdeps; the font the window draws with is named here,
# as no binary links it.

set(CPACK_PACKAGE_NAME vorel-find)
set(CPACK_PACKAGE_VENDOR "Vorel Find developers")
set(CPACK_PACKAGE_CONTACT "Vorel Find developers <vorel-find@users.noreply.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "search tool for a Pocket PC class handheld, played on Linux")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/packaging/description)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
