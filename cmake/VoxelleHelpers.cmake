# voxelle_test(NAME SOURCES... LIBS ...): one GoogleTest executable registered with CTest.
function(voxelle_test name)
  cmake_parse_arguments(VT "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${VT_SOURCES})
  target_link_libraries(${name} PRIVATE ${VT_LIBS} voxelle_test_support GTest::gtest GTest::gtest_main GTest::gmock voxelle_warnings)
  target_compile_definitions(${name} PRIVATE
    VOXELLE_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests"
    VOXELLE_GAME_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# voxelle_bench(NAME SOURCES... LIBS ...): one Google Benchmark executable (not run by CTest).
function(voxelle_bench name)
  cmake_parse_arguments(VB "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${VB_SOURCES})
  target_link_libraries(${name} PRIVATE ${VB_LIBS} benchmark::benchmark benchmark::benchmark_main voxelle_warnings)
endfunction()

# Adds every immediate sub-folder of the current folder that has a CMakeLists.txt,
# so subsystems can be added without touching their parent.
macro(voxelle_add_subfolders)
  file(GLOB _children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_child IN LISTS _children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()
