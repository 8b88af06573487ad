#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MenuEntry {
  uint32_t command = 0;  // 0 for a separator
  std::u16string text;
  bool enabled = false;
};

// The entries of a context menu, from the top down. trackPopupMenu() shows it.
struct PopupMenu {
  std::vector<MenuEntry> entries;

  void append(uint32_t command, std::u16string_view text, bool enabled = true) {
    entries.push_back({command, std::u16string(text), enabled});
  }
  void appendSeparator() { entries.emplace_back(); }
};

}  // namespace platform
