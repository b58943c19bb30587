# Shared settings for the project's targets.

function(kestrova_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
  set_target_properties(${target} PROPERTIES AUTOMOC ON UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
endfunction()

# One test executable per test folder; it runs as one CTest test.
function(kestrova_add_test name)
  cmake_parse_arguments(KT "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${KT_SOURCES})
  kestrova_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${KT_LIBS} kestrova_testsupport kestrova_testmain Qt6::Test GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM kestrova_testsupport)
  add_dependencies(${name} kestrova_files)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KESTROVA_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TIMEOUT 900)
endfunction()
