#include "platform/windows/help.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<HelpViewer*> g_viewer = nullptr;

}  // namespace

void setHelpViewer(HelpViewer* viewer) { g_viewer = viewer; }

bool openDocument(std::u16string_view path) {
  HelpViewer* viewer = g_viewer;
  return viewer && viewer->openDocument(path);
}

bool showCompiledHelp(WindowHandle owner, std::u16string_view location) {
  HelpViewer* viewer = g_viewer;
  return viewer && viewer->showCompiledHelp(owner, location);
}

}  // namespace platform
