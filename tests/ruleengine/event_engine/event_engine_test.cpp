/*
 * Runs the event engine behind a simulated stream and checks which subscriber hears what. Frames
 * go through the rig into the engine, which calls each subscriber's receive, and the visitor turns
 * the event into a line of text. A non-queuing subscriber hears everything, while a queuing one
 * names event types and profiles by command and may hold on to events. Held events come from a
 * limited pool and must be released. Frames are 3600 ticks apart, the first at 93600, which
 * explains the times in the expected lines.
 */
#include "ruleengine/event_engine/event_engine.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <set>

#include "tests/support/stage_rig.h"

namespace {

using test::hex;
using test::objectAt;
using test::StreamBuilder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::string_view kArrivals = R"(
  //@Task T:1 I:2 "Arrival" {
  external Event #2 := Appeared;
  //@}
)";

// Describes each event, and keeps it until told otherwise.
class Subscriber : public I_EventReceiver_EE, private I_EventVisitor_EE {
 public:
  Subscriber(I_Subscription_EE& engine, SubscriberKind kind, std::string_view command = "")
      : id(engine.subscribeToEventEngine(this, kind)), m_queuing(kind == SubscriberKind::Queuing) {
    EXPECT_TRUE(engine.subscribeToEvents(id, hex(command)));
  }

  // The event is described first, since it must not be read once released. A queuing subscriber
  // that takes an event owes the engine a release later. One that refuses neither keeps nor
  // releases it.
  bool receive(I_Event_EE& event) override {
    event.accept(*this);
    if (!m_queuing) event.release();
    if (m_queuing && takes) kept.push_back(&event);
    return takes;
  }
  // Empties the list, so each call gives what came since the call before.
  std::vector<std::string> heard() { return std::exchange(m_heard, {}); }

  const uint32_t id;
  bool takes = true;
  std::vector<I_Event_EE*> kept;

 private:
  template <class... Values>
  void note(fmt::format_string<Values...> format, Values&&... values) {
    m_heard.push_back(fmt::format(format, std::forward<Values>(values)...));
  }
  void visitVcaEvent(E_vcaEvent_EE& e) override {
    note("vca {:x} at {} object {} x {} class {} profile {} flags {} '{}'", e.eventId, e.frameTime, e.objectId,
         e.box.x1, e.objectClass, e.profileId, e.flags, e.taskName.data());
  }
  void visitSystemEvent(E_systemEvent_EE& e) override { note("system {} {}", e.eventId, e.value); }
  void visitAlarmState(E_alarmState_EE& e) override { note("alarm {} at {}", e.values[2], e.time.value); }
  void visitEventState(E_eventState_EE& e) override { note("state {:x}", e.stateMask); }
  void visitUtcTimeStamp(E_utcTimeStamp_EE& e) override { note("utc {}", e.utcTime.value); }
  void visitProcessedAllEvents(E_processedAllEvents_EE&) override { note("done"); }
  void visitObjectPresent(E_objectPresent_EE& e) override {
    note("present {} at {} in {},{}", e.objectId, e.rtpTime, e.box.x1, e.box.y2);
  }
  void visitConfigEvent(E_configEvent_EE& e) override { note("config {:x} {}x{}", e.configWord, e.width, e.height); }

  bool m_queuing;
  std::vector<std::string> m_heard;
};

// The rig must stay declared before the engine reference, which is initialized from it.
struct EventEngine : testing::Test {
  // A new object in a stream that names the profile, unless that is 0.
  void arrive(uint8_t profile = 0) {
    rig.frameWith([&](StreamBuilder& frame) {
      // The tag goes ahead of the object, and the profile stays in force for later frames that
      // name none.
      if (profile != 0) frame.tag(VCD_ConfigInfoTag, test::Bytes{profile});
      // A fresh id each time makes the object new to the rules, so the arrival event fires again.
      frame.object(objectAt(++lastId, 100, 100).objectClass(3));
    });
  }
  void sync() {
    // Ties stream tick 100000 to UTC tick 5000000. A frame at 97200 is 2800 ticks earlier and thus
    // gets 4997200.
    const test::Bytes point = test::writtenBy([&](C_VCDBitWriter& to) { encodeVCDSyncPoint(to, {100000, 5000000}); });
    rig.frameWith([&](StreamBuilder& frame) { frame.tag(VCD_SyncInfoTag, point); });
  }

