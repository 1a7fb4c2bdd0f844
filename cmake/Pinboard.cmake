# pb_batched(TARGET SIZE): the target compiles in batches of SIZE files. A file whose file-local
# names clash with a neighbour's is marked SKIP_UNITY_BUILD_INCLUSION in its folder.
function(pb_batched target size)
  if(PINBOARD_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
  endif()
endfunction()

# pb_library(NAME DIR [MORE_DIRS dir...] [DEPS lib...] [INCLUDES dir...]): a
# static library of every .cpp in DIR and MORE_DIRS (not recursive). A folder with no sources yet becomes an
# interface library, so the tree builds while a subsystem is still empty.
function(pb_library name dir)
  cmake_parse_arguments(PB "" "" "MORE_DIRS;DEPS;INCLUDES" ${ARGN})
  set(globs ${dir}/*.cpp)
  foreach(d ${PB_MORE_DIRS})
    list(APPEND globs ${d}/*.cpp)
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${globs})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    pb_batched(${name} 8)
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR})
  # Outside headers: their warnings are not ours.
  target_include_directories(${name} SYSTEM ${scope} ${PB_INCLUDES})
  target_link_libraries(${name} ${scope} ${PB_DEPS})
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt.
macro(pb_add_subfolders)
  file(GLOB _pb_subs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(_pb_sub ${_pb_subs})
    get_filename_component(_pb_dir ${_pb_sub} DIRECTORY)
    add_subdirectory(${_pb_dir})
  endforeach()
endmacro()

# pb_tests(NAME DIR [DEPS lib...]): one GoogleTest binary of every .cpp in DIR,
# registered with CTest test by test. Tests run with the source tree's assets.
function(pb_tests name dir)
  cmake_parse_arguments(PB "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  # Test code is half the build: lightly optimised, with line tables only. The code under test
  # keeps the project's flags.
  pb_batched(${name} 6)
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1 -g1> -Wno-subobject-linkage)
  target_link_libraries(${name} PRIVATE ${PB_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  add_dependencies(${name} assets)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "PINBOARD_ASSETS=${PROJECT_BINARY_DIR}/assets;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
    DISCOVERY_TIMEOUT 60)
endfunction()
