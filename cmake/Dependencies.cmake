# Third-party libraries, all from Debian 12 packages (scripts/install-deps installs them).
find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(glm REQUIRED)
find_package(SDL2 REQUIRED)
find_package(cereal REQUIRED)
# mp3 decoding (the demo songs' check), web requests, and the HTTP server of the tests and of the
# song server.
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
find_package(CURL REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
if(RILLWAY_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(RILLWAY_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
