# Finds every system package the build needs and stops the configure step with
# the Debian package to install when one is missing.

function(lodestrel_require found what package)
  if(NOT ${found})
    message(FATAL_ERROR "${what} was not found. Install the Debian package '${package}' "
                        "(or run scripts/install-deps).")
  endif()
endfunction()

find_package(Qt6 QUIET COMPONENTS Core Gui Widgets DBus Test)
lodestrel_require(Qt6_FOUND "Qt 6 (Core, Gui, Widgets, DBus, Test)" qt6-base-dev)
find_package(Qt6Svg QUIET)
lodestrel_require(Qt6Svg_FOUND "Qt 6 SVG (for rendering the icons)" qt6-svg-dev)

find_program(SCDOC scdoc)
lodestrel_require(SCDOC "scdoc (for the man pages)" scdoc)

find_package(SQLite3 QUIET)
lodestrel_require(SQLite3_FOUND "SQLite 3" libsqlite3-dev)

find_package(X11 QUIET)
lodestrel_require(X11_FOUND "Xlib" libx11-dev)
lodestrel_require(X11_Xext_FOUND "the X11 extension library (DPMS)" libxext-dev)
lodestrel_require(X11_Xss_FOUND "the X11 screen saver extension library" libxss-dev)

find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(LIBELF QUIET IMPORTED_TARGET libelf)
endif()
lodestrel_require(LIBELF_FOUND "libelf (reads the version block back from the program file)" libelf-dev)

find_package(Iconv QUIET)
lodestrel_require(Iconv_FOUND "iconv" libc6-dev)

# Vectorscan: the multi-pattern search over a source's records.
find_package(PkgConfig QUIET)
lodestrel_require(PkgConfig_FOUND "pkg-config" pkg-config)
pkg_check_modules(Vectorscan QUIET IMPORTED_TARGET libhs)
lodestrel_require(Vectorscan_FOUND "Vectorscan (libhs)" libvectorscan-dev)

if(LODESTREL_TESTS)
  find_package(GTest QUIET)
  lodestrel_require(GTest_FOUND "GoogleTest" libgtest-dev)
  find_package(Python3 QUIET COMPONENTS Interpreter)
  lodestrel_require(Python3_Interpreter_FOUND "Python 3 (for the generator checks)" python3)
endif()

if(LODESTREL_BENCH)
  find_package(benchmark QUIET)
  lodestrel_require(benchmark_FOUND "Google Benchmark" libbenchmark-dev)
endif()
