#pragma once

#include <cstdint>

#include "platform/windows/window.h"

// Tells the host's property panel, if there is one, what the operator has selected.
class SelectionCallback {
 public:
  void setPanel(platform::WindowHandle panel) { m_panel = panel; }

  // (0, 0) for nothing. The panel may call back into the plug-in object before this returns.
  void notifySelection(uint16_t index, uint16_t group) const;

 private:
  platform::WindowHandle m_panel = platform::WindowHandle::None;
};

class ConfigurationCallback {
 public:
  virtual ~ConfigurationCallback() = default;

  // The operator has changed something that the host should store. The host may call back before this returns.
  virtual bool onConfigurationChanged() = 0;
};
