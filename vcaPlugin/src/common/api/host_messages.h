#pragma once

#include <cstdint>

#include "platform/windows/messages.h"

// The ids of Msg::Command that every plug-in object understands.
namespace HostCommand {
// From the host, about ten times a second: drives all periodic work.
inline constexpr uint16_t Tick = 0x8011;
// Posted to the host's window when something must be painted; handed back through handleMessage(), it paints.
inline constexpr uint16_t Repaint = 0xF001;
// The host's own business: never reaches the planes.
inline constexpr uint16_t Ignored = 0xF002;
}  // namespace HostCommand

// As wParam of a message that is neither a command nor mouse input: asks for a PanelNotice::ConfigurationChanged.
inline constexpr uint16_t kSignalConfigurationRequest = 0x8065;

// Sent to the property panel, with a PanelNotice as wParam. The panel may call back into the plug-in object.
inline constexpr uint32_t kPanelMessage = platform::Msg::User + 68;

namespace PanelNotice {
inline constexpr uintptr_t ConfigurationChanged = 0;
inline constexpr uintptr_t SelectionChanged = 1;  // lParam: (group & 0x7F) << 16 | id
}  // namespace PanelNotice
