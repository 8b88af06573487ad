/*
 * Provides a plane that draws nothing but records each paint and message, and then runs a callback
 * with which a test can interfere at that moment.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "vcaPlugin/src/common/graphic_plane.h"

namespace test {

// Notes what the canvas asks of it in a journal that several planes may share.
class ProbePlane : public GraphicPlane {
 public:
  struct Call {
    // Planes that share a journal are told apart by this letter, which also shows the order among
    // them.
    char plane;
    uint32_t message;  // kPaint for paint()
    intptr_t lParam = 0;
    Gdiplus::PointF where = {};

    bool operator==(const Call&) const = default;
  };
  static constexpr uint32_t kPaint = 0;

  // The journal is kept by reference, so it must outlive the plane.
  ProbePlane(char name, std::vector<Call>& journal) : m_name(name), m_journal(journal) {}

  std::function<void()> whenPainting;
  std::function<void(uint32_t)> whenTold;
  Gdiplus::Rect lastPainted;

  Gdiplus::Graphics* graphics() const { return m_graphics; }
  using GraphicPlane::trackPopupMenu;

  void paint(const Gdiplus::Rect& dirty) override {
    m_journal.push_back({m_name, kPaint});
    lastPainted = dirty;
    if (whenPainting) whenPainting();
  }

  void handleMessage(uint32_t message, uintptr_t /*wParam*/, intptr_t lParam, const Gdiplus::PointF& where) override {
    // Noted before the callback runs, so the entry stays even if the callback throws. The wParam
    // is not recorded.
    m_journal.push_back({m_name, message, lParam, where});
    if (whenTold) whenTold(message);
  }

 private:
  char m_name;
  std::vector<Call>& m_journal;
};

}  // namespace test
