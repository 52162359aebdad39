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
get_filename_component(output_dir ${CPACK_QVOCX6_SYMBOLS_OUT} DIRECTORY)
file(MAKE_DIRECTORY ${output_dir})
execute_process(
  COMMAND dpkg-gensymbols -p${CPACK_QVOCX6_PACKAGE} -v${CPACK_PACKAGE_VERSION} -c1
          -P${CPACK_TEMPORARY_DIRECTORY}/qvocx6 -e${library} -I${CPACK_QVOCX6_SYMBOLS}
          -O${CPACK_QVOCX6_SYMBOLS_OUT}
  RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The exported symbols of ${library} differ from ${CPACK_QVOCX6_SYMBOLS}:\n"
                      "${report}\nChange the soname, or run scripts/update-symbols if the change is meant.")
endif()
