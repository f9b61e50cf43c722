# `cpack -G DEB` in the build directory: one package with both programs and the desktop files.
set(CPACK_PACKAGE_NAME lirn)
set(CPACK_PACKAGE_VENDOR "The Lirn developers")
set(CPACK_PACKAGE_CONTACT "The Lirn developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Tahoma for the windows; without it they fall back to the system sans.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-wine)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Lirn tells a student whether a one-line equation in x is written by a fixed set of\n"
  "writing rules, and if not, which rule it breaks, in Norwegian. It has a desktop\n"
  "window with an entry line and a keypad, and the command-line tool lirn-check.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})

include(CPack)
