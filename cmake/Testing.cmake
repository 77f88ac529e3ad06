# mdfe_add_test(<name> SOURCES ... LIBS ...): a GoogleTest executable registered with CTest.
# Tests run with the source tree's test data folder in MDFE_SOURCE_DIR.
function(mdfe_add_test name)
  if(NOT MDFE_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main mdfe_warnings)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # One variable only: a list value would be split again on its way to the
  # discovered tests, and the properties after it (LABELS) lost with it.
  set(props TIMEOUT ${T_TIMEOUT} ENVIRONMENT "MDFE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()
