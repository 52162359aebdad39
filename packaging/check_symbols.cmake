# Run by cpack after it has staged the packages' files: compares the symbols the staged
# shared library exports with the committed symbols file and writes the file the
# library package ships. A symbol removed or changed fails the package build (a new
# one is recorded with this version). Change the soname
# or run scripts/update-symbols on purpose.
file(GLOB_RECURSE libraries "${CPACK_TEMPORARY_DIRECTORY}/qvocx6/*/libqvocx6.so.*")
list(FILTER libraries INCLUDE REGEX "libqvocx6\\.so\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
if(NOT libraries)
  return()  # the library package is not part of this run
endif()
list(GET libraries 0 library)
# cpack goes on after a failed pre-build script; the library package then fails for want
# of its symbols file, so no file of an earlier run may stand in for it.
file(REMOVE ${CPACK_QVOCX6_SYMBOLS_OUT})
get_filename_component(output_dir ${CPACK_QVOCX6_SYMBOLS_OUT} DIRECTORY)
file(MAKE_DIRECTORY ${output_dir})
# dpkg-gensymbols forgives the loss of a symbol first seen in the version being built (it
# was never released), and every symbol of the file carries this version until the next
# release: so the check runs as a later version, where every recorded symbol counts.
set(gensymbols dpkg-gensymbols -p${CPACK_QVOCX6_PACKAGE} -P${CPACK_TEMPORARY_DIRECTORY}/qvocx6
    -e${library} -I${CPACK_QVOCX6_SYMBOLS})
execute_process(
  COMMAND ${gensymbols} -v${CPACK_PACKAGE_VERSION}+check -c1 -O${CPACK_QVOCX6_SYMBOLS_OUT}.check
  RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
file(REMOVE ${CPACK_QVOCX6_SYMBOLS_OUT}.check)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The exported symbols of ${library} differ from ${CPACK_QVOCX6_SYMBOLS}:\n"
                      "${report}\nChange the soname, or run scripts/update-symbols if the change is meant.")
endif()
# The file the package ships: new symbols recorded with this version.
execute_process(
  COMMAND ${gensymbols} -v${CPACK_PACKAGE_VERSION} -c0 -O${CPACK_QVOCX6_SYMBOLS_OUT}
  OUTPUT_QUIET ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
