# Shared settings for the project's targets.

function(kestrova_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
  set_target_properties(${target} PROPERTIES AUTOMOC ON UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
endfunction()

# One test executable per test folder. It runs as one CTest test, or, given SHARDS n, as n tests
# that each run every n-th case of it (GoogleTest's sharding), so that CTest spreads a long program
# over the cores. COST (seconds a run takes, roughly) lets CTest start the long ones first where it
# has no times of its own yet, as on a fresh clone. The names of its CTest tests are kept in the global property KESTROVA_TESTS_<name>.
function(kestrova_add_test name)
  cmake_parse_arguments(KT "" "SHARDS;COST" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${KT_SOURCES})
  kestrova_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${KT_LIBS} kestrova_testsupport kestrova_testmain Qt6::Test GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM kestrova_testsupport)
  add_dependencies(${name} kestrova_files)
  set(environment "QT_QPA_PLATFORM=offscreen;KESTROVA_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(NOT KT_SHARDS OR KT_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 900)
    if(KT_COST)
      set_tests_properties(${name} PROPERTIES COST ${KT_COST})
    endif()
    set_property(GLOBAL PROPERTY KESTROVA_TESTS_${name} ${name})
    return()
  endif()
  set(tests "")
  math(EXPR last "${KT_SHARDS} - 1")
  foreach(i RANGE ${last})
    math(EXPR n "${i} + 1")
    set(test "${name}_${n}of${KT_SHARDS}")
    add_test(NAME ${test} COMMAND ${name})
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${KT_SHARDS};GTEST_SHARD_INDEX=${i}"
      TIMEOUT 900)
    if(KT_COST)
      set_tests_properties(${test} PROPERTIES COST ${KT_COST})
    endif()
    list(APPEND tests ${test})
  endforeach()
  set_property(GLOBAL PROPERTY KESTROVA_TESTS_${name} ${tests})
endfunction()

# The CTest tests of a test executable: its own name, or its shards.
function(kestrova_tests_of name out)
  get_property(tests GLOBAL PROPERTY KESTROVA_TESTS_${name})
  set(${out} ${tests} PARENT_SCOPE)
endfunction()
