/*
 * Packs a selection into a single message and sends it to the panel's window.
 */
#include "vcaPlugin/src/plugin_zor/editor/callbacks.h"

#include "vcaPlugin/src/common/api/host_messages.h"

void SelectionCallback::notifySelection(uint16_t index, uint16_t group) const {
  // Index 5 in group 2 gives 0x00020005; group bits above the lowest seven are dropped.
  platform::sendMessage(m_panel, {kPanelMessage, PanelNotice::SelectionChanged, (group & 0x7F) << 16 | index});
}