  test::StageRig rig{kArrivals};
  I_Subscription_EE& engine = *rig.stage().subscription();
  uint32_t lastId = 0;
};

TEST_F(EventEngine, ASubscriberThatDoesNotQueueGetsEverything) {
  Subscriber all(engine, SubscriberKind::NotQueuing);
  arrive();
  // This kind of subscriber gets the event without class and task name. The queuing one in the
  // next test gets both for the same arrival.
  EXPECT_THAT(all.heard(),
              ElementsAre("vca 20002 at 93600 object 1 x 90 class 0 profile 0 flags 1 ''", "state 80000002", "done"));
  sync();
  rig.configure("");
  EXPECT_THAT(all.heard(), ElementsAre("utc 4997200", "state 0", "done", "config 8000112 640x360"));
}

TEST_F(EventEngine, AQueuingSubscriberGetsItsTypesInItsProfiles) {
  // A command is a row of 16-bit types, each with a 32-bit mask of profiles. Bit 2, value 4,
  // stands for profile 3. Type 2 selects the rule events and type 3 the present objects.
  Subscriber third(engine, SubscriberKind::Queuing, "0002 00000004  0003 00000004");
  // Type 0 ends the row, so the entry for type 2 behind it has no effect and no rule event is
  // heard below.
  Subscriber other(engine, SubscriberKind::Queuing,
                   "000a 00000001  0001 00000000  0009 00000002  0000 00000000 0002 0000ffff");
  arrive();
  // While the stream has named no profile, rule events pass the mask but present objects do not.
  EXPECT_THAT(third.heard(), ElementsAre("vca 20002 at 93600 object 1 x 90 class 3 profile 0 flags 0 'Arrival'"));
  arrive(2);
  EXPECT_THAT(third.heard(), IsEmpty());
  arrive(3);
  EXPECT_THAT(third.heard(), ElementsAre("vca 20002 at 100800 object 3 x 90 class 3 profile 3 flags 0 'Arrival'",
                                         "present 3 at 100800 in 90,120"));
  sync();
  EXPECT_THAT(other.heard(), ElementsAre("done", "done", "done", "utc 5004400", "done"));

  // Unsubscribing takes types without masks, and an unknown type among them does no harm.
  EXPECT_TRUE(engine.unsubscribeFromEvents(third.id, hex("0002 00ff")));
  // Profile 3 still holds from the earlier frame. The idle object is not reported as present.
  rig.frame({objectAt(8, 100, 100), test::ObjectBuilder(9, VCDObjectFlag::Idle).box(0, 0, 9, 9)});
  EXPECT_THAT(third.heard(), ElementsAre("present 8 at 108000 in 90,120"));
}

TEST_F(EventEngine, WithoutRulesOnlyTheTopBitSelects) {
  test::Bytes noScript = hex("08000112 002b 0001 00 0000 0000");
  ASSERT_TRUE(rig.stage().setConfiguration(noScript));
  Subscriber profiles(engine, SubscriberKind::Queuing, "0003 0000ffff  0007 0000ffff");
  // The last entry lacks its mask, which does not spoil the entry before it.
  Subscriber topBit(engine, SubscriberKind::Queuing, "0003 80000000  0007");
  arrive();
  EXPECT_THAT(profiles.heard(), IsEmpty());
  EXPECT_THAT(topBit.heard(), ElementsAre("present 1 at 93600 in 90,120"));
}

