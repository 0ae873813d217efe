# Shared build rules: every library is the .cpp files of its folders, every
# test program the .cpp files of one folder under tests/.

function(vorna_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wno-missing-field-initializers
    -Wno-restrict)  # GCC 12 reports false positives in std::string at -O3 (bug 105329)
  # A precompiled header that does not fit the compile is an error, not a silent slow parse.
  if(VORNA_PCH)
    target_compile_options(${target} PRIVATE -Winvalid-pch)
  endif()
  if(VORNA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12's optimiser reports false bounds and overflow positives inside the standard library at -O2/-O3.
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
endfunction()

# The headers nearly every file parses (the standard library, JSON, fmt, the engine's core),
# parsed once per build instead of once per file. Test programs add GoogleTest.
set(VORNA_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <cstdio> <deque> <filesystem> <fstream> <functional>
  <map> <memory> <mutex> <optional> <set> <sstream> <string> <string_view> <thread> <unordered_map>
  <utility> <variant> <vector>
  <fmt/format.h> <nlohmann/json.hpp>
  "${CMAKE_SOURCE_DIR}/engine/core/Object.h" "${CMAKE_SOURCE_DIR}/engine/core/Math.h"
  "${CMAKE_SOURCE_DIR}/engine/core/Log.h" "${CMAKE_SOURCE_DIR}/engine/core/GameObject.h"
  "${CMAKE_SOURCE_DIR}/engine/core/Behaviour.h" "${CMAKE_SOURCE_DIR}/engine/routines/Routine.h")
set(VORNA_TEST_PCH_HEADERS <gtest/gtest.h> <gmock/gmock.h>)

# Makes the two targets whose precompiled headers the libraries and the test programs reuse.
# Called once the packages are found; a target reusing one must compile with the same flags.
function(vorna_precompiled_headers)
  if(NOT VORNA_PCH)
    return()
  endif()
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/vorna_pch.cpp" CONTENT "// Carries the precompiled headers.\n")
  add_library(vorna_pch OBJECT "${CMAKE_BINARY_DIR}/vorna_pch.cpp")
  target_include_directories(vorna_pch PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(vorna_pch PRIVATE nlohmann_json::nlohmann_json fmt::fmt Threads::Threads)
  target_compile_definitions(vorna_pch PRIVATE VORNA_ASSETS_DIR="${VORNA_ASSETS_DIR}")
  target_precompile_headers(vorna_pch PRIVATE ${VORNA_PCH_HEADERS})
  vorna_warnings(vorna_pch)
  vorna_sanitize(vorna_pch)
  if(VORNA_BUILD_TESTS)
    add_library(vorna_test_pch OBJECT "${CMAKE_BINARY_DIR}/vorna_pch.cpp")
    target_include_directories(vorna_test_pch PRIVATE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(vorna_test_pch PRIVATE nlohmann_json::nlohmann_json fmt::fmt Threads::Threads
      GTest::gtest GTest::gmock)
    target_compile_definitions(vorna_test_pch PRIVATE VORNA_ASSETS_DIR="${VORNA_ASSETS_DIR}")
    target_precompile_headers(vorna_test_pch PRIVATE ${VORNA_PCH_HEADERS} ${VORNA_TEST_PCH_HEADERS})
    vorna_warnings(vorna_test_pch)
    vorna_sanitize(vorna_test_pch)
  endif()
endfunction()

function(vorna_use_pch target kind)
  if(VORNA_PCH AND TARGET ${kind})
    target_precompile_headers(${target} REUSE_FROM ${kind})
  endif()
endfunction()

function(vorna_sanitize target)
  if(VORNA_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
    # The sanitizers' check records hold millions of pointers: a position-dependent program has
    # them resolved at link time, a third smaller on disk and without the millions of relocations
    # every test process would apply as it starts.
    get_target_property(_type ${target} TYPE)
    if(_type STREQUAL "EXECUTABLE")
      target_link_options(${target} PRIVATE -no-pie)
    endif()
  endif()
endfunction()

# vorna_library(NAME DIRS dir... [EXCLUDE regex] DEPS target...)
function(vorna_library name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(d ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${d}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(sources)
    add_library(${name} ${VORNA_LIB_TYPE} ${sources})
    set_property(GLOBAL APPEND PROPERTY VORNA_LIBRARIES ${name})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_definitions(${name} PUBLIC VORNA_ASSETS_DIR="${VORNA_ASSETS_DIR}")
    vorna_warnings(${name})
    vorna_sanitize(${name})
    vorna_use_pch(${name} vorna_pch)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    target_compile_definitions(${name} INTERFACE VORNA_ASSETS_DIR="${VORNA_ASSETS_DIR}")
  endif()
endfunction()

# vorna_executable(NAME SOURCES ... DEPS ...)
function(vorna_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  vorna_warnings(${name})
  vorna_sanitize(${name})
endfunction()

# vorna_tests(NAME DIR tests/x DEPS ... [ONE_PROCESS suite...]): one GoogleTest program per folder.
# Each case runs in a process of its own, except the cases of a ONE_PROCESS suite, which run
# together in one, so the suite's shared set-up (a large parse) is made once.
function(vorna_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;ONE_PROCESS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${ARG_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vorna_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  vorna_warnings(${name})
  vorna_sanitize(${name})
  vorna_use_pch(${name} vorna_test_pch)
  # The files of a test program compile in batches: their common headers and the inline code
  # they instantiate are compiled once a batch (a file that clashes with its batch mates is
  # listed in VORNA_UNITY_SKIP).
  if(VORNA_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VORNA_UNITY_BATCH})
    # A fixture in a file's anonymous namespace is fine: the file is included by its batch only.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    foreach(_src ${sources})
      file(RELATIVE_PATH _rel "${CMAKE_SOURCE_DIR}" "${_src}")
      if(_rel IN_LIST VORNA_UNITY_SKIP)
        set_source_files_properties(${_src} TARGET_DIRECTORY ${name} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
  set(_filter "*")
  if(ARG_ONE_PROCESS)
    list(TRANSFORM ARG_ONE_PROCESS APPEND ".*" OUTPUT_VARIABLE _suites)
    list(JOIN _suites ":" _suites)
    set(_filter "-${_suites}")
    foreach(_suite ${ARG_ONE_PROCESS})
      add_test(NAME ${_suite}.all COMMAND ${name} --gtest_filter=${_suite}.*
        WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
      set_tests_properties(${_suite}.all PROPERTIES TIMEOUT 300)
    endforeach()
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "${_filter}"
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTIES TIMEOUT 300)
endfunction()

# Adds every subfolder below the current one that has a CMakeLists.txt (only leaf
# folders have one) and matches VORNA_FOLDERS.
function(vorna_add_leaf_folders)
  file(GLOB_RECURSE _lists CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  list(SORT _lists)
  foreach(_l ${_lists})
    get_filename_component(_d "${_l}" DIRECTORY)
    file(RELATIVE_PATH _rel "${CMAKE_SOURCE_DIR}" "${_d}")
    if(_rel MATCHES "${VORNA_FOLDERS}")
      add_subdirectory("${_d}")
    endif()
  endforeach()
endfunction()
