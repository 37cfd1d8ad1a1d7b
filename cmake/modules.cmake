# One static library per source folder; every .cpp below it belongs to it, so adding a file
# needs no edit here.
function(vdx_module name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${name} PROPERTIES LINK_INTERFACE_MULTIPLICITY 4)
endfunction()

# One test program per folder below tests/; one CTest entry each, or several shares of its cases
# for a long one (VDX_TEST_SHARDS_<folder>), each building the worlds its own cases need once.
# VDX_TEST_COST_<folder> is the seconds an entry of it takes, roughly.
function(vdx_test_folder dir)
  get_filename_component(name ${dir} NAME)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE vdx_testsupport vdx_game GTest::gtest GTest::gtest_main GTest::gmock)
  add_dependencies(test_${name} vdx_content)
  # Without a compiler cache (as on CI) a program's sources share one parse of GoogleTest's
  # header, the most of a small test source's build; ccache would not keep sources built on a
  # precompiled header.
  if(NOT CMAKE_CXX_COMPILER_LAUNCHER)
    target_precompile_headers(test_${name} PRIVATE <gtest/gtest.h>)
  endif()
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(test_${name} PRIVATE VDX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                             VDX_APP_DIR="${VDX_APP_DIR}/")
  # Programs that draw get a virtual display each (when there is a display at all), so they
  # run beside each other and beside the rest without covering each other's windows.
  set(cmd $<TARGET_FILE:test_${name}> --gtest_brief=1)
  if(name MATCHES "_gl$")
    set(cmd ${PROJECT_SOURCE_DIR}/tests/support/own_display.sh ${cmd})
  endif()
  # A long program runs as several CTest entries, each a share of its cases (GoogleTest's own
  # sharding), so that the longest entry, which bounds the suite, is short.
  set(shards 1)
  if(VDX_TEST_SHARDS_${name})
    set(shards ${VDX_TEST_SHARDS_${name}})
  endif()
  # A parallel run starts the entries of the highest cost first (until CTest has timed them
  # itself), so the long ones do not come last.
  set(cost 0)
  if(VDX_TEST_COST_${name})
    set(cost ${VDX_TEST_COST_${name}})
  endif()
  if(shards EQUAL 1)
    add_test(NAME ${name} COMMAND ${cmd})
    set_tests_properties(${name} PROPERTIES TIMEOUT 900 COST ${cost} ENVIRONMENT "VDX_TEST=1")
    return()
  endif()
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    add_test(NAME ${name}_${i} COMMAND ${cmd})
    set_tests_properties(${name}_${i} PROPERTIES TIMEOUT 900 COST ${cost} ENVIRONMENT
                         "VDX_TEST=1;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
  endforeach()
endfunction()
