# Checks that the files of one platform module include, of the whole tree, only headers of their own
# module and of the modules it may use. A quoted include must name such a module's folder
# ("scene/Runtime.h"); an include in angle brackets may name any third-party header, but no platform
# module outside the allowed ones. Every wrong include is listed with its file and line, then the
# check fails.
#
#   cmake -DMODULE=render -DFOLDER=<platform/render> -DALLOWED=render,core,scene,assets
#         -DMODULES=core,scene,... [-DROOT=<where paths are shown from>] -P CheckModuleIncludes.cmake
cmake_minimum_required(VERSION 3.25)
foreach(required MODULE FOLDER ALLOWED MODULES)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "CheckModuleIncludes.cmake needs -D${required}=...")
  endif()
endforeach()
string(REPLACE "," ";" allowed "${ALLOWED}")
string(REPLACE "," ";" modules "${MODULES}")
list(REMOVE_ITEM allowed "${MODULE}")
list(JOIN allowed ", " usesText)
if(NOT usesText)
  set(usesText "no other module")
endif()

file(GLOB_RECURSE files "${FOLDER}/*.h" "${FOLDER}/*.hpp" "${FOLDER}/*.cpp")
list(SORT files)
set(faults "")
foreach(file IN LISTS files)
  file(READ "${file}" text)
  # Lines that open with #include; the newline before each keeps the line count.
  string(REGEX MATCHALL "(^|\n)[ \t]*#[ \t]*include[ \t]*[<\"][^>\"\n]*[>\"]" includes "${text}")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^\n?[ \t]*#[ \t]*include[ \t]*" "" written "${include}")
    string(SUBSTRING "${written}" 0 1 bracket)
    string(REGEX REPLACE "^[<\"]([^>\"]*)[>\"]$" "\\1" path "${written}")
    string(REGEX REPLACE "/.*$" "" first "${path}")
    set(wrong FALSE)
    if(NOT first STREQUAL MODULE AND NOT first IN_LIST allowed)
      if(bracket STREQUAL "\"" OR first IN_LIST modules)
        set(wrong TRUE)
      endif()
    endif()
    if(wrong)
      # Its line: the lines ended before its first appearance, and the one its leading newline ends.
      string(FIND "${text}" "${include}" at)
      string(SUBSTRING "${text}" 0 ${at} before)
      string(REGEX MATCHALL "\n" newlines "${before}")
      list(LENGTH newlines line)
      if(include MATCHES "^\n")
        math(EXPR line "${line} + 2")
      else()
        math(EXPR line "${line} + 1")
      endif()
      set(shown "${file}")
      if(DEFINED ROOT)
        file(RELATIVE_PATH shown "${ROOT}" "${file}")
      endif()
      if(first IN_LIST modules)
        set(why "platform/${first} is not below ${MODULE}")
      elseif(path MATCHES "/")
        set(why "${first}/ is no module of platform/")
      else()
        set(why "a header of platform/ is named with its module's folder")
      endif()
      string(APPEND faults "${shown}:${line}: error: includes ${written}, but ${why}\n")
    endif()
  endforeach()
endforeach()

if(faults)
  # The faults as they stand, one a line; CMake would wrap them inside an error message.
  message(NOTICE "${faults}platform/${MODULE} may include its own headers and those of ${usesText}: "
                 "a module includes only the modules below it (platform/CMakeLists.txt).")
  message(FATAL_ERROR "platform/${MODULE} includes what it may not use")
endif()
