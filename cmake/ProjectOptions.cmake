# Warnings and sanitizers shared by every target of the project.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wno-unused-parameter)
# A warning fails the build, so none can creep in unnoticed.
option(TARVEX_WERROR "Treat compiler warnings as errors" ON)
if(TARVEX_WERROR)
  target_compile_options(project_warnings INTERFACE -Werror)
endif()

if(TARVEX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Pooled and pre-mapped memory would hide uses after free and overruns from the sanitizer.
  add_compile_definitions(TARVEX_PLAIN_ALLOCATION)
  # Every test, and the programs it starts, runs with this; the suppressions name only what
  # OpenCASCADE keeps for itself.
  set(TARVEX_TEST_ENVIRONMENT
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan-suppressions.txt:print_suppressions=0")
endif()

# The fuzz targets: every library with coverage for libFuzzer and both sanitizers, so that a fault
# a mutated input reaches ends the run with its input.
if(TARVEX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TARVEX_FUZZ needs Clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(TARVEX_PLAIN_ALLOCATION)
endif()

# Every library names all it needs: a symbol that none of its dependencies provides fails its own
# link, not that of a program using it. The sanitizer builds leave this out, since their run-time
# comes with the program; the plug-in opts out (plugin/CMakeLists.txt).
if(NOT TARVEX_SANITIZE AND NOT TARVEX_FUZZ)
  add_link_options(
    "$<$<OR:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>,$<STREQUAL:$<TARGET_PROPERTY:TYPE>,MODULE_LIBRARY>>:-Wl,-z,defs>")
endif()

# OpenCASCADE turns segmentation faults into exceptions only when this is defined;
# Debian's CMake files add it for RelWithDebInfo alone.
set(TARVEX_OCC_DEFINITIONS OCC_CONVERT_SIGNALS)

# tarvex_add_gtest(name SOURCES ... LIBS ...): one GoogleTest program registered with CTest.
# GoogleTest itself is found by tests/CMakeLists.txt, the only user of this function.
function(tarvex_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main project_warnings)
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  target_compile_definitions(${name} PRIVATE
    TARVEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TARVEX_BINARY_DIR="${PROJECT_BINARY_DIR}"
    TARVEX_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
    OCCT_DATA_DIR="/usr/share/opencascade/data")
  include(GoogleTest)
  # Cases of parameterised suites are named by their name generators, never by the bytes of
  # their parameters.
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600 ${TARVEX_TEST_ENVIRONMENT})
endfunction()
