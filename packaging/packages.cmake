# Debian packages made by `cpack -G DEB` from a configured and built tree: one package
# per install component, dependencies read from the binaries by dpkg-shlibdeps, a
# copyright file and a changelog in each package's documentation folder, and a symbols
# file for the shared library that the package build checks.
if(FUZZ)
  return()
endif()
include(GNUInstallDirs)

set(CPACK_PACKAGE_CONTACT "termlynx and qvOcx6 maintainers <maintainers@users.noreply.c-seed-1cbcbe03.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the termlynx and qvOcx6 developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Qt module and the programs of qvocx6-tools link the project's own shared
# libraries, which no installed package provides yet: dpkg-shlibdeps finds them in the
# build tree's library folder, and the dependencies on their packages are declared as
# component dependencies below. (One folder only: CMake 3.25 passes a list wrongly.)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/lib)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENTS_ALL "")

# The changelog's date and the man pages' date are the release day's.
execute_process(COMMAND date -u -R -d ${PROJECT_RELEASE_DATE}
                OUTPUT_VARIABLE PACKAGE_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

# debian_package(COMPONENT NAME PACKAGE SOURCE SECTION SUMMARY DESCRIPTION
#                [DEPENDS component...] [CONTROL_EXTRA file...])
# The package of one install component; skipped when no install rule names the
# component (a part not built in this configuration). SOURCE names the product
# (termlynx or qvocx6): its copyright file and its changelog go with the package.
function(debian_package)
  cmake_parse_arguments(P "" "COMPONENT;PACKAGE;SOURCE;SECTION;SUMMARY;DESCRIPTION"
                        "DEPENDS;CONTROL_EXTRA" ${ARGN})
  get_cmake_property(installed COMPONENTS)
  if(NOT P_COMPONENT IN_LIST installed)
    return()
  endif()
  string(TOUPPER ${P_COMPONENT} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${P_PACKAGE} PARENT_SCOPE)
  set(CPACK_DEBIAN_${upper}_PACKAGE_SECTION ${P_SECTION} PARENT_SCOPE)
  set(CPACK_DEBIAN_${upper}_PACKAGE_SOURCE ${P_SOURCE} PARENT_SCOPE)
  set(CPACK_DEBIAN_${upper}_DESCRIPTION "${P_SUMMARY}\n${P_DESCRIPTION}" PARENT_SCOPE)
  set(CPACK_COMPONENT_${upper}_DEPENDS ${P_DEPENDS} PARENT_SCOPE)
  if(P_CONTROL_EXTRA)
    set(CPACK_DEBIAN_${upper}_PACKAGE_CONTROL_EXTRA ${P_CONTROL_EXTRA} PARENT_SCOPE)
  endif()
  set(CPACK_COMPONENTS_ALL ${CPACK_COMPONENTS_ALL} ${P_COMPONENT} PARENT_SCOPE)

  set(doc ${CMAKE_CURRENT_BINARY_DIR}/packaging/${P_PACKAGE})
  set(PACKAGE_SOURCE ${P_SOURCE})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in ${doc}/changelog @ONLY)
  execute_process(COMMAND gzip -9nf ${doc}/changelog COMMAND_ERROR_IS_FATAL ANY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/${P_SOURCE}.copyright ${doc}/copyright @ONLY)
  install(FILES ${doc}/copyright ${doc}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${P_PACKAGE} COMPONENT ${P_COMPONENT})
endfunction()

debian_package(COMPONENT termlynx PACKAGE termlynx SOURCE termlynx SECTION web
  SUMMARY "keyword research for site owners"
  DESCRIPTION "termlynx crawls a web site breadth-first into a list of its pages
and extracts, for the pages chosen, the meta keywords, title, H1 and H2
texts, image alt texts and a page-rank figure. It measures the keyword
density of a page, looks up keyword suggestions for every keyword of a
keyword file and exports the results as tab-separated sheets, sectioned
text and a keywords meta tag.

The package holds the desktop program, termlynx-run (the same logic
driven headless from a scenario file) and termlynx-demo with its demo
site and services.")

# What a shared library's package runs: dpkg's ldconfig trigger refreshes the cache;
# the scripts only stand in for the ldconfig calls CPack would write.
set(PACKAGE_LIBRARY_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/debian/shared-library/triggers
    ${PROJECT_SOURCE_DIR}/packaging/debian/shared-library/postinst
    ${PROJECT_SOURCE_DIR}/packaging/debian/shared-library/postrm)

# The symbols file the library package ships, checked against the committed one at
# every package build (packaging/check_symbols.cmake).
set(CPACK_QVOCX6_SYMBOLS ${PROJECT_SOURCE_DIR}/packaging/debian/libqvocx6-1.symbols)
set(CPACK_QVOCX6_SYMBOLS_OUT ${CMAKE_CURRENT_BINARY_DIR}/packaging/libqvocx6-1-control/symbols)
set(CPACK_QVOCX6_PACKAGE libqvocx6-1)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/check_symbols.cmake)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
debian_package(COMPONENT qvocx6 PACKAGE libqvocx6-1 SOURCE qvocx6 SECTION libs
  SUMMARY "qvOcx6 components - shared library"
  DESCRIPTION "qvOcx6 is a library of three components for host applications: an elastic
container (alignment to its parent, child layout in several modes, a grid,
splitters), an index tab (a tab strip in every style and position, with pages)
and a line scanner (lines, fields and an expression evaluator).

This package holds the shared library."
  # The library cache is refreshed through dpkg's ldconfig trigger; the scripts only
  # stand in for the ldconfig calls CPack would write.
  CONTROL_EXTRA ${CPACK_QVOCX6_SYMBOLS_OUT}
                ${PACKAGE_LIBRARY_SCRIPTS})
debian_package(COMPONENT qvocx6-dev PACKAGE libqvocx6-dev SOURCE qvocx6 SECTION libdevel
  SUMMARY "qvOcx6 components - development files"
  DESCRIPTION "qvOcx6 is a library of three components for host applications: an elastic
container, an index tab and a line scanner.

This package holds the headers, the CMake package (find_package(qvocx6)) and
the pkg-config module (qvocx6) to build hosts against the library."
  DEPENDS qvocx6)
debian_package(COMPONENT qvocx6-tools PACKAGE qvocx6-tools SOURCE qvocx6 SECTION devel
  SUMMARY "qvOcx6 components - headless host and gallery"
  DESCRIPTION "qvOcx6 is a library of three components for host applications: an elastic
container, an index tab and a line scanner.

This package holds qvhost, which runs host scripts against the components
without a window system, and qvocx6-gallery, which shows each component on Qt
forms."
  DEPENDS qvocx6 qvocx6-qt)
# The Qt module's packages: its runtime library (named for its soname), its
# development files and its Qt Designer plugin. Each is made once its install
# component exists.
debian_package(COMPONENT qvocx6-qt PACKAGE libqvocx6-qt1 SOURCE qvocx6 SECTION libs
  SUMMARY "qvOcx6 components - Qt module"
  DESCRIPTION "qvOcx6 is a library of three components for host applications: an elastic
container, an index tab and a line scanner.

This package holds the Qt module, which puts the components on Qt widgets."
  DEPENDS qvocx6
  CONTROL_EXTRA ${PACKAGE_LIBRARY_SCRIPTS})
debian_package(COMPONENT qvocx6-qt-dev PACKAGE libqvocx6-qt-dev SOURCE qvocx6 SECTION libdevel
  SUMMARY "qvOcx6 components - Qt module development files"
  DESCRIPTION "qvOcx6 is a library of three components for host applications: an elastic
container, an index tab and a line scanner.

This package holds the Qt module's headers, CMake and pkg-config files."
  DEPENDS qvocx6-qt qvocx6-dev)
debian_package(COMPONENT qvocx6-qt-designer PACKAGE libqvocx6-qt-designer SOURCE qvocx6
  SECTION libdevel
  SUMMARY "qvOcx6 components - Qt Designer plugin"
  DESCRIPTION "qvOcx6 is a library of three components for host applications: an elastic
container, an index tab and a line scanner.

This package holds the Qt Designer plugin that puts the components on forms."
  DEPENDS qvocx6-qt)

include(CPack)
