# core: the log, the shared random source, maths and colours, the running platform's code. fmt, nlohmann-json and glm come with it
# to every module.
platform_module(core SOURCES
  Log.cpp
  Math3d.cpp
  Random.cpp
  RuntimePlatform.cpp
)
target_link_libraries(platform_core PUBLIC fmt::fmt nlohmann_json::nlohmann_json glm::glm)
target_compile_definitions(platform_core PUBLIC GLM_FORCE_XYZW_ONLY)
