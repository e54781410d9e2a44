# Project-wide compiler flags: warnings everywhere, optionally fatal; optional sanitizers.
add_library(rillway_options INTERFACE)
target_compile_options(rillway_options INTERFACE -Wall -Wextra -Wpedantic)
# GCC 12 reports -Wrestrict falsely for "text" + std::string at -O2 and above (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(rillway_options INTERFACE -Wno-restrict)
endif()
if(RILLWAY_WERROR)
  target_compile_options(rillway_options INTERFACE -Werror)
endif()
if(RILLWAY_SANITIZE)
  # GCC's "undefined" leaves out float-cast-overflow (a float or a NaN cast to an integer that cannot
  # hold it): it is named on its own.
  target_compile_options(rillway_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
                                                   -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(rillway_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
if(RILLWAY_FUZZ)
  # The fuzz targets: every library carries libFuzzer's coverage counters and both sanitizers, and any
  # finding stops the run. Only the targets themselves link libFuzzer's main (fuzz/CMakeLists.txt).
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "RILLWAY_FUZZ needs clang (the fuzz preset sets it): libFuzzer is part of clang")
  endif()
  # Clang 14 cannot assemble a coroutine with coverage and the function-type check together ("Cannot
  # represent a difference across sections"): that one check, which GCC does not have either, is left out.
  target_compile_options(rillway_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                   -fno-sanitize=function -fno-sanitize-recover=all
                                                   -fno-omit-frame-pointer)
  target_link_options(rillway_options INTERFACE -fsanitize=address,undefined)
endif()
if(RILLWAY_DEBUG_LOG)
  target_compile_definitions(rillway_options INTERFACE HALCOR_DEBUG_LOG=1)
endif()
