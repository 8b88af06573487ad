/*
 * Gives the tests a world and a stream builder whose packets are fed to it one at a time. Events
 * the world sends come back through keep, which stores copies in the order of sending, and
 * takeEventIds hands them over and empties the list. A test can thus change the stream between
 * frames and look at the events of each step alone.
 */
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <utility>
#include <vector>

#include "ruleengine/rule_engine/events/event.h"
#include "ruleengine/rule_engine/world/world_state.h"
#include "ruleengine/vcd/packet/rtp_packet.h"
#include "tests/support/config_samples.h"
#include "tests/support/stream_builder.h"

// A world with both maps, fed by a stream of 640 x 360.
class WorldTest : public testing::Test {
 protected:
  using Object = test::ObjectBuilder;
  using Type = VCAEventType;
  using Ids = std::vector<uint32_t>;

  WorldTest() {
    m_world->bind(*this, &WorldTest::keep);
    world.initMaps(true, true, 0);
  }

  void feed(const test::Packets& packets) {
    for (const test::Bytes& bytes : packets) {
      // One packet object serves for all; its data is replaced before each call.
      m_packet.setData(bytes);
      world.processPacket(&m_packet);
    }
  }
  void frame(uint32_t time, const std::vector<Object>& objects = {}) { feed(stream.frame(time, objects)); }
  void endFrame() { feed(stream.endFrame()); }
  static Object boxAt(uint32_t id, int32_t x = 10, uint8_t flags = 0) {
    return Object(id, flags).box(x, 20, x + 40, 100);
  }

  template <class Write, class Record>
  static test::Bytes section(uint16_t tag, Write write, const Record& record) {
    return test::configElement(tag,
                               test::writtenBy([&](C_VCDBitWriter& writer) { EXPECT_TRUE(write(writer, record)); }));
  }
  bool configure(const test::Bytes& sections) { return world.configure(test::configBlob(0x08000112, sections)); }

  // Of the events since the last call.
  Ids takeEventIds() {
    Ids ids;
    for (const C_EventVCA& event : std::exchange(events, {})) ids.push_back(event.eventId());
    return ids;
  }
  static uint32_t id(Type type, uint32_t instance = 0) { return makeEventId(type, instance); }

 private:
  // Stores a copy, so that a test can look at the event after the world has finished with it.
  void keep(C_Event& event) { events.push_back(*safeDowncast<C_EventVCA>(&event)); }

  using World = C_SingleEventCallback<C_VCDWorldState, WorldTest>;
  // Has to be declared before the reference world, which is initialised from it; members are set
  // up in the order of declaration.
  std::unique_ptr<World> m_world = std::make_unique<World>();
  C_RTPPacket m_packet;

 protected:
  C_VCDWorldState& world = *m_world;
  test::StreamBuilder stream;
  std::vector<C_EventVCA> events;
};
