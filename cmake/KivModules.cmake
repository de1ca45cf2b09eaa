# Shared compile settings and the helper that turns a folder into a library.

add_library(kiv_options INTERFACE)
target_compile_options(kiv_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
  # Keeps call stacks whole for the console log's stack text.
  -fno-optimize-sibling-calls -fno-omit-frame-pointer)
# SDL.h pulls in every intrinsics header unless told not to; this cuts its compile time.
target_compile_definitions(kiv_options INTERFACE
  SDL_DISABLE_IMMINTRIN_H SDL_DISABLE_MMINTRIN_H SDL_DISABLE_XMMINTRIN_H
  SDL_DISABLE_EMMINTRIN_H SDL_DISABLE_PMMINTRIN_H)
if(KIV_SANITIZE AND KIV_SANITIZE_THREAD)
  message(FATAL_ERROR "KIV_SANITIZE and KIV_SANITIZE_THREAD cannot be combined")
endif()
if(KIV_SANITIZE)
  target_compile_options(kiv_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  target_link_options(kiv_options INTERFACE -fsanitize=address,undefined)
endif()
if(KIV_SANITIZE_THREAD)
  target_compile_options(kiv_options INTERFACE -fsanitize=thread)
  target_link_options(kiv_options INTERFACE -fsanitize=thread)
endif()

# kiv_sources(<var> <folder> <pattern>): every file below the folder matching the pattern
# (e.g. *.cpp), found again whenever a build runs, so new files need no CMake edit.
function(kiv_sources var dir pattern)
  if(NOT dir)
    set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/${pattern})
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# kiv_module(<target> [DIR <folder>] [PUBLIC libs...] [PRIVATE libs...])
# Builds every .cpp below the folder (default: the current one) into a static library.
function(kiv_module target)
  cmake_parse_arguments(ARG "" "DIR" "PUBLIC;PRIVATE" ${ARGN})
  kiv_sources(srcs "${ARG_DIR}" *.cpp)
  kiv_sources(hdrs "${ARG_DIR}" *.h)
  if(NOT srcs)
    # Headers only (or not written yet): nothing to compile.
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE kiv_options ${ARG_PUBLIC})
    return()
  endif()
  add_library(${target} STATIC ${srcs} ${hdrs})
  target_link_libraries(${target} PUBLIC kiv_options ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# kiv_program(<target> <folder> libs...): one executable from every .cpp below the folder
# (default: the current one); nothing when the folder has none.
function(kiv_program target dir)
  kiv_sources(srcs "${dir}" *.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE kiv_options ${ARGN})
endfunction()

# kiv_bench(<target> [DIR <folder>] LIBS libs...): a Google Benchmark program.
function(kiv_bench target)
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  kiv_program(${target} "${ARG_DIR}" ${ARG_LIBS} benchmark::benchmark_main)
endfunction()

# kiv_test(<target> DIR <folder> LIBS libs... [LABEL label])
# One GoogleTest executable from every .cpp below the folder, each test registered with CTest
# (with the label given, so that `ctest -L`/`-LE` can choose them).
function(kiv_test target)
  cmake_parse_arguments(ARG "" "DIR;LABEL" "LIBS" ${ARGN})
  kiv_program(${target} "${ARG_DIR}" ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(NOT TARGET ${target})
    return()
  endif()
  target_compile_definitions(${target} PRIVATE
    KIV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KIV_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  set(ARG_LABEL_PROPERTY)
  if(ARG_LABEL)
    set(ARG_LABEL_PROPERTY LABELS ${ARG_LABEL})
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${target}."
    # One variable only: gtest_discover_tests splits a list value into separate properties.
    # The harness sets the other headless defaults (SDL drivers) itself.
    PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null" ${ARG_LABEL_PROPERTY})
endfunction()

# kiv_include(<target> <dir>): makes <dir> an include root for the target and its users.
function(kiv_include target dir)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${dir})
  else()
    target_include_directories(${target} PUBLIC ${dir})
  endif()
endfunction()
