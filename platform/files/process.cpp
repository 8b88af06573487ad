/*
 * Identifies the running process and finds its module by asking the loader which one holds the
 * address of modulePath itself.
 */
#include "platform/files/process.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include "platform/files/files.h"

namespace platform {

uint32_t processId() { return static_cast<uint32_t>(getpid()); }

std::filesystem::path modulePath() {
  Dl_info symbol;
  void* module = nullptr;
  if (!dladdr1(reinterpret_cast<void*>(&modulePath), &symbol, &module, RTLD_DL_LINKMAP)) return {};

  // The loader keeps no name for the main program.
  const std::filesystem::path library = static_cast<link_map*>(module)->l_name;
  // The loader's name may be relative; fullPath completes it from the current folder.
  if (!library.empty()) return fullPath(library);
  std::error_code ignored;
  return std::filesystem::read_symlink("/proc/self/exe", ignored);
}

}  // namespace platform
