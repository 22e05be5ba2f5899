find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(Eigen3 REQUIRED NO_MODULE)
pkg_check_modules(libraries REQUIRED IMPORTED_TARGET jsoncpp tinyxml2 oniguruma libutf8proc)

add_library(agent_dependencies INTERFACE)
target_link_libraries(agent_dependencies INTERFACE
  PkgConfig::libraries nlohmann_json::nlohmann_json Eigen3::Eigen Threads::Threads ${CMAKE_DL_LIBS}
  $<$<PLATFORM_ID:Android>:log>)

# The network runs on one background thread of the host's process, whose stack may be small.
target_compile_definitions(agent_dependencies INTERFACE
  EIGEN_DONT_PARALLELIZE EIGEN_STACK_ALLOCATION_LIMIT=16384)
