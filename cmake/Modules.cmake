# Building blocks for the layers. Each folder of a layer is one library with the dependencies it names, so a
# change in one module rebuilds and relinks only what depends on it.

# vexbit_sources(OUT dir...) gathers the .cpp and .c files below the given folders of the project.
function(vexbit_sources out)
  set(all "")
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/${dir}/*.cpp" "${PROJECT_SOURCE_DIR}/${dir}/*.c")
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# vexbit_own_sources(OUT exts...) gathers the calling folder's sources, leaving out subfolders that have a
# CMakeLists.txt of their own: those are libraries or test programs of their own.
function(vexbit_own_sources out)
  set(patterns "")
  foreach(ext IN LISTS ARGN)
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.${ext})
  endforeach()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${patterns})
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list_file IN LISTS lists)
    get_filename_component(sub ${list_file} DIRECTORY)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# vexbit_module(NAME [DEPS lib...] [PRIVATE_DEPS lib...]) makes a static library of the .cpp files in the calling
# folder; with no sources it is an interface library, so a module can be declared before its first file lands.
function(vexbit_module name)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  vexbit_own_sources(srcs cpp c)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE vexbit_warnings ${M_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY VEXBIT_MODULES_${CMAKE_CURRENT_SOURCE_DIR} ${name})
endfunction()

# vexbit_add_subdirs(LIST_VAR) adds every subfolder with a CMakeLists.txt and records the module names it made.
function(vexbit_add_subdirs out)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  set(names "")
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
      get_property(made GLOBAL PROPERTY VEXBIT_MODULES_${CMAKE_CURRENT_SOURCE_DIR}/${child})
      list(APPEND names ${made})
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# vexbit_tests(NAME LIBS lib...) makes one GoogleTest program of the .cpp files in the calling folder.
function(vexbit_tests name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  vexbit_own_sources(srcs cpp)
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
