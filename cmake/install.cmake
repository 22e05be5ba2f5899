# What `cmake --install` puts under the prefix: the public header, the shared library with its
# soname, a CMake package and a pkg-config file. Nothing else is installed: the library links its
# dependencies privately, so a host builds without them. At run time the loader still needs their
# shared libraries (jsoncpp, tinyxml2, Oniguruma, utf8proc), and a host with a model needs the
# model's library, which the agent opens by name.

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/orko_tamb_agent)

install(TARGETS orko_tamb_agent EXPORT orko_tamb_agent_targets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES src/orko_tamb_agent.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# find_package(orko_tamb_agent CONFIG) gives the target orko_tamb_agent::orko_tamb_agent.
include(CMakePackageConfigHelpers)
# Each file of the package finds the others, and the prefix, from its own folder.
configure_package_config_file(cmake/orko_tamb_agentConfig.cmake.in
  ${PROJECT_BINARY_DIR}/orko_tamb_agentConfig.cmake INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/orko_tamb_agentConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(EXPORT orko_tamb_agent_targets NAMESPACE orko_tamb_agent::
  FILE orko_tamb_agentTargets.cmake DESTINATION ${package_dir})
install(FILES ${PROJECT_BINARY_DIR}/orko_tamb_agentConfig.cmake
  ${PROJECT_BINARY_DIR}/orko_tamb_agentConfigVersion.cmake DESTINATION ${package_dir})

# pkg-config wants absolute folders, and `cmake --install --prefix` tells the prefix only when it
# installs: the file is written then.
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(pc_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(pc_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
set(pc_file ${PROJECT_BINARY_DIR}/orko_tamb_agent.pc)
install(CODE "
  set(pc_template [[${PROJECT_SOURCE_DIR}/cmake/orko_tamb_agent.pc.in]])
  set(pc_file [[${pc_file}]])
  set(version [[${PROJECT_VERSION}]])
  set(libdir [[${pc_LIBDIR}]])
  set(includedir [[${pc_INCLUDEDIR}]])")
# A relative prefix is taken from the working folder, as the files are installed. pkg-config ends a
# flag at a space, so a space in a folder is escaped.
install(CODE [=[
  get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
  foreach(folder prefix libdir includedir)
    string(REPLACE " " [[\ ]] ${folder} "${${folder}}")
  endforeach()
  configure_file("${pc_template}" "${pc_file}" @ONLY)]=])
install(FILES ${pc_file} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
