#include "vcaPlugin/src/common/graphics/display/objects/scene_symbols.h"

#include <array>

#include "platform/text/unicode.h"

using Gdiplus::ARGB;
using Gdiplus::PointF;

namespace {

constexpr float kBorderWidth = 0.4F;
// Centred under the place, as GDI+ draws labels.
constexpr Gdiplus::PointF kLabelAlignment = {0.5F, 0};

SG::NodeRef textBox(BuilderSurface& surface, const DisplayStyle& style, std::u16string_view text, bool emphasised) {
  const auto boxColour = [&](ColorSlot slot) {
    return emphasised ? Gdiplus::withAlpha(style.colour(slot), 0xCC) : style.masked(slot);
  };
  const ARGB ink = style.colour(ColorSlot::IconText) | (emphasised ? Gdiplus::kAlphaMask : 0);

  SG::Builder4& builder = surface.builder();
  const SG::StyleRef box = builder.fillColor(boxColour(ColorSlot::IconBackground),
                                             builder.stroke(boxColour(ColorSlot::IconPen), kBorderWidth));
  const SG::StyleRef boxed = builder.textColor(ink, builder.textMargin(1, 1, builder.textPaint(box)));
  return builder.move(builder.text(text, builder.textAlignment(kLabelAlignment.x, kLabelAlignment.y,
                                                               surface.sized(style.labelSize(), boxed))),
                      {0.5F, 0.5F});
}

SG::NodeRef badge(BuilderSurface& surface, const DisplayStyle& style, size_t number) {
  return surface.group([&] {
    surface.fillPolygon(kBadgeColours[number], Gdiplus::cornersOf({-5, 0, 10, 11}));
    if (number == 0) return;
    SG::Builder4& builder = surface.builder();
    const SG::StyleRef ink =
        builder.fontSize(DisplayStyle::kFontSize, builder.fillColor(style.colour(ColorSlot::OnScreenLabel)));
    const SG::NodeRef digits = builder.text(platform::toUtf16(std::to_string(number)), ink);
    surface.add(builder.move(digits, {number < 10 ? -2.5F : -5.0F, 1}));
  });
}

SG::NodeRef pennant(BuilderSurface& surface, const DisplayStyle& style) {
  constexpr std::array<PointF, 3> kTriangle = {{{0, -11}, {0, -22}, {10, -16}}};
  return surface.group([&] {
    surface.fillPolygon(style.colour(ColorSlot::Pennant), kTriangle);
    surface.drawPolygon(style.pen(ColorSlot::IconPen, kBorderWidth), kTriangle);
  });
}

SG::NodeRef crossIn(BuilderSurface& surface, ARGB colour, float unit) {
  const Gdiplus::Pen pen = {colour, unit * 0.3F};
  return surface.group([&] {
    surface.drawLine(pen, {0, 0}, {2 * unit, 3 * unit});
    surface.drawLine(pen, {2 * unit, 0}, {0, 3 * unit});
  });
}

}  // namespace

SceneSymbols::SceneSymbols(BuilderSurface& surface, const DisplayStyle& style) {
  for (size_t number = 0; number < kBadgeColours.size(); ++number) m_badges.push_back(badge(surface, style, number));
  m_pennant = pennant(surface, style);
  for (const ColorSlot slot : {ColorSlot::Alarm, ColorSlot::MarkerBlink, ColorSlot::Object}) {
    m_crosses[style.colour(slot)] = crossIn(surface, style.colour(slot), style.labelSize().size / 6);
  }
  for (uint32_t index = 0; index < kObjectClassNotFound; ++index) {
    m_classNames.push_back(textBox(surface, style, translatedClassName(index), false));
  }
  m_stationary = textBox(surface, style, displayText(u"Stationary"), false);
}

SG::NodeRef SceneSymbols::cross(ARGB colour) const {
  const auto found = m_crosses.find(colour);
  return found == m_crosses.end() ? SG::NodeRef() : found->second;
}

SG::NodeRef SceneSymbols::nodeOf(BuilderSurface& surface, const DisplayStyle& style, const ObjectLabel& label,
                                 bool emphasised) {
  using Kind = ObjectLabel::Kind;
  switch (label.kind) {
    case Kind::Pennant: return m_pennant;
    case Kind::MarkerIcon:
    case Kind::ClassName: return m_classNames[label.number];
    case Kind::Badge: return m_badges[label.number];
    case Kind::Stationary: return m_stationary;
    case Kind::OwnText: {
      SG::NodeRef& cached = m_ownTexts[label.text];
      if (!cached) cached = textBox(surface, style, label.text, false);
      return cached;
    }
    case Kind::Text: return textBox(surface, style, label.text, emphasised);
    case Kind::None: break;
  }
  return {};
}

void SceneSymbols::addLabel(BuilderSurface& surface, const DisplayStyle& style, const ObjectLabel& label, PointF place,
                            bool emphasised) {
  if (label.kind == ObjectLabel::Kind::Pennant) {
    surface.drawLine(style.pen(ColorSlot::IconPen, kBorderWidth), place - PointF{0, 1}, place - PointF{0, 12});
  }
  if (const SG::NodeRef node = nodeOf(surface, style, label, emphasised)) {
    surface.add(surface.builder().move(node, place));
  }
}
