# One static library per source folder; every .cpp below it belongs to it, so adding a file
# needs no edit here.
function(vdx_module name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${name} PROPERTIES LINK_INTERFACE_MULTIPLICITY 4)
endfunction()

# One test program per folder below tests/; each is one CTest entry, so a program that builds
# a whole world builds it once for all its cases.
function(vdx_test_folder dir)
  get_filename_component(name ${dir} NAME)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE vdx_testsupport vdx_game GTest::gtest GTest::gtest_main GTest::gmock)
  add_dependencies(test_${name} vdx_content)
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(test_${name} PRIVATE VDX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                             VDX_APP_DIR="${VDX_APP_DIR}/")
  add_test(NAME ${name} COMMAND test_${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT 900 ENVIRONMENT "VDX_TEST=1")
  # Programs that draw into the shared virtual display run alone, so no other window takes
  # the focus or the screen from them.
  if(name MATCHES "_gl$")
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()
