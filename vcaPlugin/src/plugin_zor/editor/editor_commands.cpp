/*
 * Builds the editor's context menu and carries out the commands behind it, which a host may also
 * send directly. onCommand() takes the ids that have an action of their own first, then those that
 * flip a display flag, and last the range that selects a detector. Copying and pasting go through
 * m_clipboard, which owns copies of its own and so does not depend on the samples they came from.
 */
#include "vcaPlugin/src/plugin_zor/editor/editor_commands.h"

#include <algorithm>

#include "vcaPlugin/src/common/language/translations.h"
#include "vcaPlugin/src/common/main_menu.h"
#include "vcaPlugin/src/plugin_zor/editor/graphic_editor_zor.h"
#include "vcaPlugin/src/plugin_zor/store/detector_set.h"

namespace {

namespace Command = EditorCommand;

constexpr int32_t kPasteOffset = 5;

// 0 for a command that flips none.
uint32_t flagToggledBy(uint16_t command) {
  switch (command) {
    case Command::ToggleRegionFlag: return DisplayFlag::Region;
    case Command::ToggleShapesFlag: return DisplayFlag::Shapes;
    case Command::ToggleBoxesFlag: return DisplayFlag::Boxes;
    case Command::ToggleEditorOnlyFlag: return DisplayFlag::EditorOnly;
    case Command::ToggleTrajectoriesFlag: return DisplayFlag::Trajectories;
    case Command::ToggleSamplesFlag: return DisplayFlag::EditSamples;
    default: return 0;
  }
}

// Serves both the selection, which holds plain pointers, and the editor's own list, which holds
// owning ones. False for an empty list.
bool hasKind(const auto& rectangles, RectangleKind kind) {
  return std::ranges::any_of(rectangles, [kind](const auto& rectangle) { return rectangle->kind() == kind; });
}

std::unique_ptr<GO_EditableRectangle> copyOf(const GO_EditableRectangle& sample) {
  auto copy = std::make_unique<GO_EditableRectangle>(sample);
  // Carried over explicitly, so that a pasted sample is as fixed in size as the one it was copied
  // from.
  copy->setFixedSize(sample.isFixedSize());
  return copy;
}

}  // namespace

// The leading :: is needed, because the plain name would find this method and not the free
// function with two arguments.
const char16_t* GraphicEditorZOR::translate(const char16_t* text) { return ::translate("Menu", text); }

void GraphicEditorZOR::showContextMenu() {
  platform::PopupMenu menu;
  if (isEditable()) {
    appendEditingEntries(menu);
  } else {
    menu.append(Command::ShowAll, translate(u"Show all"));
    menu.append(Command::ShowCurrentClass, translate(u"Show current object class"));
    menu.append(Command::ShowCurrentDetector, translate(u"Show current detector"));
  }
  trackPopupMenu(menu);
}

void GraphicEditorZOR::appendEditingEntries(platform::PopupMenu& menu) const {
  using enum RectangleKind;
  if (!m_selection.empty()) {
    menu.append(Command::Remove, translate(u"Remove"));
    // Outside sample editing, Remove is the only entry.
    if (!editsSamples()) return;
    menu.append(Command::Convert, translate(u"Convert"));
    // Offered only for a mixed selection: two positives and one negative bring up both entries,
    // three positives neither.
    if (hasKind(m_selection, Negative) && hasKind(m_selection, Positive)) {
      menu.append(Command::MarkNegative, translate(u"Mark as negative"));
      menu.append(Command::MarkPositive, translate(u"Mark as positive"));
    }
    menu.appendSeparator();
  }
  if (!editsSamples()) return;
  if (!m_rectangles.empty()) {
    menu.append(Command::RemoveAll, translate(u"Remove all"));
    // The last argument is true only while there is a rectangle of the other kind left to change.
    menu.append(Command::MarkAllNegative, translate(u"Mark all as negative"), hasKind(m_rectangles, Positive));
    menu.append(Command::MarkAllPositive, translate(u"Mark all as positive"), hasKind(m_rectangles, Negative));
    menu.appendSeparator();
  }
  if (hasModel()) menu.append(Command::AddNegatives, translate(u"Add negatives"));
}

void GraphicEditorZOR::onCommand(uint16_t command) {
  switch (command) {
    case Command::Remove: return removeSelected();
    case Command::Copy: return copySelection();
    case Command::Paste: return paste();
    case Command::ResetDetector: return resetCurrent();
    case Command::Convert: return convertSelected();
    case Command::MarkNegative: return markSelected(RectangleKind::Negative);
    case Command::MarkPositive: return markSelected(RectangleKind::Positive);
    case Command::MarkAllNegative: markAll(RectangleKind::Negative); return;
    case Command::MarkAllPositive: markAll(RectangleKind::Positive); return;
    case Command::AddNegatives: return generateNegatives(RectangleKind::Negative);
    case Command::RemoveAll: return removeAll();
    case Command::ToggleRegionEditing: return setRegionVisible(!editsRegion());
    case Command::ShowAll: return m_owner.setFilterMode(MainMenu::FilterMode::AllObjects);
    case Command::ShowCurrentClass: return m_owner.setFilterMode(MainMenu::FilterMode::CurrentClass);
    case Command::ShowCurrentDetector: return m_owner.setFilterMode(MainMenu::FilterMode::CurrentDetector);
    case Command::WholeFrameRegion: return selectOnly(&createRect(kWholeFrame, RectangleKind::Region));
    default: break;
  }
  // The flag ids lie inside the detector range, so they must be sorted out first: 0x811C flips a
  // flag, while 0x811F goes on to the detector branch.
  if (const uint32_t flag = flagToggledBy(command)) {
    // Flips the bit in the canvas's own word: a flag that is set is cleared and the other way
    // round. The repaint is asked for separately below.
    m_canvas->setFlagsSilently(m_canvas->displayFlags() ^ flag);
    m_canvas->invalidateAll();
  } else if (command >= Command::FirstDetector && command <= Command::LastDetector) {
    // No menu binds these ids to detectors, so each stands for the id 0.
    keepMarkedSamples();
    m_store.select(0);
  }
}

void GraphicEditorZOR::copySelection() {
  m_clipboard.clear();
  for (const Rectangle* sample : selectedSamples()) m_clipboard.push_back(copyOf(*sample));
  // Starts the offsets afresh, so that the first paste after a copy lands one step away from the
  // original.
  m_pasteCount = 1;
}

void GraphicEditorZOR::paste() {
  // By index, since the host may empty the clipboard when it hears of the first copy.
  for (size_t index = 0; index < m_clipboard.size() && freeSlots() > 0; ++index) {
    // Copies the clipboard's entry once more, so that it stays in place and can be pasted again.
    // The loop looks at the free slots before each copy, and entries that find no slot are left
    // out.
    auto copy = copyOf(*m_clipboard[index]);
    // The count rises with each pasted sample, not with each command. Two copied samples move by 5
    // and 10 at the first paste and by 15 and 20 at the next.
    copy->move(kPasteOffset * m_pasteCount, kPasteOffset * m_pasteCount);
    ++m_pasteCount;
    // Ownership passes to the editor first, and the selection then refers to the adopted object.
    // After several copies only the last one is selected.
    selectOnly(&adopt(std::move(copy)));
    notifyConfigurationChanged();
  }
}
