# fry_sources(OUT <dir>...): every .cpp below the folders.
function(fry_sources out)
  set(sources)
  foreach(d ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${d}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# fry_module(NAME DIRS <dir>... [EXCLUDE <dir>...] [DEPS ...]): a static library of every .cpp below DIRS,
# leaving out the folders under EXCLUDE (they are libraries of their own).
function(fry_module name)
  cmake_parse_arguments(M "" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
  fry_sources(sources ${M_DIRS})
  foreach(x ${M_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${x}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# fry_test(NAME DIRS <dir>... [DEPS ...]): one GoogleTest binary of every .cpp in DIRS.
function(fry_test name)
  if(NOT FRY_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "DIRS;DEPS" ${ARGN})
  fry_sources(sources ${T_DIRS})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    FRY_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    FRY_SOURCE_ASSETS="${FRY_SOURCE_ASSETS}"
    FRY_GENERATED_ASSETS="${FRY_GENERATED_ASSETS}"
    FRY_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "FRY_TEST=1")
endfunction()
