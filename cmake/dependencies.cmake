find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(Eigen3 REQUIRED NO_MODULE)
pkg_check_modules(libraries REQUIRED IMPORTED_TARGET jsoncpp tinyxml2 oniguruma libutf8proc)

# src/platform/ takes its Android branch (the system log and properties) on Android. Forced on a desk
# build, that branch logs through Debian's port of Android's log library.
option(TAMB_ANDROID_PLATFORM "Compile src/platform/'s Android branch off Android too" OFF)

# Debian's port of Android's log library (android-liblog-dev), which has no pkg-config file. The
# tests of the Android branch need it too.
if(NOT ANDROID AND (TAMB_ANDROID_PLATFORM OR TAMB_TESTS))
  find_path(TAMB_LIBLOG_INCLUDE_DIR android/log.h PATH_SUFFIXES android)
  find_library(TAMB_LIBLOG_LIBRARY log PATH_SUFFIXES android)
  if(NOT TAMB_LIBLOG_INCLUDE_DIR OR NOT TAMB_LIBLOG_LIBRARY)
    message(FATAL_ERROR "Android's log library is missing: install Debian's android-liblog-dev")
  endif()
  add_library(desk_liblog UNKNOWN IMPORTED)
  set_target_properties(desk_liblog PROPERTIES
    IMPORTED_LOCATION ${TAMB_LIBLOG_LIBRARY} INTERFACE_INCLUDE_DIRECTORIES ${TAMB_LIBLOG_INCLUDE_DIR})
endif()

add_library(agent_dependencies INTERFACE)
target_link_libraries(agent_dependencies INTERFACE
  PkgConfig::libraries nlohmann_json::nlohmann_json Eigen3::Eigen Threads::Threads ${CMAKE_DL_LIBS}
  $<$<PLATFORM_ID:Android>:log>)
if(TAMB_ANDROID_PLATFORM AND NOT ANDROID)
  target_link_libraries(agent_dependencies INTERFACE desk_liblog)
endif()
if(TAMB_ANDROID_PLATFORM)
  target_compile_definitions(agent_dependencies INTERFACE TAMB_ANDROID_PLATFORM=1)
endif()

# The network runs on one background thread of the host's process, whose stack may be small.
target_compile_definitions(agent_dependencies INTERFACE
  EIGEN_DONT_PARALLELIZE EIGEN_STACK_ALLOCATION_LIMIT=16384)
