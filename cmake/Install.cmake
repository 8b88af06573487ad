# The plug-in, the platform libraries that it shares with its host, the two host programs and the resources find each
# other by lying in one folder.
set(folder lib/plugin_zor)
set(products plugin_zor zor_graphics zor_windows plugin_host rule_host)
set_target_properties(${products} PROPERTIES INSTALL_RPATH $ORIGIN)
install(TARGETS ${products} DESTINATION ${folder})
install(DIRECTORY resources DESTINATION ${folder})

# What a host of the plug-in compiles against.
set(headers include/plugin_zor)
install(DIRECTORY vcaPlugin/src/common/api DESTINATION ${headers}/vcaPlugin/src/common FILES_MATCHING PATTERN *.h)
install(DIRECTORY platform/graphics DESTINATION ${headers}/platform FILES_MATCHING PATTERN *.h PATTERN detail EXCLUDE)
install(FILES platform/windows/help.h platform/windows/messages.h platform/windows/popup_menu.h
  platform/windows/window.h DESTINATION ${headers}/platform/windows)
install(FILES platform/export.h DESTINATION ${headers}/platform)
install(FILES ruleengine/base/time64.h DESTINATION ${headers}/ruleengine/base)

# find_package(plugin_zor) for a CMake host: imported targets for the libraries above, found from wherever the
# installation was put.
include(CMakePackageConfigHelpers)
set(package lib/cmake/plugin_zor)
set(ZOR_FOLDER ${folder})
set(ZOR_HEADERS ${headers})
set(ZOR_GRAPHICS_FILE ${CMAKE_SHARED_LIBRARY_PREFIX}zor_graphics${CMAKE_SHARED_LIBRARY_SUFFIX})
set(ZOR_WINDOWS_FILE ${CMAKE_SHARED_LIBRARY_PREFIX}zor_windows${CMAKE_SHARED_LIBRARY_SUFFIX})
set(ZOR_PLUGIN_FILE plugin_zor${CMAKE_SHARED_MODULE_SUFFIX})
configure_package_config_file(cmake/plugin_zorConfig.cmake.in plugin_zorConfig.cmake
  INSTALL_DESTINATION ${package} PATH_VARS ZOR_FOLDER ZOR_HEADERS)
write_basic_package_version_file(plugin_zorConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/plugin_zorConfig.cmake ${PROJECT_BINARY_DIR}/plugin_zorConfigVersion.cmake
  DESTINATION ${package})
