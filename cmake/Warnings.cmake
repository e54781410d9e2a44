# Project-wide compiler flags: warnings everywhere, optionally fatal; optional sanitizers.
add_library(rillway_options INTERFACE)
target_compile_options(rillway_options INTERFACE -Wall -Wextra -Wpedantic)
if(RILLWAY_WERROR)
  target_compile_options(rillway_options INTERFACE -Werror)
endif()
if(RILLWAY_SANITIZE)
  target_compile_options(rillway_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(rillway_options INTERFACE -fsanitize=address,undefined)
endif()
if(RILLWAY_DEBUG_LOG)
  target_compile_definitions(rillway_options INTERFACE HALCOR_DEBUG_LOG=1)
endif()
