/*
 * Loads the plug-in library, creates objects from it and drives one the way a host does, with
 * options, mouse messages, pictures and stream packets. PluginDriver passes each action to the
 * object and then pumps the window's queue, so that messages posted on the way are handled before
 * the test goes on. Boxes travel as text in fractions of kZORUnit, and are converted to and from
 * pixels of a 640 x 360 picture here.
 */
#include "tests/support/plugin_driver.h"

#include <dlfcn.h>
#include <fmt/core.h>

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "platform/text/unicode.h"
#include "tests/support/test_files.h"

namespace test {
namespace {

namespace Msg = platform::Msg;

constexpr double kUnitsPerColumn = kZORUnit / 640.0;
constexpr double kUnitsPerRow = kZORUnit / 360.0;
constexpr int kRtpHeaderSize = 12;

int32_t rounded(double value) { return static_cast<int32_t>(std::lround(value)); }

void ignorePresented(void* /*context*/, const Gdiplus::Rect* /*painted*/) {}

}  // namespace

void* pluginExport(const char* name) {
  // The static is set once, even when loading fails: it then stays null, and later calls throw
  // without another attempt.
  static void* const library = dlopen((binaryFolder() / "plugin_zor.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) throw std::runtime_error("cannot load plugin_zor.so");
  return dlsym(library, name);
}

PluginObject createPlugin(const char* language, SG::Factory* factory, const std::filesystem::path& resourceFolder) {
  // decltype takes only the function's type from the header, so the test program need not link
  // against the plug-in. The library's own destroy function becomes the deleter, so an object is
  // freed by the side that made it.
  const auto create = reinterpret_cast<decltype(&createUiPluginV2)>(pluginExport("createUiPluginV2"));
  const auto destroy = reinterpret_cast<decltype(&destroyUiPlugin)>(pluginExport("destroyUiPlugin"));
  return {create(resourceFolder.c_str(), language, ignorePresented, nullptr, factory), destroy};
}

std::ostream& operator<<(std::ostream& stream, const LabelledBox& box) {
  return stream << fmt::format("{}: {},{} {}x{}", box.label, box.rect.x, box.rect.y, box.rect.width, box.rect.height);
}

LabelledBoxes labelled(int label, const std::vector<Gdiplus::Rect>& rects) {
  LabelledBoxes boxes;
  for (const Gdiplus::Rect& rect : rects) boxes.push_back({label, rect});
  return boxes;
}

std::string TempPluginLog::text() const {
  std::string text;
  // The directory is iterated in no specified order, so with several logs the order of their texts
  // is not fixed.
  for (const auto& entry : std::filesystem::directory_iterator(m_folder.path())) text += readText(entry);
  return text;
}

std::string TempPluginLog::take() {
  std::string text;
  for (const auto& entry : std::filesystem::directory_iterator(m_folder.path())) {
    text += readText(entry);
    std::filesystem::remove(entry);
  }
  return text;
}

std::string boxList(const LabelledBoxes& boxes) {
  std::string text;
  for (const auto& [label, rect] : boxes) {
    // Column 320 becomes half of kZORUnit. As long as a pixel spans more than one unit, rounding
    // here and again in boxes() gives back the same pixel.
    text += fmt::format("{};{};{};{};{}|", label, rounded(rect.x * kUnitsPerColumn), rounded(rect.y * kUnitsPerRow),
                        rounded(rect.width * kUnitsPerColumn), rounded(rect.height * kUnitsPerRow));
  }
  return text;
}

ClutteredScene wheelScene(uint32_t seed) {
  std::vector<Gdiplus::Rect> objects(6);
  // The columns start at 32, 128 and so on to 512, the rows at 32, 128 or 224, so no two objects
  // touch. With seed 1 the first object is at y = 128 and the third at 32. Seeds that differ by 3
  // give the same places.
  for (int32_t i = 0; i < 6; ++i) objects[i] = {32 + 96 * i, 32 + 96 * static_cast<int32_t>((i + seed) % 3), 64, 64};
  return {{640, 360}, objects, seed};
}

PluginDriver::PluginDriver(PluginObject object) : m_object(std::move(object)) {
  // The object is the last member and so is destroyed first, while the windows and the target it
  // was given still exist. Whatever these two calls post is pumped by the set() that follows.
  m_object->setTarget(window.handle(), &target, nullptr);
  m_object->setMode(0, kEditingSamples);
  set("propertyPanel", std::to_string(static_cast<uintptr_t>(panel.handle())));
}

int PluginDriver::set(const char* key, const char* value) {
  const int result = m_object->setOption(key, value);
  pump();
  return result;
}

std::string PluginDriver::get(const char* key) const {
  std::string answer(UINT16_MAX, '\0');
  // The result of getOption() is used as the length of the answer, which can hold at most 65535
  // characters.
  answer.resize(m_object->getOption(key, answer.data(), static_cast<int>(answer.size())));
  return answer;
}

LabelledBoxes PluginDriver::boxes() const {
  LabelledBoxes boxes;
  std::istringstream list(get("boundingboxes"));
  char separator = 0;
  // The separators are read but not compared. The last one must be there too, so an item that is
  // cut short ends the list and is dropped, and an empty answer gives no boxes.
  for (int label = 0, x = 0, y = 0, width = 0, height = 0;
       list >> label >> separator >> x >> separator >> y >> separator >> width >> separator >> height >> separator;) {
    boxes.push_back({label,
                     {rounded(x / kUnitsPerColumn), rounded(y / kUnitsPerRow), rounded(width / kUnitsPerColumn),
                      rounded(height / kUnitsPerRow)}});
  }
  return boxes;
}

void PluginDriver::show(Gdiplus::Bitmap picture) {
  m_object->setBackground(&picture, nullptr);
  pump();
}

int PluginDriver::teach(const ClutteredScene& scene, const char* id) {
  // Picture, page and boxes are in place before "learn" is set. Objects have label 1 and clutter
  // label 0; the two lists can simply be joined because each item ends with its own bar.
  show(scene.picture());
  set("tabpage", id);
  set("boundingboxes", boxList(labelled(1, scene.objects())) + boxList(labelled(0, scene.clutterBoxes({64, 64}, 100))));
  return set("learn", id);
}

void PluginDriver::feed(const Bytes& packet, Time64 time) {
  // The payload and the header are passed separately: a packet of 100 bytes gives 88 of payload,
  // and the last argument points at its start. A packet must have at least the 12 bytes of the
  // header.
  m_object->processVcaData(time, packet.data() + kRtpHeaderSize, static_cast<int>(packet.size()) - kRtpHeaderSize,
                           packet.data());
  pump();
}

Bytes PluginDriver::save() const {
  Bytes blob(m_object->getConfigurationSize());
  int size = 0;
  m_object->getCurrentConfiguration(blob.data(), static_cast<int>(blob.size()), &size);
  // The first size only provides the room; the blob is cut to what was actually written.
  blob.resize(size);
  return blob;
}

int PluginDriver::configure(const Bytes& blob) {
  const int result = m_object->configure(kAlgorithmId, blob.data(), static_cast<int>(blob.size()));
  pump();
  return result;
}

void PluginDriver::send(uint32_t message, uintptr_t wParam, platform::Point position) {
  m_object->handleMessage(message, wParam, platform::packPoint(position));
  pump();
}

void PluginDriver::drag(platform::Point from, platform::Point to, uint32_t keys) {
  // The pointer arrives before the button goes down, and the button's bit is set only while it is
  // held. A click has no move in between.
  send(Msg::MouseMove, keys, from);
  send(Msg::LeftButtonDown, keys | platform::MouseKey::LeftButton, from);
  if (to != from) send(Msg::MouseMove, keys | platform::MouseKey::LeftButton, to);
  send(Msg::LeftButtonUp, keys, to);
}

std::string PluginDriver::menu(std::u16string pick) {
  // The window answers the menu while the message is being handled, so the pick must be set
  // beforehand. Clearing the old menus makes entry 0 this one, and at() throws if none was opened.
  window.pick = std::move(pick);
  window.menus.clear();
  send(Msg::RightButtonDown, platform::MouseKey::RightButton);
  std::string entries;
  for (const platform::MenuEntry& entry : window.menus.at(0).entries) {
    const std::string text = platform::toUtf8(entry.text);
    entries += entry.command == 0 ? "-|" : entry.enabled ? text + '|' : '(' + text + ")|";
  }
  return entries;
}

}  // namespace test
