# SPDX-License-Identifier: LGPL-3.0-or-later
# Included by a tests folder: qvocx6_golden_tests(PREFIX) makes every NAME.qvh of the
# folder a test PREFIX_NAME that runs it through qvhost in a scratch folder beside copies
# of the folder's fixtures/; its output must equal NAME.out.
function(qvocx6_golden_tests prefix)
  if(FUZZ)
    return()
  endif()
  file(GLOB _scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.qvh)
  foreach(_script IN LISTS _scripts)
    get_filename_component(_name ${_script} NAME_WE)
    add_test(NAME ${prefix}_${_name}
             COMMAND ${CMAKE_COMMAND} -DQVHOST=$<TARGET_FILE:qvhost> -DSCRIPT=${_script}
                     -DEXPECTED=${CMAKE_CURRENT_SOURCE_DIR}/${_name}.out
                     -DFIXTURES=${CMAKE_CURRENT_SOURCE_DIR}/fixtures
                     -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}/golden_${_name}
                     -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/run_golden.cmake)
    set_tests_properties(${prefix}_${_name} PROPERTIES TIMEOUT 60)
  endforeach()
endfunction()