TEST_F(EventEngine, ThePoolRunsOutAndRecovers) {
  Subscriber refusing(engine, SubscriberKind::Queuing, "0007 0000ffff");
  Subscriber keeping(engine, SubscriberKind::Queuing, "0007 0000ffff");
  refusing.takes = false;
  for (int round = 0; round < 2; ++round) {
    // Each round sends more frames than the pool has events. Once 256 are kept, the last 44 frames
    // reach neither subscriber. Refused events must return to the pool by themselves, or they
    // would reduce what the other one can keep.
    for (int i = 0; i < 300; ++i) rig.frame();
    EXPECT_EQ(refusing.heard().size(), 256);
    // A set drops duplicates, so its size proves that no event was handed out twice while still
    // held.
    ASSERT_EQ(std::set(keeping.kept.begin(), keeping.kept.end()).size(), 256);
    ASSERT_EQ(keeping.kept.size(), 256);
    // This event is released again in the loop. Had it entered the free list twice, the next round
    // would hand it out twice.
    keeping.kept.front()->release();  // twice must do no harm
    for (I_Event_EE* event : std::exchange(keeping.kept, {})) event->release();
  }
}

TEST_F(EventEngine, HasTwentyPlacesAndRefusesUnknownIds) {
  Subscriber first(engine, SubscriberKind::NotQueuing);
  // A null receiver uses up no place, so the next id is still 2.
  EXPECT_EQ(engine.subscribeToEventEngine(nullptr, SubscriberKind::Queuing), 0);
  for (uint32_t id = 2; id <= 20; ++id) EXPECT_EQ(engine.subscribeToEventEngine(&first, SubscriberKind::Queuing), id);
  EXPECT_EQ(engine.subscribeToEventEngine(&first, SubscriberKind::Queuing), 0);
  // Both commands have an odd number of bytes, 1 and 21, and can't be a row of two-byte types.
  EXPECT_FALSE(engine.unsubscribeFromEvents(5, hex("00")));
  EXPECT_FALSE(engine.unsubscribeFromEvents(5, test::Bytes(21)));

  EXPECT_TRUE(engine.subscribeToEvents(1, hex("0007 0000ffff")));
  EXPECT_TRUE(engine.unsubscribeFromEventEngine(1));
  // Id 1 has just been given up, and 0 and 21 lie outside the range of 1 to 20.
  for (const uint32_t id : {0, 1, 21}) {
    EXPECT_FALSE(engine.unsubscribeFromEventEngine(id));
    EXPECT_FALSE(engine.subscribeToEvents(id, {}));
    EXPECT_FALSE(engine.unsubscribeFromEvents(id, hex("0002")));
  }
  EXPECT_EQ(engine.subscribeToEventEngine(&first, SubscriberKind::Queuing), 1);
  arrive();
  // The new holder of place 1 must not inherit the selection made before the place was given up.
  EXPECT_THAT(first.heard(), IsEmpty());
}

TEST_F(EventEngine, PassesOnAnApplicationsOwnEvents) {
  // The sync point has to be in the world state before the alarm arrives, as its UTC time is
  // worked out from it.
  sync();
  C_EventEngineWrapper_EE own(rig.stage().getReadWorldState(), 0);
  ASSERT_TRUE(own.init());
  own.processEvent(EventEngineCode::NewConfiguration);
  Subscriber all(own.subscription(), SubscriberKind::NotQueuing);
  Subscriber alarms(own.subscription(), SubscriberKind::Queuing, "0006 00000001");
  Subscriber system(own.subscription(), SubscriberKind::Queuing, "0005 00000001");

  C_EventSystem systemEvent(4);
  systemEvent.m_value = 5;
  own.receive(systemEvent);
  C_EventAlarmState alarm;
  alarm.m_values[2] = 6;
  alarm.m_eventTime = 100001;
  alarm.m_param = 1;
  own.receive(alarm);
  // Tick 100001 is one past the sync point, hence 5000001. The queuing subscriber gets the same
  // alarm with time 0.
  EXPECT_THAT(all.heard(), ElementsAre("system 4 5", "alarm 6 at 5000001"));
  EXPECT_THAT(alarms.heard(), ElementsAre("alarm 6 at 0"));
  EXPECT_THAT(system.heard(), ElementsAre("system 4 5"));
}

}  // namespace
