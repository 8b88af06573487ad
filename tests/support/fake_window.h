#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/windows/window.h"

namespace test {

// A host window that remembers what it is sent and shown, and picks menu entries by their text.
class FakeWindow : public platform::Window {
 public:
  std::vector<platform::Message> sent;
  std::vector<platform::PopupMenu> menus;

  // The entry to pick from the next menu; that menu uses it up. Without one, a menu is dismissed.
  std::u16string pick;
  // Both may call back into the sender.
  std::function<void(const platform::Message&)> whenSent;
  std::function<void()> whileMenuIsOpen;
  Gdiplus::Size size = {640, 360};

  // Empties the queue of posted messages.
  std::vector<platform::Message> takePosted() {
    std::vector<platform::Message> posted;
    while (const auto message = takePostedMessage()) posted.push_back(*message);
    return posted;
  }

  // Hands the posted messages to a plug-in object, as a host's message loop does, and counts them.
  template <class Plugin>
  int pump(Plugin& plugin) {
    int count = 0;
    for (; const auto message = takePostedMessage(); ++count) {
      plugin.handleMessage(message->id, message->wParam, message->lParam);
    }
    return count;
  }

  intptr_t onMessage(const platform::Message& message) override {
    sent.push_back(message);
    if (whenSent) whenSent(message);
    return 1;
  }

  uint32_t onPopupMenu(const platform::PopupMenu& menu, platform::Point /*position*/, uint32_t /*flags*/) override {
    menus.push_back(menu);
    if (whileMenuIsOpen) whileMenuIsOpen();
    const auto found = std::find_if(menu.entries.begin(), menu.entries.end(),
                                    [this](const platform::MenuEntry& entry) { return entry.text == pick; });
    pick.clear();
    return found == menu.entries.end() ? 0 : found->command;
  }

  Gdiplus::Size clientSize() const override { return size; }
};

// The context of a present callback that keeps the rectangles: pass `PresentLog::record` and the log's address.
struct PresentLog {
  std::vector<Gdiplus::Rect> rectangles;

  static void record(void* log, const Gdiplus::Rect* painted) {
    static_cast<PresentLog*>(log)->rectangles.push_back(*painted);
  }
};

}  // namespace test
