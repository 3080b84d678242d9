# The Debian package: `cpack -G DEB` in the build folder packs what
# `cmake --install` installs, under /usr, from the existing build. Library
# dependencies come from dpkg-shlibdeps (Debian package dpkg-dev); the tools
# the program starts are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vexo-cleaner)
set(CPACK_PACKAGE_VENDOR "The Vexo Cleaner developers")
set(CPACK_PACKAGE_CONTACT "The Vexo Cleaner developers <packages@vexo-cleaner.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Disk cleaner that removes only what can go without harm")
# Lines of at most 80 characters, as dpkg shows them.
set(CPACK_PACKAGE_DESCRIPTION
  "Vexo Cleaner finds caches, logs, the Trash, developer build products, shared
system caches and old temporary files, shows how much space they take and
removes them on request. It also measures what fills a folder, removes
applications with the data they leave behind, and shows the state of the
machine.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VEXO_WEBSITE_URL})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# The desktop entry and the polkit actions are written with the final prefix
# (desktop/InstallTemplate.cmake), so the package is staged under DESTDIR
# with the prefix it installs to.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# pkexec and polkitd: the administrator step and the identity confirmation;
# the Qt platform plugins: a window. The administrator helper checks its list
# itself (libssl, found by dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "pkexec, polkitd, qt6-qpa-plugins")
include(CPack)
