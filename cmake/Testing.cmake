# mdfe_add_test(<name> [QT] SOURCES ... LIBS ... [LABELS ...] [TIMEOUT seconds]): a
# GoogleTest executable registered with CTest; QT for a test of Qt widgets or
# painting, compiled over the header that holds Qt too. Tests run with the source
# tree's test data folder in MDFE_SOURCE_DIR.
#
# Each test case is a CTest test of its own (ctest -R picks cases by name),
# unless MDFE_TEST_PER_PROGRAM is on: then each program is one CTest test
# that runs all its cases in one process. That is how CI runs the suites:
# what a program sets up once (keys and certificates made with openssl, a
# peer's output) is then made once, not once per case.
option(MDFE_TEST_PER_PROGRAM "Register each test program as one CTest test" OFF)

# Test programs are compiled without optimization, in every build type, over
# one precompiled GoogleTest header: they make up most of the tree and build in
# about half the time, while the code they test keeps the flags of its build.
# All are compiled as position-independent code (-fPIC), as Qt asks of what
# links it, so that the one header serves the tests with and without Qt.
if(MDFE_BUILD_TESTS)
  # An executable (never run), so that the header is built with the flags of the test executables.
  add_executable(mdfe_test_pch ${CMAKE_CURRENT_LIST_DIR}/test_pch.cpp)
  target_link_libraries(mdfe_test_pch PRIVATE GTest::gtest GTest::gtest_main mdfe_warnings)
  target_compile_options(mdfe_test_pch PRIVATE -O0 -fPIC)
  target_precompile_headers(mdfe_test_pch PRIVATE <gtest/gtest.h>)
  # Tests of windows, dialogs and painted pages (mdfe_add_test(... QT)) take
  # a second header that holds Qt Widgets too: Qt's headers are most of what
  # each of them compiles.
  if(MDFE_BUILD_UI)
    find_package(Qt6 REQUIRED COMPONENTS Widgets)
    add_executable(mdfe_test_qt_pch ${CMAKE_CURRENT_LIST_DIR}/test_pch.cpp)
    target_link_libraries(mdfe_test_qt_pch PRIVATE GTest::gtest GTest::gtest_main Qt6::Widgets mdfe_warnings)
    target_compile_options(mdfe_test_qt_pch PRIVATE -O0 -fPIC)
    target_precompile_headers(mdfe_test_qt_pch PRIVATE <gtest/gtest.h> <QtWidgets/QtWidgets>)
  endif()
endif()

function(mdfe_add_test name)
  if(NOT MDFE_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "QT" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main mdfe_warnings)
  target_compile_options(${name} PRIVATE -O0 -fPIC)
  if(T_QT)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    target_precompile_headers(${name} REUSE_FROM mdfe_test_qt_pch)
  else()
    target_precompile_headers(${name} REUSE_FROM mdfe_test_pch)
  endif()
  set(environment "MDFE_SOURCE_DIR=${PROJECT_SOURCE_DIR};MDFE_BINARY_DIR=${PROJECT_BINARY_DIR}")
  if(MDFE_TEST_PER_PROGRAM)
    if(NOT T_TIMEOUT)
      set(T_TIMEOUT 1800)
    endif()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${environment}")
    if(T_LABELS)
      set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
    endif()
    return()
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # One variable only: a list value would be split again on its way to the
  # discovered tests, and the properties after it (LABELS) lost with it.
  set(props TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${environment}")
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# mdfe_test_code([QT] <target>...): a library of test code (helpers, shared
# suites) compiled as the test programs are: without optimization,
# position-independent, over the GoogleTest header (with Qt for QT).
function(mdfe_test_code)
  cmake_parse_arguments(T "QT" "" "" ${ARGN})
  foreach(target IN LISTS T_UNPARSED_ARGUMENTS)
    target_compile_options(${target} PRIVATE -O0 -fPIC)
    target_link_libraries(${target} PRIVATE GTest::gtest)  # the header's macros, as it was built with them
    if(T_QT)
      target_link_libraries(${target} PRIVATE Qt6::Widgets)
      target_precompile_headers(${target} REUSE_FROM mdfe_test_qt_pch)
    else()
      target_precompile_headers(${target} REUSE_FROM mdfe_test_pch)
    endif()
  endforeach()
endfunction()
