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
