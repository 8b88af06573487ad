# zor_library(NAME [SHARED] SOURCES ... [PUBLIC targets...] [PRIVATE targets...])
#
# The library of one source folder. Its headers are included by their path from the project's root. A library is SHARED
# only when the host and the plug-in must see the same copy of it.
function(zor_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "SHARED" "" "SOURCES;PUBLIC;PRIVATE")
  if(NOT arg_SOURCES)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${arg_PUBLIC})
    return()
  endif()
  if(arg_SHARED)
    add_library(${name} SHARED ${arg_SOURCES})
  else()
    add_library(${name} STATIC ${arg_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  if(ZOR_BUILD_FUZZERS AND NOT arg_SHARED)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# A test, benchmark or fuzz program, placed in FOLDER of the build tree.
function(zor_development_program name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;LINKS")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LINKS} zor_test_support)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${folder})
endfunction()

# zor_test(NAME [THREADED] SOURCES ... LINKS ...)
#
# One GoogleTest program. A THREADED one runs under ThreadSanitizer as well.
function(zor_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "THREADED" "" "SOURCES;LINKS")
  if(ZOR_SANITIZERS STREQUAL "thread" AND NOT arg_THREADED)
    return()
  endif()
  zor_development_program(${name} tests/bin SOURCES ${arg_SOURCES} LINKS ${arg_LINKS} GTest::gmock_main)
  # Optimising the assertion macros would take longer than running the tests.
  target_compile_options(${name} PRIVATE -O0)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
endfunction()

# zor_benchmark(NAME SOURCES ... LINKS ...)
function(zor_benchmark name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
  zor_development_program(${name} benchmarks/bin SOURCES ${arg_SOURCES} LINKS ${arg_LINKS} benchmark::benchmark_main)
endfunction()

# zor_fuzzer(NAME SOURCES ... LINKS ...)
#
# A libFuzzer program; fuzz/fuzz_target.h says what its sources define.
function(zor_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
  zor_development_program(${name} fuzz/bin SOURCES ${arg_SOURCES} $<TARGET_OBJECTS:zor_fuzz_entry> LINKS ${arg_LINKS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
