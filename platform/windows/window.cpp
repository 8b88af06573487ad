#include "platform/windows/window.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Bounds the memory of a window whose host has stopped taking messages.
constexpr size_t kMaxPostedMessages = 10000;

struct WindowEntry {
  Window* window = nullptr;
  std::deque<Message> posted;
};

struct HookEntry {
  HookHandle handle;
  std::thread::id thread;
  MessageHook hook;
};

struct Desktop {
  std::mutex mutex;
  uintptr_t lastHandle = 0x10000;  // keeps small numbers, such as a mistyped id, from naming a window
  std::map<WindowHandle, WindowEntry> windows;
  std::vector<HookEntry> hooks;  // the newest first
  Point cursor;
};

// Never destroyed: windows and hooks held by static objects go after this library's own statics.
Desktop& desktop() {
  static auto* const instance = new Desktop;
  return *instance;
}

WindowHandle addWindow(Window* window) {
  const std::lock_guard guard(desktop().mutex);
  const auto handle = static_cast<WindowHandle>(++desktop().lastHandle);
  desktop().windows[handle].window = window;
  return handle;
}

}  // namespace

Window::Window() : m_handle(addWindow(this)) {}

Window::~Window() {
  const std::lock_guard guard(desktop().mutex);
  desktop().windows.erase(m_handle);
}

std::optional<Message> Window::takePostedMessage() {
  std::unique_lock guard(desktop().mutex);
  std::deque<Message>& posted = desktop().windows.at(m_handle).posted;
  if (posted.empty()) return std::nullopt;
  Message message = posted.front();
  posted.pop_front();
  const std::vector<HookEntry> hooks = desktop().hooks;
  guard.unlock();

  for (const HookEntry& entry : hooks) {
    if (entry.thread == std::this_thread::get_id()) entry.hook(message, true);
  }
  return message;
}

intptr_t Window::onMessage(const Message& /*message*/) { return 0; }

uint32_t Window::onPopupMenu(const PopupMenu& /*menu*/, Point /*position*/, uint32_t /*flags*/) { return 0; }

Gdiplus::Size Window::clientSize() const { return {}; }

Gdiplus::Font Window::font() const { return {"", 13}; }

Window* findWindow(WindowHandle handle) {
  const std::lock_guard guard(desktop().mutex);
  const auto found = desktop().windows.find(handle);
  return found == desktop().windows.end() ? nullptr : found->second.window;
}

bool postMessage(WindowHandle window, const Message& message) {
  const std::lock_guard guard(desktop().mutex);
  const auto found = desktop().windows.find(window);
  if (found == desktop().windows.end() || found->second.posted.size() >= kMaxPostedMessages) return false;
  found->second.posted.push_back(message);
  return true;
}

intptr_t sendMessage(WindowHandle window, const Message& message) {
  Window* receiver = findWindow(window);
  return receiver ? receiver->onMessage(message) : 0;
}

bool trackPopupMenu(const PopupMenu& menu, uint32_t flags, Point position, WindowHandle owner) {
  Window* window = findWindow(owner);
  if (!window) return false;
  const uint32_t command = window->onPopupMenu(menu, position, flags);
  const auto isPicked = [command](const MenuEntry& entry) { return entry.enabled && entry.command == command; };
  return std::any_of(menu.entries.begin(), menu.entries.end(), isPicked) &&
         postMessage(owner, {Msg::Command, command, 0});
}

Point cursorPosition() {
  const std::lock_guard guard(desktop().mutex);
  return desktop().cursor;
}

void setCursorPosition(Point position) {
  const std::lock_guard guard(desktop().mutex);
  desktop().cursor = position;
}

HookHandle installMessageHook(MessageHook hook) {
  if (!hook) return HookHandle::None;
  const std::lock_guard guard(desktop().mutex);
  const auto handle = static_cast<HookHandle>(++desktop().lastHandle);
  desktop().hooks.insert(desktop().hooks.begin(), {handle, std::this_thread::get_id(), hook});
  return handle;
}

void removeMessageHook(HookHandle hook) {
  const std::lock_guard guard(desktop().mutex);
  std::erase_if(desktop().hooks, [hook](const HookEntry& entry) { return entry.handle == hook; });
}

}  // namespace platform
