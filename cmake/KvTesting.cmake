# Test helpers.
#
# add_family_test(NAME SOURCES file... [LIBS lib...])
#   One GoogleTest executable per family of tests, registered with CTest
#   test by test (gtest_discover_tests), linked with the test support library.
find_package(GTest REQUIRED)
include(GoogleTest)

function(add_family_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(TARGET kv_test_support)
    target_link_libraries(${name} PRIVATE kv_test_support)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "KV_SOURCE_DIR=${CMAKE_SOURCE_DIR};TZ=UTC"
    DISCOVERY_TIMEOUT 60)
endfunction()
