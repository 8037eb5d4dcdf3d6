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

# The thread sanitizer, for the suites that run threads (tarvex_add_gtest ... THREADS, the target
# thread_suites and the test label "threads"): CI builds and runs only those.
if(TARVEX_SANITIZE_THREAD)
  if(TARVEX_SANITIZE OR TARVEX_FUZZ)
    message(FATAL_ERROR "TARVEX_SANITIZE_THREAD goes in a build of its own, without TARVEX_SANITIZE or TARVEX_FUZZ")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  add_compile_definitions(TARVEX_PLAIN_ALLOCATION)
  # - The first report ends the process that made it, so that a race in the exchange worker fails
  #   its job, and with it the test, instead of an exit status that nobody reads; the reports go to
  #   tsan-reports/ in the build folder, since the worker's standard error goes nowhere.
  # - OpenCASCADE and TBB are not instrumented: their threads hand memory to each other through
  #   synchronisation that the sanitizer cannot see. Only the accesses of instrumented code count.
  # - OpenCASCADE turns a signal into an exception by a long jump out of its handler, after which the
  #   sanitizer takes every call for one made inside the handler.
  set(TARVEX_TEST_ENVIRONMENT
    ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1:report_signal_unsafe=0:log_path=${PROJECT_BINARY_DIR}/tsan-reports/report")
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
if(NOT TARVEX_SANITIZE AND NOT TARVEX_SANITIZE_THREAD AND NOT TARVEX_FUZZ)
  add_link_options(
    "$<$<OR:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>,$<STREQUAL:$<TARGET_PROPERTY:TYPE>,MODULE_LIBRARY>>:-Wl,-z,defs>")
endif()

# OpenCASCADE turns segmentation faults into exceptions only when this is defined;
# Debian's CMake files add it for RelWithDebInfo alone.
set(TARVEX_OCC_DEFINITIONS OCC_CONVERT_SIGNALS)

# tarvex_add_gtest(name [THREADS] SOURCES ... LIBS ...): one GoogleTest program registered with
# CTest. THREADS marks a program whose tests run threads of this process or of the programs it
# starts: it is part of thread_suites, and its tests carry the label "threads".
# GoogleTest itself is found by tests/CMakeLists.txt, the only user of this function.
function(tarvex_add_gtest name)
  cmake_parse_arguments(T "THREADS" "" "SOURCES;LIBS" ${ARGN})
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
  set(labels)
  if(T_THREADS)
    add_dependencies(thread_suites ${name})
    set(labels LABELS threads)
  endif()
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 600 ${labels} ${TARVEX_TEST_ENVIRONMENT})
endfunction()
