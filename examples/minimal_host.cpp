// The least that a host of the plug-in does: load it, give it a window and a target, and hand its messages back.
// docs/embedding-plugin.md says how to build this against an installation.

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "vcaPlugin/src/common/api/display_flags.h"
#include "vcaPlugin/src/common/api/vca_ui_plugin.h"

namespace {

struct Screen {
  Gdiplus::Bitmap overlay{640, 360};
  bool showsSomething = false;
};

// A real host would blend the painted part of the overlay over its video here.
void present(void* context, const Gdiplus::Rect* /*painted*/) {
  auto& screen = *static_cast<Screen*>(context);
  screen.showsSomething = std::ranges::any_of(screen.overlay.pixels(), Gdiplus::alphaOf);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : ".";
  void* library = dlopen((folder + "/plugin_zor.so").c_str(), RTLD_NOW);
  if (!library) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  const auto create = reinterpret_cast<decltype(&createUiPlugin)>(dlsym(library, "createUiPlugin"));
  const auto destroy = reinterpret_cast<decltype(&destroyUiPlugin)>(dlsym(library, "destroyUiPlugin"));

  Screen screen;
  platform::Window window;
  VcaUiPluginBase* plugin = create((folder + "/resources").c_str(), "en", present, &screen);
  if (!plugin) return 1;
  plugin->setTarget(window.handle(), &screen.overlay, nullptr);
  plugin->setMode(0, DisplayFlag::EditorOnly | DisplayFlag::EditSamples);

  // One positive sample of 64 x 64 pixels.
  plugin->setOption("boundingboxes", "1;8192;8192;3277;5825");

  while (const auto message = window.takePostedMessage()) {
    plugin->handleMessage(message->id, message->wParam, message->lParam);
  }

  destroy(plugin);
  dlclose(library);
  std::puts(screen.showsSomething ? "The sample is on the overlay." : "Nothing was painted.");
  return screen.showsSomething ? 0 : 1;
}
