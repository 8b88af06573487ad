#pragma once

#include <string_view>

#include "platform/export.h"
#include "platform/windows/window.h"

namespace platform {

// How a host shows help. The platform starts no program by itself: without a viewer, no help opens.
class ZOR_EXPORT HelpViewer {
 public:
  virtual ~HelpViewer() = default;

  // Opens a document, such as an HTML page. Paths are as platform/files takes them.
  virtual bool openDocument(std::u16string_view path) = 0;

  // Shows a compiled help file: "FILE" for its start page or "FILE::/TOPIC".
  virtual bool showCompiledHelp(WindowHandle owner, std::u16string_view location) = 0;
};

// The viewer is not owned and must live until it is replaced. Null removes it.
ZOR_EXPORT void setHelpViewer(HelpViewer* viewer);

// These ask the viewer, and give false when there is none or it could not.
ZOR_EXPORT bool openDocument(std::u16string_view path);
ZOR_EXPORT bool showCompiledHelp(WindowHandle owner, std::u16string_view location);

}  // namespace platform
