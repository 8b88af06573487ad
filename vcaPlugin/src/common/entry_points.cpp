/*
 * Creates and deletes plug-in objects for the host; the shorter creation call passes null as
 * createUiPluginV2's fifth argument, and deleting a null plug-in does nothing.
 */
#include "platform/windows/module_version.h"
#include "vcaPlugin/src/common/api/vca_ui_plugin.h"

ZOR_MODULE_VERSION(ZOR_VERSION_MAJOR, ZOR_VERSION_MINOR, ZOR_VERSION_PATCH, 0);

VcaUiPluginBase* createUiPlugin(const char* resourceFolder, const char* language, PresentCallback presentCallback,
                                void* presentContext) {
  return createUiPluginV2(resourceFolder, language, presentCallback, presentContext, nullptr);
}

void destroyUiPlugin(VcaUiPluginBase* plugin) { delete plugin; }
