# Building blocks for the layers: a library is every source below the folders it names, and a test program is the
# sources of one test folder.

# vexbit_library(NAME DIRS dir... [DEPS lib...] [PRIVATE_DEPS lib...]) makes a static library of the .cpp and .c
# files below the given folders of the project (all of them, subfolders included).
function(vexbit_library name)
  cmake_parse_arguments(L "" "" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(srcs "")
  foreach(dir IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp" "${PROJECT_SOURCE_DIR}/${dir}/*.c")
    list(APPEND srcs ${found})
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_DEPS} PRIVATE vexbit_warnings ${L_PRIVATE_DEPS})
endfunction()

# vexbit_module(NAME [DEPS lib...] [PRIVATE_DEPS lib...]) makes a static library of the calling folder's sources.
function(vexbit_module name)
  file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  vexbit_library(${name} DIRS ${dir} ${ARGN})
endfunction()

# vexbit_tests(NAME LIBS lib...) makes one GoogleTest program of the .cpp files directly in the calling folder;
# subfolders hold programs of their own.
function(vexbit_tests name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock vexbit_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(TARGET vexbit)
    target_compile_definitions(${name} PRIVATE VEXBIT_BINARY="$<TARGET_FILE:vexbit>")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name})
endfunction()
