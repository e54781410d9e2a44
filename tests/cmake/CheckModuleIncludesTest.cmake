# The include check of platform modules over module folders of its own: each case writes one file
# into a module "render" that may use "core" and "scene" (and not "ui"), then expects the check to
# pass, or to fail naming the file, the line and the include.
#   cmake -DCHECKER=<cmake/CheckModuleIncludes.cmake> -DWORK=<a scratch folder> -P CheckModuleIncludesTest.cmake
cmake_minimum_required(VERSION 3.25)

set(failures 0)
function(expect name file content expected)
  set(root "${WORK}/${name}")
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/render/${file}" "${content}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DMODULE=render -DFOLDER=${root}/render -DALLOWED=render,core,scene
            -DMODULES=core,scene,render,ui -DROOT=${root} -P ${CHECKER}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "passes")
    set(ok FALSE)
    if(result EQUAL 0)
      set(ok TRUE)
    endif()
  else()
    string(FIND "${output}" "${expected}" at)
    set(ok FALSE)
    if(NOT result EQUAL 0 AND at GREATER_EQUAL 0)
      set(ok TRUE)
    endif()
  endif()
  if(NOT ok)
    message(NOTICE "FAILED ${name}: expected ${expected}; the check gave ${result}:\n${output}")
    math(EXPR count "${failures} + 1")
    set(failures ${count} PARENT_SCOPE)
  else()
    message(NOTICE "ok ${name}")
  endif()
endfunction()

expect("own headers and the modules below" "Renderer.cpp"
       "#include \"render/Renderer.h\"\n\n#include \"core/Log.h\"\n#include \"scene/Runtime.h\"\n" passes)
expect("third-party headers" "Renderer.cpp" "#include <SDL.h>\n#include <glm/vec3.hpp>\n#include <vector>\n" passes)
expect("an include commented out" "Renderer.cpp" "// #include \"ui/Screen.h\"\n/* see ui/Screen.h */\n" passes)
expect("a module above, quoted" "Renderer.cpp"
       "#include \"render/Renderer.h\"\n\n#include \"ui/Screen.h\"\n"
       "render/Renderer.cpp:3: error: includes \"ui/Screen.h\", but platform/ui is not below render")
expect("a module above on the first line of a header" "Overlay.h" "#include \"ui/Screen.h\"\n"
       "render/Overlay.h:1: error: includes \"ui/Screen.h\"")
expect("a module above in angle brackets, spaced out" "Renderer.cpp" "int a;\n  #  include <ui/Screen.h>\n"
       "render/Renderer.cpp:2: error: includes <ui/Screen.h>, but platform/ui is not below render")
expect("a layer above the platform" "Renderer.cpp" "#include \"framework/events/Messenger.h\"\n"
       "includes \"framework/events/Messenger.h\", but framework/ is no module of platform/")
expect("a header without its module's folder" "Renderer.cpp" "#include \"Screen.h\"\n"
       "a header of platform/ is named with its module's folder")
expect("what the module may use is named" "Renderer.cpp" "#include \"ui/Screen.h\"\n"
       "platform/render may include its own headers and those of core, scene")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the include check failed")
endif()
