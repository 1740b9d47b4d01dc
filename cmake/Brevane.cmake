# Shared build settings and the three target helpers every folder uses.

add_library(brevane_options INTERFACE)
target_compile_options(brevane_options INTERFACE -Wall -Wextra -Wpedantic -Werror)
# gcc 12 reports false -Wrestrict overlaps inside std::string's operator+ once it inlines at -O3
# (a known compiler fault); the warning stays visible, it only no longer fails the build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(brevane_options INTERFACE -Wno-error=restrict)
endif()
target_include_directories(brevane_options INTERFACE ${PROJECT_SOURCE_DIR})
if(BREVANE_SANITIZE)
  target_compile_options(brevane_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(brevane_options INTERFACE -fsanitize=address,undefined)
endif()
if(BREVANE_TSAN)
  target_compile_options(brevane_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(brevane_options INTERFACE -fsanitize=thread)
endif()
if(BREVANE_FUZZ)
  # Instrument every library for coverage; the fuzz executables add the libFuzzer driver.
  target_compile_options(brevane_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined)
  target_link_options(brevane_options INTERFACE -fsanitize=address,undefined)
endif()

# Without SOURCES, a target takes every .cpp of the calling folder.
macro(brevane_default_sources var)
  if(NOT ${var})
    file(GLOB ${var} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
endmacro()

# brevane_library(<target> [DEPS targets...] [PRIVATE_DEPS targets...] [SOURCES files...])
# Without SOURCES, every .cpp of the calling folder is compiled.
function(brevane_library name)
  cmake_parse_arguments(A "" "" "DEPS;PRIVATE_DEPS;SOURCES" ${ARGN})
  brevane_default_sources(A_SOURCES)
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC brevane_options ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
endfunction()

# brevane_test(<target> SOURCES files... DEPS targets...)
# One GoogleTest binary per tested folder; cases are discovered when the tests run. Saves of a
# test that sets no data folder of its own go to the build tree, never to the user's.
function(brevane_test name)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES" ${ARGN})
  brevane_default_sources(A_SOURCES)
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE brevane_options ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT
    "BREVANE_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content;BREVANE_DATA_DIR=${PROJECT_BINARY_DIR}/test-data;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# brevane_bench(<target> SOURCES files... DEPS targets...)
function(brevane_bench name)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE brevane_options ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
  # Every benchmark program lands in bin/bench, so CI can run them all.
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin/bench)
  set_property(GLOBAL APPEND PROPERTY BREVANE_BENCHMARKS ${name})
endfunction()

# brevane_fuzz(<target> SOURCES files... DEPS targets...) - libFuzzer, clang only.
# Every fuzz target joins the aggregate target `fuzzers`.
function(brevane_fuzz name)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES" ${ARGN})
  if(NOT TARGET fuzzers)
    add_custom_target(fuzzers)
  endif()
  add_executable(${name} ${A_SOURCES})
  add_dependencies(fuzzers ${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE brevane_options ${A_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin/fuzz)
  set_property(GLOBAL APPEND PROPERTY BREVANE_FUZZERS ${name})
endfunction()
