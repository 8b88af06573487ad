/*
 * Loads a plug-in with dlopen and reaches its functions by their exported names. The handle is
 * closed when the PluginLibrary is destroyed.
 */
#include "host/plugin_host/plugin_library.h"

#include <dlfcn.h>

#include "host/plugin_host/failure.h"
#include "platform/files/files.h"

namespace host {

// With a full path, since a bare name would be searched for among the system's libraries.
PluginLibrary::PluginLibrary(const std::filesystem::path& file)
    : m_handle(dlopen(platform::fullPath(file).c_str(), RTLD_NOW | RTLD_LOCAL), dlclose) {
  // dlerror() describes the latest failure, so no other dl call may come before it.
  if (!m_handle) throw Failure(dlerror());
}

template <class Function>
Function* PluginLibrary::find(const char* name) const {
  // The lookup knows only the name; the type comes from the declaration that the caller passes
  // through decltype.
  void* symbol = dlsym(m_handle.get(), name);
  if (!symbol) throw Failure(std::string("the plug-in does not export ") + name);
  return reinterpret_cast<Function*>(symbol);
}

uint32_t PluginLibrary::algorithmId() const {
  const uint32_t* algorithms = find<decltype(getSupportedAlgorithms)>("getSupportedAlgorithms")();
  // Takes the first entry only, and 0 when there is no list.
  return algorithms ? algorithms[0] : 0;
}

PluginLibrary::Object PluginLibrary::create(const char* resourceFolder, const char* language, PresentCallback callback,
                                            void* context) const {
  // Looked up before the object is made, so a missing export throws while there is nothing to
  // destroy.
  const auto destroy = find<decltype(destroyUiPlugin)>("destroyUiPlugin");
  const auto make = find<decltype(createUiPluginV2)>("createUiPluginV2");
  Object object(make(resourceFolder, language, callback, context, nullptr), destroy);
  if (!object) throw Failure("the plug-in made no object");
  return object;
}

}  // namespace host
