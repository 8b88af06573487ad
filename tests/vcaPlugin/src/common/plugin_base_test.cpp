/*
 * Drives VcaPluginBase the way a host does, with messages, options and packets, and records what
 * comes out. A derived Plugin notes the virtual hooks as letters, while a ProbePlane on its canvas
 * journals what reaches the planes. Together they show which way a message took. Fakes for window,
 * registry and scene builder cover threads, teardown and logging without a desktop.
 */
#include <gmock/gmock.h>

#include <array>
#include <thread>

#include "tests/support/fake_window.h"
#include "tests/support/recording_builder.h"
#include "tests/support/test_registry.h"
#include "tests/vcaPlugin/src/common/probe_plane.h"
#include "vcaPlugin/src/common/api/host_messages.h"
#include "vcaPlugin/src/common/main_menu.h"
#include "vcaPlugin/src/common/ticker.h"
#include "vcaPlugin/src/common/vca_plugin_base.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Journal = std::vector<test::ProbePlane::Call>;
namespace Msg = platform::Msg;

// A time that needs more than 32 bits is absolute and sets the clock; the small values in the
// tests are media times that count on from it. The flag is passed on to the callback but does not
// appear in mediaTime.
constexpr uint64_t kAbsolute = uint64_t{5} << 32;
constexpr uint64_t kTimeFlag = uint64_t{1} << 60;

class Plugin : public VcaPluginBase {
 public:
  // Base classes are built before members, so VcaPluginBase receives the address of owner before
  // owner exists and must not use it in its constructor.
  explicit Plugin(Journal& journal, SG::Factory* factory = nullptr, test::PresentLog* presented = nullptr)
      : VcaPluginBase(0, &owner, presented ? test::PresentLog::record : nullptr, presented, factory),
        plane('e', journal) {
    m_canvas.attachPlane(Canvas::Plane::Editor, &plane);
    initLogging("probe");
    // Drops what attaching and logging may have told the plane, so each test starts with an empty
    // journal.
    journal.clear();
  }

  // Does what real planes do while they are destroyed, and what a host might do meanwhile.
  ~Plugin() override {
    // Must come first: the calls below would otherwise reach the plane and the host. The members
    // are destroyed before the base class, so the base has to stop using plane and owner while
    // they still exist.
    beginTeardown();
    m_canvas.invalidate(1, 1, 5, 5);
    m_canvas.invalidateAll();
    handleMessage(Msg::Command, HostCommand::Repaint, 0);
    handleMessage(Msg::Command, HostCommand::Tick, 0);
  }

  int configure(uint32_t /*algorithmId*/, const uint8_t* /*blob*/, int /*size*/) override { return 0; }
  void signalUpdateConfigTag() override { hooks += 'c'; }
  void refreshDisplay() override { hooks += 'r'; }
  void onSecondTick() override { hooks += 'S'; }
  void showHelp() override { hooks += 'h'; }
  void onSlowTick() override { hooks += 's'; }
  void attachSceneGraph(SGBuilderProxy* /*builder*/) override { hooks += 'b'; }

  int packet(uint64_t time, uint8_t sequence, uint8_t rtpTime = 0, uint8_t payloadType = 98) {
    // An RTP header of 12 bytes. Sequence number and timestamp have just their lowest byte set, at
    // offsets 3 and 7, so tests are limited to values up to 255.
    const std::array<uint8_t, 12> header = {0x80, payloadType, 0, sequence, 0, 0, 0, rtpTime};
    return preparePacket({time}, nullptr, 0, header.data());
  }

  // The hooks that it caused.
  std::string tick() {
    hooks.clear();
    handleMessage(Msg::Command, HostCommand::Tick, 0);
    return hooks;
  }

  using VcaPluginBase::m_canvas;
  MainMenu owner{"probe", "", "en"};
  test::ProbePlane plane;
  std::string hooks;
};

