/*
 * Exercises window handles, messages, popup menus and message hooks through a fake window that
 * records what reaches it. Sending runs the window's handler before it returns, while posting only
 * queues the message until takePosted collects it. A chosen menu entry arrives as a posted
 * command, and a hook may change a message between posting and taking.
 */
#include <gmock/gmock.h>

#include <thread>

#include "tests/support/fake_window.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(Window, HandlesOfNoLivingWindowAreRefused) {
  // The temporary window is gone at the end of this statement, and its handle outlives it.
  const WindowHandle gone = test::FakeWindow().handle();
  test::FakeWindow living;
  // Even the address of a living window must be refused, because a handle is not a pointer.
  const auto address = static_cast<WindowHandle>(reinterpret_cast<uintptr_t>(&living));
  for (const WindowHandle handle : {gone, address, WindowHandle::None, WindowHandle{1}}) {
    EXPECT_FALSE(isWindow(handle));
    EXPECT_FALSE(postMessage(handle, {1}));
    EXPECT_EQ(sendMessage(handle, {1}), 0);
    EXPECT_FALSE(trackPopupMenu({}, 0, {}, handle));
  }
  EXPECT_EQ(findWindow(living.handle()), &living);
}

TEST(Window, SentMessagesAreHandledAtOnceAndMayNest) {
  test::FakeWindow window;
  window.whenSent = [&](const Message& message) {
    if (message.id == 1) sendMessage(window.handle(), {2});
    postMessage(window.handle(), {message.id + 10});
  };
  EXPECT_EQ(sendMessage(window.handle(), {1, 5, -6}), 1);
  EXPECT_THAT(window.sent, ElementsAre(Message{1, 5, -6}, Message{2}));
  // Message 1 sends message 2 before it posts anything, so the inner call queues 12 first and the
  // outer one 11 after it.
  EXPECT_THAT(window.takePosted(), ElementsAre(Message{12}, Message{11}));
}

TEST(Window, TheQueueTakesMessagesFromAnyThreadUpToALimit) {
  test::FakeWindow window;
  // Both threads post until they are refused, so the total shows that the limit holds for them
  // together and that no accepted message is lost.
  const auto flood = [&] {
    while (postMessage(window.handle(), {1})) {
    }
  };
  std::thread other(flood);
  flood();
  other.join();
  EXPECT_EQ(window.takePosted().size(), 10000U);
}

TEST(Window, OnlyAnEnabledMenuEntryBecomesACommand) {
  PopupMenu menu;
  menu.append(7, u"On");
  menu.appendSeparator();
  menu.append(8, u"Off", false);
  test::FakeWindow window;
  for (const char16_t* pick : {u"Off", u"", u"Absent"}) {
    window.pick = pick;
    EXPECT_FALSE(trackPopupMenu(menu, 0, {}, window.handle()));
  }
  EXPECT_THAT(window.takePosted(), IsEmpty());

  window.pick = u"On";
  EXPECT_TRUE(trackPopupMenu(menu, 0, {}, window.handle()));
  EXPECT_THAT(window.takePosted(), ElementsAre(Message{Msg::Command, 7}));
}

TEST(Window, HooksSeeTheMessagesOfTheirThreadNewestFirst) {
  test::FakeWindow window;
  const auto passOne = [&] {
    postMessage(window.handle(), {1});
    return window.takePosted().at(0).id;
  };
  const HookHandle older = installMessageHook([](Message& message, bool) { message.id *= 10; });
  const HookHandle newer = installMessageHook([](Message& message, bool) { message.id += 2; });
  // The newer hook runs first: (1 + 2) * 10 is 30, where the other order would give 12.
  EXPECT_EQ(passOne(), 30U);
  // The hooks belong to the thread that installed them, so the message of another thread stays 1.
  std::thread([&] { EXPECT_EQ(passOne(), 1U); }).join();
  removeMessageHook(newer);
  EXPECT_EQ(passOne(), 10U);
  removeMessageHook(older);
}

}  // namespace
}  // namespace platform
