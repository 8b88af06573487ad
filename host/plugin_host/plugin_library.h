#pragma once

#include <filesystem>
#include <memory>

#include "vcaPlugin/src/common/api/vca_ui_plugin.h"

namespace host {

// A loaded plug-in library. It must outlive the objects that it makes.
class PluginLibrary {
 public:
  using Object = std::unique_ptr<VcaUiPluginBase, decltype(&destroyUiPlugin)>;

  // Throws Failure when the file is no plug-in.
  explicit PluginLibrary(const std::filesystem::path& file);

  uint32_t algorithmId() const;

  // Throws Failure when the library makes none.
  Object create(const char* resourceFolder, const char* language, PresentCallback callback, void* context) const;

 private:
  template <class Function>
  Function* find(const char* name) const;

  std::unique_ptr<void, int (*)(void*)> m_handle;
};

}  // namespace host
