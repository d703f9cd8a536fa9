# Shared helpers of the build.
#
# Every layer is one static library whose sources are all *.cpp files below its folder; a new file needs no
# edit of a CMakeLists.txt. Includes are written from the repository root ("platform/runtime/classes.h").

function(jdx_add_layer target dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPENDS" ${ARGN})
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
  if(ARG_DEPENDS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  endif()
endfunction()

# One GoogleTest executable per area: every *.cpp of tests/<area>. An area marked GUI runs on the window-system
# backend and links the headless test main that starts its application; the others link the plain main and no
# window system.
function(jdx_add_test_area area)
  cmake_parse_arguments(ARG "GUI" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${area}/*.cpp")
  if(NOT sources)
    return()
  endif()
  set(target tests_${area})
  add_executable(${target} ${sources})
  if(ARG_GUI)
    target_link_libraries(${target} PRIVATE test_support_gui ${ARG_DEPENDS} GTest::gtest)
  else()
    target_link_libraries(${target} PRIVATE test_main ${ARG_DEPENDS} GTest::gtest)
  endif()
  gtest_discover_tests(${target}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
