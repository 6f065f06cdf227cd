# Finds OpenCV's core and imgproc modules as Debian installs them (headers under opencv4, no CMake package) and
# makes the imported target OpenCV::CoreImgproc.
find_path(OpenCVCore_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4)
find_library(OpenCVCore_CORE_LIBRARY opencv_core)
find_library(OpenCVCore_IMGPROC_LIBRARY opencv_imgproc)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(OpenCVCore
  REQUIRED_VARS OpenCVCore_INCLUDE_DIR OpenCVCore_CORE_LIBRARY OpenCVCore_IMGPROC_LIBRARY)

if(OpenCVCore_FOUND AND NOT TARGET OpenCV::CoreImgproc)
  # Global, so targets in other folders can link it once any folder has looked for it.
  add_library(OpenCV::CoreImgproc INTERFACE IMPORTED GLOBAL)
  # A system include keeps OpenCV's own warnings out of the project's warnings-as-errors.
  target_include_directories(OpenCV::CoreImgproc SYSTEM INTERFACE ${OpenCVCore_INCLUDE_DIR})
  target_link_libraries(OpenCV::CoreImgproc INTERFACE ${OpenCVCore_IMGPROC_LIBRARY} ${OpenCVCore_CORE_LIBRARY})
endif()
mark_as_advanced(OpenCVCore_INCLUDE_DIR OpenCVCore_CORE_LIBRARY OpenCVCore_IMGPROC_LIBRARY)
