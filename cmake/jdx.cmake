# Shared helpers of the build.
#
# Every layer is one static library whose sources are all *.cpp files below its folder; a new file needs no
# edit of a CMakeLists.txt. Includes are written from the repository root ("platform/runtime/classes.h").

function(jdx_add_layer target dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPENDS;SEPARATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${dir}/${ex}/")
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
  else()
    # A layer without code yet still exists as a target, so that the ones above it can name it.
    add_library(${target} STATIC "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
  jdx_unity_build(${target})
  jdx_precompile(${target})
  # SEPARATE names files (relative to dir) that keep file-scope names of the same spelling as another file of the
  # layer: each is compiled on its own.
  foreach(file IN LISTS ARG_SEPARATE)
    set_source_files_properties("${dir}/${file}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
  if(ARG_DEPENDS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  endif()
endfunction()

# With JDX_UNITY_BUILD the target's sources are compiled in batches of JDX_UNITY_BATCH_SIZE files: each header is
# parsed and each inline function compiled once per batch instead of once per file. Names at file scope (also in
# anonymous namespaces) must therefore differ between the files of one target.
function(jdx_unity_build target)
  if(JDX_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${JDX_UNITY_BATCH_SIZE})
  endif()
endfunction()

# With JDX_PCH a target compiles the headers that nearly all of its files include once, before its sources: the
# standard library's (every target), GoogleTest's (the tests) and Qt's (the backend, platform/qt).
set(JDX_STD_PCH <algorithm> <cmath> <cstdint> <functional> <memory> <string> <string_view> <vector>)
function(jdx_precompile target)
  if(JDX_PCH)
    target_precompile_headers(${target} PRIVATE ${JDX_STD_PCH} ${ARGN})
  endif()
endfunction()

# One GoogleTest executable per area: every *.cpp of tests/<area>. An area marked GUI runs on the window-system
# backend and links the headless test main that starts its application; one marked XSERVER runs it on a private
# X server that its main starts (tests/support/xserver_main.cpp); the others link the plain main and no window
# system. COST is the weight by which a parallel ctest without time records of its own starts the area's
# tests early (the higher, the earlier): areas whose tests run whole windows or processes get one, so that a long
# test does not start last.
function(jdx_add_test_area area)
  cmake_parse_arguments(ARG "GUI;XSERVER" "COST" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${area}/*.cpp")
  if(NOT sources)
    return()
  endif()
  set(target tests_${area})
  add_executable(${target} ${sources})
  jdx_unity_build(${target})
  jdx_precompile(${target} <gtest/gtest.h> <filesystem>)
  if(JDX_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A test's fixture in an anonymous namespace is defined in an included file in a batch; that is no fault.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(ARG_XSERVER)
    target_link_libraries(${target} PRIVATE test_main_xserver ${ARG_DEPENDS} GTest::gtest)
  elseif(ARG_GUI)
    target_link_libraries(${target} PRIVATE test_main_gui ${ARG_DEPENDS} GTest::gtest)
  else()
    target_link_libraries(${target} PRIVATE test_main ${ARG_DEPENDS} GTest::gtest)
  endif()
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  # A sanitizer build lists an executable's tests when ctest runs, not right after linking: the leak checker
  # needs the suppressions that the test command puts into ctest's environment (tests/support/lsan.supp), so a
  # build without them still links.
  set(discovery_mode POST_BUILD)
  if(JDX_SANITIZE)
    set(discovery_mode PRE_TEST)
  endif()
  gtest_discover_tests(${target}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" COST ${ARG_COST}
    DISCOVERY_TIMEOUT 60 DISCOVERY_MODE ${discovery_mode})
endfunction()
