#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "host/plugin_host/plugin_library.h"

namespace host {

// One plug-in object with what an application gives it: a window, a property panel and a target image.
class Session {
 public:
  using Clock = std::chrono::steady_clock;

  // Throws Failure.
  Session(const PluginLibrary& library, const std::string& resourceFolder, const std::string& language);

  uint32_t algorithmId() const { return m_algorithmId; }

  // Calls an operation of the object and counts the time spent in it.
  template <class Operation, class... Arguments>
  auto call(Operation operation, Arguments... arguments) {
    const Timer timer(m_timeInside);
    return (m_plugin.get()->*operation)(arguments...);
  }

  // The time counted since it was last taken.
  Clock::duration takeTimeInside() { return std::exchange(m_timeInside, {}); }

  void send(const platform::Message& message);
  void sendMouse(uint32_t message, platform::Point position, uint32_t heldKeys);

  // Hands the posted messages back, which paints and carries out a picked menu entry.
  void pump();

  // Presses the right button and picks the entry. Throws Failure when that cannot be picked.
  void pickFromMenu(platform::Point position, const std::string& entry);

  // The target takes the picture's size.
  void setBackground(Gdiplus::Bitmap picture);

  // The target drawn over the background, or over black while there is none.
  Gdiplus::Bitmap snapshot() const;

 private:
  class Timer {
   public:
    explicit Timer(Clock::duration& total) : m_total(total) {}
    ~Timer() { m_total += Clock::now() - m_start; }

   private:
    Clock::duration& m_total;
    Clock::time_point m_start = Clock::now();
  };

  struct MainWindow : platform::Window {
    uint32_t onPopupMenu(const platform::PopupMenu& menu, platform::Point position, uint32_t flags) override;

    std::u16string wanted;
    std::optional<platform::PopupMenu> shown;
    bool picked = false;
  };

  void resizeTarget(int32_t width, int32_t height);

  uint32_t m_algorithmId;
  Clock::duration m_timeInside = {};
  MainWindow m_window;
  platform::Window m_panel;
  std::unique_ptr<Gdiplus::Bitmap> m_target;
  std::unique_ptr<Gdiplus::Bitmap> m_background;
  PluginLibrary::Object m_plugin;  // last, as it uses the members above until it goes
};

}  // namespace host
