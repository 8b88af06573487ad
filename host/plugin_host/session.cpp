/*
 * Drives a plug-in object as a window would, through call(), which adds the time of each operation
 * to one total. Messages go in by send(), and pump() returns those that were posted to the main
 * window. For a menu, pickFromMenu() leaves the wanted text in the window, onPopupMenu() answers
 * from it and records what it was shown, and pickFromMenu() then judges the outcome.
 */
#include "host/plugin_host/session.h"

#include <fmt/format.h>

#include <vector>

#include "host/plugin_host/failure.h"
#include "platform/graphics/graphics.h"
#include "platform/text/unicode.h"

namespace host {
namespace {

constexpr Gdiplus::Size kFirstTargetSize = {640, 360};

// The target is only ever looked at in a snapshot, so there is no screen to update.
void ignorePresented(void* /*context*/, const Gdiplus::Rect* /*painted*/) {}

std::string pickableEntries(const platform::PopupMenu& menu) {
  std::vector<std::string> texts;
  for (const platform::MenuEntry& entry : menu.entries) {
    if (entry.enabled) texts.push_back(platform::toUtf8(entry.text));
  }
  // The separator closes one quote and opens the next, so Add and Delete give "Add", "Delete".
  return texts.empty() ? "nothing" : fmt::format("\"{}\"", fmt::join(texts, "\", \""));
}

}  // namespace

Session::Session(const PluginLibrary& library, const std::string& resourceFolder, const std::string& language)
    : m_algorithmId(library.algorithmId()),
      m_plugin(library.create(resourceFolder.c_str(), language.c_str(), ignorePresented, nullptr)) {
  resizeTarget(kFirstTargetSize.width, kFirstTargetSize.height);
  m_plugin->setOption("propertyPanel", std::to_string(static_cast<uintptr_t>(m_panel.handle())).c_str());
  pump();
  // Drops the time of the set-up, so that the first time taken later counts only what came after
  // it.
  takeTimeInside();
}

void Session::resizeTarget(int32_t width, int32_t height) {
  auto target = std::make_unique<Gdiplus::Bitmap>(width, height);
  // The old bitmap is freed only after this call has handed over the new one, since the plug-in
  // gets a bare pointer and the session keeps the ownership.
  call(&VcaUiPluginBase::setTarget, m_window.handle(), target.get(), nullptr);
  m_target = std::move(target);
}

void Session::send(const platform::Message& message) {
  call(&VcaUiPluginBase::handleMessage, message.id, message.wParam, message.lParam);
}

void Session::sendMouse(uint32_t message, platform::Point position, uint32_t heldKeys) {
  // Moved first, so that code which asks for the cursor while handling the message finds the same
  // position.
  platform::setCursorPosition(position);
  send({message, heldKeys, platform::packPoint(position)});
}

void Session::pump() {
  while (const auto message = m_window.takePostedMessage()) send(*message);
}

uint32_t Session::MainWindow::onPopupMenu(const platform::PopupMenu& menu, platform::Point /*position*/,
                                          uint32_t /*flags*/) {
  shown = menu;
  for (const platform::MenuEntry& entry : menu.entries) {
    // Overwritten for each entry, so it ends false when none matches. A disabled entry of the
    // wanted text is passed over, and a later enabled one can still be picked.
    picked = entry.enabled && entry.text == wanted;
    if (picked) return entry.command;
  }
  return 0;
}

void Session::pickFromMenu(platform::Point position, const std::string& entry) {
  // Set before the clicks, as the menu has to open while they are being sent: nothing is pumped
  // before the checks below.
  m_window.wanted = platform::toUtf16(entry);
  m_window.shown.reset();
  m_window.picked = false;
  sendMouse(platform::Msg::MouseMove, position, 0);
  sendMouse(platform::Msg::RightButtonDown, position, platform::MouseKey::RightButton);
  // A menu that opens on the press swallows the release.
  if (!m_window.shown) sendMouse(platform::Msg::RightButtonUp, position, 0);
  m_window.wanted.clear();

  if (!m_window.shown) throw Failure("no menu opened");
  if (!m_window.picked) {
    throw Failure(fmt::format("cannot pick \"{}\"; the menu offers {}", entry, pickableEntries(*m_window.shown)));
  }
}

void Session::setBackground(Gdiplus::Bitmap picture) {
  auto background = std::make_unique<Gdiplus::Bitmap>(std::move(picture));
  call(&VcaUiPluginBase::setBackground, background.get(), nullptr);
  m_background = std::move(background);
  // A picture of the same size leaves the target and what is drawn on it alone.
  if (m_background->bounds() != m_target->bounds()) resizeTarget(m_background->width(), m_background->height());
}

Gdiplus::Bitmap Session::snapshot() const {
  Gdiplus::Bitmap picture(m_target->width(), m_target->height(), Gdiplus::PixelFormat::Rgb32);
  {
    // The block ends the Graphics before the picture that it draws into is returned.
    Gdiplus::Graphics graphics(picture);
    const Gdiplus::RectF whole = Gdiplus::toRectF(picture.bounds());
    if (m_background) graphics.drawImage(*m_background, whole);
    graphics.drawImage(*m_target, whole);
  }
  return picture;
}

}  // namespace host
