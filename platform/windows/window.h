#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/export.h"
#include "platform/graphics/font.h"
#include "platform/windows/messages.h"
#include "platform/windows/popup_menu.h"

namespace platform {

// Names a window. Any number may be cast to a handle: it is looked up, and one that names no living window is refused.
// A handle is never given out twice.
enum class WindowHandle : uintptr_t { None = 0 };

// Flags of trackPopupMenu().
namespace MenuFlag {
inline constexpr uint32_t RightButton = 0x2;  // the right button may pick an entry too
inline constexpr uint32_t CenterAlign = 0x4;  // centred on the position, not to the right of it
}  // namespace MenuFlag

// A window of the host, which derives from this class. Its handle is valid from construction to destruction.
//
// Messages may be posted from any thread at any time. Everything else calls the window directly, on the caller's thread
// and with no lock held, so a window may call back into whoever called it; the host must not destroy it meanwhile.
class ZOR_EXPORT Window {
 public:
  Window();
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  WindowHandle handle() const { return m_handle; }

  // Takes the oldest posted message out of the window's queue, after the calling thread's hooks have seen it.
  std::optional<Message> takePostedMessage();

  // Handles a sent message; the result goes to the sender.
  virtual intptr_t onMessage(const Message& message);

  // Shows the menu at a screen position until the operator picks an entry, and returns its command; 0 when dismissed.
  virtual uint32_t onPopupMenu(const PopupMenu& menu, Point position, uint32_t flags);

  virtual Gdiplus::Size clientSize() const;
  // The font of the text; by default sans-serif of 13 pixels.
  virtual Gdiplus::Font font() const;

  // The text that the window shows, such as a label's.
  const std::u16string& text() const { return m_text; }
  void setText(std::u16string_view text) { m_text = text; }

 private:
  WindowHandle m_handle;
  std::u16string m_text;
};

// The living window of that handle, or null. Keep the handle, not the pointer.
ZOR_EXPORT Window* findWindow(WindowHandle handle);

inline bool isWindow(WindowHandle handle) { return findWindow(handle) != nullptr; }

// Queues a message and returns at once. False when there is no such window or its queue is full.
ZOR_EXPORT bool postMessage(WindowHandle window, const Message& message);

// Has the window handle a message now and returns its answer; 0 when there is no such window.
ZOR_EXPORT intptr_t sendMessage(WindowHandle window, const Message& message);

// Lets the owner show the menu, and waits until it is closed. The command of the picked entry is then posted to the
// owner as Msg::Command. False when nothing that can be picked was picked.
ZOR_EXPORT bool trackPopupMenu(const PopupMenu& menu, uint32_t flags, Point position, WindowHandle owner);

// The mouse cursor in screen coordinates. The host keeps it up to date.
ZOR_EXPORT Point cursorPosition();
ZOR_EXPORT void setCursorPosition(Point position);

enum class HookHandle : uintptr_t { None = 0 };

// Sees a message on its way out of a queue, and may change it. `removed` is false when the message stays queued.
using MessageHook = void (*)(Message& message, bool removed);

// Hooks the messages that the calling thread takes. Every hook sees every message, the newest hook first.
ZOR_EXPORT HookHandle installMessageHook(MessageHook hook);
ZOR_EXPORT void removeMessageHook(HookHandle hook);

}  // namespace platform
