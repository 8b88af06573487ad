/*
 * Checks the plug-in under concurrent calls, first on one object and then on several. In the first
 * test seven threads call into a host while its menu is open, and the host must still work
 * afterwards. In the second, four independent sessions run side by side and must save the same
 * bytes as one that runs alone.
 */
#include <gmock/gmock.h>

#include <thread>

#include "tests/support/plugin_driver.h"
#include "tests/support/stream_builder.h"

namespace {

using namespace test;
using namespace testing;

constexpr int kRounds = 8;

TEST(PluginThreads, OthersGetThroughWhileAMenuIsOpen) {
  PluginDriver host;
  host->setMode(0, kEditingSamples | DisplayFlag::Boxes);
  host.teach(wheelScene(1));
  host.click({64, 160});
  const Bytes blob = host.save();
  const Gdiplus::Bitmap picture = wheelScene(2).picture();
  StreamBuilder stream;

  // Only the feeding job touches the stream builder, so the threads share the host but not the
  // builder's state.
  const std::vector<std::function<void(int)>> jobs = {
      [&](int) { host.show(picture); },
      [&](int) { EXPECT_EQ(host.configure(blob), 0); },
      [&](int) { EXPECT_GT(host.save().size(), 4096U); },
      [&](int) { host->setTarget(host.window.handle(), &host.target, nullptr); },
      [&](int round) {
        host.drag({100 + round, 100}, {300, 200});
      },
      [&](int round) { host.feed(stream.frame(3600 * round, {ObjectBuilder(7).box(10, 20, 50 + round, 90)}).at(0)); },
      [&](int) { host.set("tabpage", "65537"); },
  };
  // Were the lock still held, the joins would never return.
  host.window.whileMenuIsOpen = [&] {
    // The threads join when this vector is destroyed, so the callback returns to the open menu
    // only after the last job has ended.
    std::vector<std::jthread> threads;
    for (const auto& job : jobs) {
      threads.emplace_back([&job] {
        for (int round = 1; round <= kRounds; ++round) job(round);
      });
    }
  };
  EXPECT_THAT(host.menu(u"Remove"), StartsWith("Remove|"));

  // The callback is dropped before the final check, which expects six hits in whatever order the
  // jobs ended.
  host.window.whileMenuIsOpen = nullptr;
  host.show(picture);
  EXPECT_THAT(host.boxes(), SizeIs(6));
}

TEST(PluginThreads, ObjectsShareNothingThatMatters) {
  const auto session = [](const char* language) {
    PluginDriver host(createPlugin(language));
    host->setMode(0, kEditingSamples | DisplayFlag::Boxes);
    host.feed(StreamBuilder().frame(3600, {ObjectBuilder(7).box(10, 20, 50, 90)}).at(0));
    host.teach(wheelScene(1));
    host.drag({64, 160}, {80, 168});
    host.menu();
    for (const uint16_t command : {0x8102, 0x8103, 0x8103, 0x810B}) host.command(command);
    host.set("learn", "65537");
    return host.save();
  };
  std::array<Bytes, 4> blobs;
  {
    std::vector<std::jthread> threads;
    // Takes i by value because the loop moves on, and each thread writes its own element, which
    // needs no lock.
    for (size_t i = 0; i < blobs.size(); ++i) threads.emplace_back([&, i] { blobs[i] = session(i % 2 ? "de" : "en"); });
  }
  // Read after the inner block has joined the threads. The language must not change the saved
  // bytes either.
  EXPECT_THAT(blobs, Each(Eq(session("en"))));
}

}  // namespace
