# Shared build helpers for both products.

find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

# Adds every immediate subfolder of the current source folder that holds a
# CMakeLists.txt, in name order, so components can be added without editing
# their parent.
function(add_existing_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# add_gtest(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# A GoogleTest executable registered with CTest. Not built in fuzzing builds.
function(add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(FUZZ)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# add_fuzzer(NAME SOURCES a.cpp LIBS lib1)
# A libFuzzer target, built only when FUZZ is on.
function(add_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT FUZZ)
    return()
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# add_man_page(PROGRAM COMPONENT COMP DESCRIPTION "one line")
# PROGRAM.1 made with help2man from the program's own --help and --version at build
# time, installed compressed to share/man/man1 in COMP, and a test that groff and
# lexgrog read it without a warning. Not made in fuzzing builds.
function(add_man_page program)
  cmake_parse_arguments(M "" "COMPONENT;DESCRIPTION" "" ${ARGN})
  if(FUZZ)
    return()
  endif()
  include(GNUInstallDirs)
  find_program(HELP2MAN help2man REQUIRED)
  find_program(GZIP gzip REQUIRED)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${program}.1)
  # Dated with the release day, not the build's, so that every build writes the same page.
  execute_process(COMMAND date -u -d ${PROJECT_RELEASE_DATE} +%s
                  OUTPUT_VARIABLE release_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  add_custom_command(OUTPUT ${page} ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${release_epoch} ${HELP2MAN} --no-info --section=1 --name=${M_DESCRIPTION} --output=${page}
            $<TARGET_FILE:${program}>
    COMMAND ${GZIP} -9nfk ${page}
    DEPENDS ${program}
    COMMENT "Writing the man page of ${program}" VERBATIM)
  add_custom_target(${program}-man ALL DEPENDS ${page} ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${M_COMPONENT})
  add_test(NAME ${program}_man_page
           COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -P ${PROJECT_SOURCE_DIR}/cmake/check_man_page.cmake)
endfunction()
