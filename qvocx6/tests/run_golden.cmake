# SPDX-License-Identifier: LGPL-3.0-or-later
# Runs one qvhost golden script in a fresh folder and compares its output with the
# expected file. Set REGENERATE=1 to rewrite the expected file instead: the test then
# says so and fails, so that a run with the variable set never passes as a check.
# -DFIXTURES names the folder of files the scripts load; it is optional.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
# Files the scripts load (hand-made bags and streams) are copied beside them.
if(FIXTURES AND EXISTS ${FIXTURES})
  file(COPY ${FIXTURES}/ DESTINATION ${WORKDIR})
endif()
execute_process(COMMAND ${QVHOST} ${SCRIPT}
                WORKING_DIRECTORY ${WORKDIR}
                OUTPUT_VARIABLE actual
                ERROR_VARIABLE errors
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qvhost exited with ${rc}\n${errors}")
endif()
if(DEFINED ENV{REGENERATE})
  file(WRITE ${EXPECTED} "${actual}")
  message(FATAL_ERROR "regenerated ${EXPECTED} (REGENERATE is set); unset it to test")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${WORKDIR}/actual.out "${actual}")
  execute_process(COMMAND diff -u ${EXPECTED} ${WORKDIR}/actual.out OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n${difference}")
endif()
