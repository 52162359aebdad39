# cmake -DPAGE=file.1 -P check_man_page.cmake
# Fails when groff warns about the page (all warnings on) or lexgrog cannot read its
# NAME section, which man and whatis need.
execute_process(COMMAND groff -ww -man -z -Tutf8 ${PAGE}
                RESULT_VARIABLE status ERROR_VARIABLE warnings OUTPUT_QUIET)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff on ${PAGE} (status ${status}):\n${warnings}")
endif()
execute_process(COMMAND lexgrog ${PAGE} RESULT_VARIABLE status OUTPUT_VARIABLE summary
                ERROR_VARIABLE problems)
if(NOT status EQUAL 0 OR NOT problems STREQUAL "")
  message(FATAL_ERROR "lexgrog on ${PAGE} (status ${status}):\n${summary}${problems}")
endif()
message(STATUS "${summary}")
