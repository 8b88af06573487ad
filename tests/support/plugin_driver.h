#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/bytes.h"
#include "tests/support/cluttered_scene.h"
#include "tests/support/fake_window.h"
#include "tests/support/test_files.h"
#include "tests/support/test_registry.h"
#include "vcaPlugin/src/common/api/display_flags.h"
#include "vcaPlugin/src/common/api/vca_ui_plugin.h"

namespace test {

// An export of this build's plugin_zor.so, which is loaded on first use and stays. Null when there is none.
void* pluginExport(const char* name);

using PluginObject = std::unique_ptr<VcaUiPluginBase, void (*)(VcaUiPluginBase*)>;

// A new object of that library, with the project's resources unless another folder is given.
PluginObject createPlugin(const char* language = "en", SG::Factory* factory = nullptr,
                          const std::filesystem::path& resourceFolder = sourceFolder() / "resources");

// The registry's log level for the plug-in log with the operations that the plug-in reports.
inline constexpr uint32_t kOperationsLog = 0x8008;

// Turns on the plug-in log, for the objects made while it lives, into a folder of its own. Make it before any thread
// starts, and before the objects whose logs it is to hold.
class TempPluginLog {
 public:
  TempPluginLog() : m_registry(kOperationsLog, m_folder.path()) {}

  // What the logs written so far hold, one file after another.
  std::string text() const;
  // The same, and the files go, so that the next call sees only what comes after.
  std::string take();

 private:
  TempFolder m_folder;
  TempRegistry m_registry;
};

inline constexpr uint32_t kAlgorithmId = 0x02000001;
inline constexpr uint32_t kViewing = DisplayFlag::Interactive | DisplayFlag::MouseInput;
inline constexpr uint32_t kEditingSamples = kViewing | DisplayFlag::EditorOnly | DisplayFlag::EditSamples;
inline constexpr uint32_t kEditingRegion = kViewing | DisplayFlag::EditRegion;

// One item of a box list, in pixels of a 640 x 360 picture.
struct LabelledBox {
  int label = 1;
  Gdiplus::Rect rect;

  bool operator==(const LabelledBox&) const = default;
};
using LabelledBoxes = std::vector<LabelledBox>;

std::ostream& operator<<(std::ostream& stream, const LabelledBox& box);
LabelledBoxes labelled(int label, const std::vector<Gdiplus::Rect>& rects);
// As the options take it.
std::string boxList(const LabelledBoxes& boxes);

// A 640 x 360 picture with six objects of 64 x 64. The seed also chooses their places.
ClutteredScene wheelScene(uint32_t seed);

// Plays the host of one plug-in object: a window, a property panel and a target of 640 x 360, with the samples open for
// editing. Operations that would leave messages in the window's queue hand them back before they return.
class PluginDriver {
 public:
  explicit PluginDriver(PluginObject object = createPlugin());

  FakeWindow window;
  FakeWindow panel;
  Gdiplus::Bitmap target{640, 360};

  VcaUiPluginBase* operator->() const { return m_object.get(); }
  void pump() { window.pump(*m_object); }

  int set(const char* key, const char* value);
  int set(const char* key, const std::string& value) { return set(key, value.c_str()); }
  std::string get(const char* key) const;
  // The editor's samples: the positive ones first, and of each label the newest first.
  LabelledBoxes boxes() const;

  void show(Gdiplus::Bitmap picture);
  // Shows the scene, and has the detector learn its objects against its clutter. The result of "learn".
  int teach(const ClutteredScene& scene, const char* id = "65537");
  void feed(const Bytes& packet, Time64 time = {});

  Bytes save() const;
  int configure(const Bytes& blob);

  void send(uint32_t message, uintptr_t wParam = 0, platform::Point position = {});
  void command(uint16_t id) { send(platform::Msg::Command, id); }
  // `keys` are platform::MouseKey bits.
  void drag(platform::Point from, platform::Point to, uint32_t keys = 0);
  void click(platform::Point position, uint32_t keys = 0) { drag(position, position, keys); }
  // Opens the context menu and picks that entry. Gives the entries as "Remove|-|(Greyed)|".
  std::string menu(std::u16string pick = {});

 private:
  PluginObject m_object;
};

}  // namespace test
