/*
 * Passes a new frame size on to the camera model and turns what happens in the scene into
 * C_EventVCA for the event sink. sendObjectEvent() fills in the object's own data and goes through
 * sendEvent().
 */
#include "ruleengine/rule_engine/world/world_data.h"

#include "ruleengine/rule_engine/events/event.h"

void VCDWorldData::setFrameSize(uint16_t newWidth, uint16_t newHeight) {
  width = newWidth;
  height = newHeight;
  resized = true;
  camera.setFrameSize(width, height);
}

void VCDWorldData::sendEvent(uint32_t time, uint32_t eventId, uint32_t objectId, uint32_t subId,
                             const VCDRectangle& box, uint8_t videoSource, uint32_t objectClass) const {
  C_EventVCA event(eventId, time, objectId, subId, box, videoSource, objectClass);
  // With object id 0, or an id that is not in the map, the all-zero box goes out as it is.
  if (objectId != 0 && box == VCDRectangle{}) {
    if (const C_VCDObjectState* object = objects.find(objectId)) event.m_box = object->m_box;
  }
  events.receive(event);
}

void VCDWorldData::sendObjectEvent(uint32_t time, uint32_t eventId, const C_VCDObjectState& object,
                                   uint32_t subId) const {
  sendEvent(time, eventId, object.m_id, subId, object.m_box, object.m_videoSource, object.m_class.classId());
}
