# Shared compile settings for our own code: warnings as errors, optional sanitizers.
set(ZEZIVOV_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)
# GCC 12 reports false "restrict" overlaps inside std::string at -O3 (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND ZEZIVOV_WARNINGS -Wno-restrict)
endif()
# float-cast-overflow is not part of "undefined" in GCC: it catches an out-of-range date or size
# converted to an integer.
set(ZEZIVOV_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow)

function(zezivov_settings target)
  target_compile_options(${target} PRIVATE ${ZEZIVOV_WARNINGS})
  if(ZEZIVOV_SANITIZE)
    target_compile_options(${target} PRIVATE ${ZEZIVOV_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${ZEZIVOV_SANITIZER_FLAGS})
  endif()
endfunction()

# zezivov_library(name SOURCES ... DEPENDS ...): one library per src folder.
function(zezivov_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  zezivov_settings(${name})
endfunction()

# zezivov_test(name SOURCES ... DEPENDS ...): one GoogleTest executable, registered with ctest.
function(zezivov_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} testsupport GTest::gtest GTest::gtest_main GTest::gmock)
  zezivov_settings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ZEZIVOV_BUILD_DIR=${PROJECT_BINARY_DIR}")
endfunction()
