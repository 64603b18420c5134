# The Debian package, built from the install rules with `cpack -G DEB` in a
# build folder. Its dependencies on shared libraries come from dpkg-shlibdeps;
# the fonts the windows are drawn with are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lodestrel)
set(CPACK_PACKAGE_VENDOR Orvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "extract the records of Japanese text files that match search conditions")
# CPack indents the lines and turns the empty one into the paragraph break.
set(CPACK_PACKAGE_DESCRIPTION
    "Lodestrel searches Japanese text data files in Shift_JIS (code page 932):
CSV, tab-separated, other one-byte delimiters or plain text. It tests every
record against a list of up to 1000 search conditions (substrings, wildcard
patterns with exclusion strings, keywords for classes of characters) and
writes the matching records, tag-jump lines or single fields into a result
file.

The package holds the window program lodestrel and the command-line program
lodestrel-cli, which runs the same search without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# Everything a plain installation has, and the Debian changelog (packaging/).
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/" "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Debian revision of the version: the latest entry of packaging/changelog
# names the same version.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Orvik <lodestrel@orvik.jp>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# IPAGothic and IPAPGothic stand in for the dialog fonts; the help page and
# the view commands are opened with xdg-open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, xdg-utils")
# Qt's own dialogs speak Japanese with Qt's Japanese translation (English without it).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
