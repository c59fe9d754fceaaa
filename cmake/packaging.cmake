# The Debian package, built with `cpack -G DEB` from a configured build tree.
set(CPACK_PACKAGE_NAME vendrel)
set(CPACK_PACKAGE_VENDOR "The Vendrel developers")
set(CPACK_PACKAGE_CONTACT "The Vendrel developers <vendrel@vendrel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pi matching network calculator (Italian)")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Vendrel computes the inductance L and the capacitance C of the pi network that matches a "
    "generator of internal resistance Rs to a load RL at a frequency f, for the low-pass and the "
    "high-pass forms. Its window speaks Italian.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_INSTALL_DIRECTORY vendrel)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the linker does not see: the window system plugins, Qt's Italian texts and the faces the
# captions were measured for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation")

include(CPack)