TEST(PluginBase, RoutesMessages) {
  // With flags 0x1000 a left press and with 0x0800 a right press are kept from the planes, while a
  // right release passes with flags 0. F1 goes to the help hook instead of the planes, and the
  // user message does both, telling the planes and signalling the configuration.
  const struct {
    uint32_t flags;
    platform::Message message;
    bool reachesPlanes;
    const char* hooks = "";
  } cases[] = {
      {0x1800, {Msg::MouseMove}, true},
      {0x1800, {Msg::LeftButtonUp, 0x8065}, true},
      {0x1000, {Msg::LeftButtonDown}, false},
      {0x0800, {Msg::RightButtonDown}, false},
      {0, {Msg::RightButtonUp}, true},
      {0, {Msg::LeftButtonDoubleClick}, true},
      {0, {Msg::KeyDown, platform::Key::Delete}, true},
      {0, {Msg::KeyDown, platform::Key::F1}, false, "h"},
      {0, {Msg::Command, 0x7F002}, false},
      {0, {Msg::Command, 0x8065}, true},
      {0, {Msg::User, 0x8065}, true, "c"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    Journal journal;
    Plugin plugin(journal);
    plugin.setMode(0, each.flags);
    // Clears what the change of mode may have caused, so that the count below is about the one
    // message.
    journal.clear();
    plugin.handleMessage(each.message.id, each.message.wParam, 0);
    EXPECT_EQ(journal.size(), each.reachesPlanes ? 1U : 0U);
    EXPECT_EQ(plugin.hooks, each.hooks);
  }
}

TEST(PluginBase, OptionsChangeTheCanvasFlagsUntilTheModeChanges) {
  Journal journal;
  Plugin plugin(journal);
  plugin.setMode(0, 2);
  EXPECT_EQ(plugin.setOption("showObjectId", "true"), 0);
  EXPECT_EQ(plugin.setOption("showAttributes", "1"), 0);
  plugin.setMode(1, 2);
  // Both options survive this call, which repeats the flags 2. "True" is accepted with 0 but does
  // not count as true, so it takes 0x80000000 away again. The later call with flags 3 drops the
  // options altogether.
  EXPECT_EQ(plugin.m_canvas.displayFlags(), 0x80800002);
  EXPECT_EQ(plugin.setOption("showObjectId", "True"), 0);
  EXPECT_EQ(plugin.m_canvas.displayFlags(), 0x800002U);
  plugin.setMode(0, 3);
  EXPECT_EQ(plugin.m_canvas.displayFlags(), 3U);

  EXPECT_EQ(plugin.setOption("showObjectId", nullptr), -1);
  EXPECT_EQ(plugin.setOption("paused", "1"), -1);
  EXPECT_EQ(plugin.setOption(nullptr, "1"), -1);
}

TEST(PluginBase, APauseRefusesPacketsButKeepsTheClockAndTheSequence) {
  Journal journal;
  Plugin plugin(journal);
  EXPECT_EQ(plugin.packet(10, 1), RtpCheck::InOrder);
  plugin.setOption("pause", "TRUE");
  EXPECT_EQ(plugin.packet(20, 2), RtpCheck::Refused);
  // The refused packet has still moved the clock to 20 and used up number 2, which is why number 3
  // is in order after the pause.
  EXPECT_EQ(plugin.m_canvas.mediaTime(), 20U);
  // For the pause a null value means off, unlike for showObjectId, where it is an error.
  plugin.setOption("pause", nullptr);
  EXPECT_EQ(plugin.packet(30, 3), RtpCheck::InOrder);
  EXPECT_EQ(plugin.packet(40, 5), RtpCheck::AfterGap);
  // Another payload type is refused before the clock is touched, so the time stays at 40.
  EXPECT_EQ(plugin.packet(50, 6, 0, 97), RtpCheck::Refused);
  EXPECT_EQ(plugin.m_canvas.mediaTime(), 40U);
}

TEST(PluginBase, TheMediaClockCountsFromTheLastAbsoluteTime) {
  Journal journal;
  Plugin plugin(journal);
  plugin.packet(kTimeFlag | kAbsolute, 1, 100);
  EXPECT_EQ(plugin.m_canvas.mediaTime(), kAbsolute);
  EXPECT_EQ(plugin.packet(kTimeFlag | kAbsolute, 1, 100), RtpCheck::Refused);

  uint64_t told = 0;
  // Setting the callback reports the current time at once, with its flag. From then on the packet
  // with the repeated number 1 is accepted, though it was refused just before.
  plugin.setMediaTimeCallback([](void* out, uint64_t time, uint16_t) { *static_cast<uint64_t*>(out) = time; }, &told);
  EXPECT_EQ(told, kTimeFlag | kAbsolute);
  // A host that follows the time may also repeat packets.
  EXPECT_EQ(plugin.packet(130, 1, 130), RtpCheck::InOrder);
  // The base is kAbsolute at timestamp 100, so 130 gives + 30 and 70 gives - 30. The next absolute
  // time comes at timestamp 200 and becomes the new base, and 250 then gives + 50.
  EXPECT_EQ(plugin.m_canvas.mediaTime(), kAbsolute + 30);
  plugin.packet(70, 2, 70);
  EXPECT_EQ(plugin.m_canvas.mediaTime(), kAbsolute - 30);
  plugin.packet(2 * kAbsolute, 3, 200);
  plugin.packet(250, 4, 250);
  EXPECT_EQ(plugin.m_canvas.mediaTime(), 2 * kAbsolute + 50);
}

TEST(PluginBase, TicksAreCountedWithoutABuilder) {
  Journal journal;
  test::RecordingFactory unfit(0x70001);
  Plugin plugin(journal, &unfit);
  std::string rhythm;
  for (int i = 0; i < 18; ++i) rhythm.append(".").append(plugin.tick());
  // Each dot is one tick, followed by its hooks: the slow tick comes with the 6th, 12th and 18th,
  // the second tick with the 6th and 18th.
  EXPECT_EQ(rhythm, "......sS......s......sS");
  EXPECT_THAT(journal,
              testing::AllOf(testing::SizeIs(18), testing::Each(test::ProbePlane::Call{'e', PlaneNotification::Tick})));
}

TEST(PluginBase, WithABuilderTicksFollowTheMediaTime) {
  Journal journal;
  test::RecordingFactory factory;
  {
    Plugin plugin(journal, &factory);
    // The hook ran from the body of the Plugin constructor; during the base constructor the
    // override could not have been reached.
    EXPECT_EQ(plugin.hooks, "b");
    // A media time of 90000 is not yet enough for the second tick, 90001 is. Ticks of the host
    // alone do not count here, and with a builder they are not passed to the planes.
    plugin.packet(90000, 1);
    EXPECT_EQ(plugin.tick(), "");
    plugin.packet(90001, 2);
    EXPECT_EQ(plugin.tick(), "S");
    plugin.setOption("pause", "1");
    EXPECT_EQ(plugin.tick(), "");
    EXPECT_THAT(journal, IsEmpty());

    plugin.setMode(0, 1);
    plugin.m_canvas.paint(true);
    EXPECT_EQ(plugin.tick(), "r");
    EXPECT_FALSE(plugin.m_canvas.isDirty()) << "without a window the tick ends with a scene";
  }
  // The inner block has destroyed the plug-in by now, so the builder must have been given back.
  EXPECT_EQ(factory.acquired, 0);
  EXPECT_EQ(factory.builder.scenesShown(), 2);
}

TEST(PluginBase, AnotherThreadGetsThroughWhileAMenuIsOpen) {
  Journal journal;
  test::FakeWindow window;
  Plugin plugin(journal);
  plugin.m_canvas.setTarget(window.handle(), nullptr, nullptr);
  window.takePosted();
  platform::PopupMenu menu;
  menu.append(0x8101, u"Remove");
  plugin.plane.whenTold = [&](uint32_t message) {
    if (message == Msg::RightButtonUp) plugin.plane.trackPopupMenu(menu);
  };
  // Waits for the other thread to finish. If the plug-in kept other threads out while its menu is
  // open, the join would never return.
  const auto askForHelp = [&] {
    std::thread([&] { plugin.handleMessage(Msg::KeyDown, platform::Key::F1, 0); }).join();
  };
  window.whileMenuIsOpen = askForHelp;
  window.pick = u"Remove";

  plugin.handleMessage(Msg::RightButtonUp, 0, 0);
  // The second call shows that other threads also get through once the message has been handled.
  askForHelp();
  EXPECT_EQ(plugin.hooks, "hh");
  // The chosen entry arrives as a posted command, not as a direct call from within the menu.
  EXPECT_THAT(window.takePosted(), ElementsAre(platform::Message{Msg::Command, 0x8101}));
}

TEST(PluginBase, TeardownReachesNeitherPlanesNorHost) {
  for (const bool withWindow : {false, true}) {
    Journal journal;
    test::FakeWindow window;
    test::PresentLog presented;
    Gdiplus::Bitmap target(176, 144);
    auto plugin = std::make_unique<Plugin>(journal, nullptr, &presented);
    plugin->m_canvas.setTarget(withWindow ? window.handle() : platform::WindowHandle::None, &target, nullptr);
    window.pump(*plugin);
    ASSERT_EQ(presented.rectangles.size(), 1U);
    journal.clear();

    // The destructor of Plugin itself invalidates, repaints and ticks, so this line provokes what
    // the checks below rule out, with a window as well as without one.
    plugin.reset();
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_THAT(window.takePosted(), IsEmpty());
    EXPECT_EQ(presented.rectangles.size(), 1U);
  }
}

TEST(PluginBase, LogsWhereTheRegistrySaysAndKeepsExceptionsFromTheHost) {
  const test::TempFolder folder;
  const test::TempRegistry registry(0x8008, folder.path());
  Journal journal;
  Plugin plugin(journal);
  // The exception starts in a plane during a tick. handleMessage has to catch it and log its text,
  // or the next line would end the test.
  plugin.plane.whenTold = [](uint32_t) { throw std::runtime_error("out of ink"); };
  plugin.tick();

  const std::filesystem::path file = *std::filesystem::directory_iterator(folder.path());
  EXPECT_THAT(file.filename().string(), testing::MatchesRegex("probe-search-[-0-9]{19}\\.log"));
  EXPECT_THAT(test::readText(file), testing::EndsWith(" out of ink\n"));
}

TEST(Ticker, PostsToTheWindowThatItIsGiven) {
  test::FakeWindow window;
  Ticker ticker;
  ticker.setWindow(window.handle());
  // The message comes in the ticker's own time, so the loop asks every 10 milliseconds until it is
  // there.
  std::optional<platform::Message> message;
  while (!(message = window.takePostedMessage())) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(message, (platform::Message{Msg::Command, 0x8011, 0}));
}

}  // namespace
