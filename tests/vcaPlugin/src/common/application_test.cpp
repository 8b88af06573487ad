/*
 * Tests what the plug-in object changes around it: the numeric locale of its thread and the key
 * messages of a window, both of which must be as before once it is gone. A last test reloads
 * translations and the style sheet in one thread while another reads them.
 */
#include "vcaPlugin/src/common/application.h"

#include <gmock/gmock.h>

#include <clocale>
#include <thread>

#include "tests/support/fake_window.h"
#include "tests/support/test_files.h"
#include "vcaPlugin/src/common/language/translations.h"
#include "vcaPlugin/src/common/style/style_sheet.h"

namespace {

TEST(Application, ChangesOnlyItsThreadsLocaleAndPutsThatBack) {
  ASSERT_NE(std::setlocale(LC_NUMERIC, "C.utf8"), nullptr);
  // A second thread can tell its own locale from the process-wide one set above.
  std::thread([] {
    {
      CPlugin plugin;
      EXPECT_EQ(plugin.localeName(), "C.utf8");
      EXPECT_EQ(platform::numericLocaleName(), "C");
      // setlocale reports the process-wide locale, which has to stay as it was while this thread
      // uses "C".
      EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C.utf8");
      EXPECT_NE(plugin.locale().handle(), nullptr);

      plugin.setLocaleName("no such locale");
      EXPECT_EQ(plugin.locale().handle(), nullptr);
      EXPECT_EQ(plugin.decimalPoint(), '.');
      plugin.setLocaleName("POSIX");
    }
    EXPECT_EQ(platform::numericLocaleName(), "C.utf8");
  }).join();
  // This setting belongs to the whole process and would reach later tests.
  std::setlocale(LC_NUMERIC, "C");
}

TEST(Application, ItsHookSwallowsTheKeysThatItHandles) {
  struct Swallowing : CPlugin {
    bool PreTranslateMessage(const platform::Message& message) override { return message.wParam == 1; }
  };
  using platform::Message;
  constexpr Message kHandled = {platform::Msg::KeyDown, 1, 2};
  constexpr Message kOtherKey = {platform::Msg::KeyDown, 2, 2};
  // It has the wParam that the override accepts but is no key message, so the hook must let it
  // through.
  constexpr Message kNoKey = {platform::Msg::Command, 1, 2};
  test::FakeWindow window;
  {
    Swallowing plugin;
    plugin.installKeyboardHook();
    for (const Message& message : {kHandled, kOtherKey, kNoKey}) platform::postMessage(window.handle(), message);
    // A swallowed message is still delivered, but blanked to Message{}.
    EXPECT_THAT(window.takePosted(), testing::ElementsAre(Message{}, kOtherKey, kNoKey));
  }
  platform::postMessage(window.handle(), kHandled);
  EXPECT_THAT(window.takePosted(), testing::ElementsAre(kHandled));
}

TEST(Application, OneObjectMayBeCreatedWhileAnotherDraws) {
  const std::string resources = test::sourceFolder() / "resources";
  loadStyleSheet(resources);
  std::thread creator([&] {
    for (int i = 0; i < 40; ++i) {
      loadTranslations(resources.c_str(), "plugin_zor", i % 2 == 0 ? "de" : "en");
      loadStyleSheet(resources);
    }
  });
  for (int i = 0; i < 4000; ++i) {
    const std::u16string_view text = translate("Menu", u"Remove");
    // Either language is right, depending on the moment; the text must stay readable while the
    // other thread replaces the translations.
    EXPECT_TRUE(text == u"Remove" || text == u"Entfernen");
    EXPECT_EQ(styleSheet().font(FontSlot::OnScreenText).family, "Arial");
  }
  creator.join();
}

}  // namespace
