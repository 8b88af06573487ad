/*
 * Replays a byte string as a host's session with one plug-in object. run() cuts the input into
 * steps, takeStep() hands each to the function for its kind, and the host's messages are pumped
 * after every step. A CallBack step does nothing at once but leaves another step to be taken from
 * inside a later call. The helpers below takeStep() write the same layout and build the seeds from
 * it.
 */
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "fuzz/fuzz_target.h"
#include "ruleengine/base/bit_reader.h"
#include "ruleengine/vcd/stream/framing/rtp_header.h"
#include "tests/support/plugin_driver.h"
#include "tests/support/stream_builder.h"
#include "vcaPlugin/src/plugin_zor/option_values.h"
#include "vcaPlugin/src/plugin_zor/plugin.h"

// An input is a host's session with one object: a run of steps, each a kind, a 16-bit length and that many bytes.
namespace {

using test::Bytes;
using test::PluginDriver;
namespace Msg = platform::Msg;

// The values are the kinds in the input, so a new order changes the meaning of stored inputs.
// kSteps has to stay last, because kinds are taken modulo it.
enum Step : uint8_t {
  Option,
  Message,
  Command,
  Mode,
  Picture,
  Blob,
  Element,
  Packet,
  SaveAndRestore,
  Target,
  CallBack,
  kSteps
};

constexpr int kMaxSteps = 48;

// Without the keys whose values are paths.
constexpr auto kKeys = std::to_array<const char*>(
    {"tabpage",    "boundingboxes", "learn",     "changeTab",     "nameList", "roi",          "deleteTab",
     "condense",   "clear",         "reset",     "generate",      "markAll",  "selectGeo",    "colorGeo",
     "ZORObjects", "testboxes",     "testrange", "vcdresolution", "pause",    "showObjectId", "showAttributes"});
// Inputs and seeds name a message by its place here. drag(), for one, relies on 0, 1 and 2 being
// move, button down and button up.
constexpr std::array kMessages = {
    Msg::MouseMove,       Msg::LeftButtonDown, Msg::LeftButtonUp, Msg::LeftButtonDoubleClick,
    Msg::RightButtonDown, Msg::KeyDown,        Msg::Char};

void require(bool invariant) {
  if (!invariant) std::abort();
}

void setOption(PluginDriver& host, C_VCDBitReader& data) {
  const char* key = kKeys[data.takeU8() % kKeys.size()];
  const std::span<const uint8_t> bytes = data.takeBytes(data.bytesLeft());
  const std::string value(bytes.begin(), bytes.end());
  // A huge back buffer is allowed, but slow.
  const auto [width, height] = ZOR::splitPair(value, 'x');
  // Multiplies in 64 bits, because 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
  // Text that is no number counts as 0, so malformed values still reach the plug-in. 1024 x 1024
  // is the largest square let through.
  const auto side = [](std::string_view text) { return uint64_t{ZOR::readNumber<uint32_t>(text).value_or(0)}; };
  if (key == std::string_view("vcdresolution") && side(width) * side(height) > 1 << 20) return;
  host.set(key, value.empty() ? nullptr : value.c_str());
  host.get("boun");
  host.get("name");
}

void showPicture(PluginDriver& host, C_VCDBitReader& data) {
  // The host is given the picture's address, so it is static and outlives every host.
  static Gdiplus::Bitmap picture = test::ClutteredScene({192, 128}, {{32, 32, 32, 32}, {128, 64, 32, 32}}, 1).picture();
  // This has to be asked before the bytes are taken. A step without data shows the whole picture.
  const bool isWhole = data.bytesLeft() == 0;
  // The position is signed and the size is not, so the area may begin outside the picture or reach
  // beyond it: a first byte of 200 means x = -56. The braces make sure that the bytes are taken in
  // the order x, y, width, height.
  const Gdiplus::Rect area = {static_cast<int8_t>(data.takeU8()), static_cast<int8_t>(data.takeU8()), data.takeU8(),
                              data.takeU8()};
  host->setBackground(&picture, isWhole ? nullptr : &area);
}

// A host vouches for an element's length and a packet's header, so those must be whole here too.
void applyElement(PluginDriver& host, const Bytes& element) {
  if (ConfigElementCursor(element, false).hasElement()) host->applyConfigTag(element.data());
}

void feedPacket(PluginDriver& host, const Bytes& packet) {
  const auto header = readVCDRtpHeader(packet);
  if (!header) return;
  host->processVcaData({header->timestamp}, packet.data() + header->length,
                       static_cast<int>(packet.size() - header->length), packet.data());
}

void saveAndRestore(PluginDriver& host) {
  // Whatever the earlier steps did, the object has to save something and accept it again.
  const Bytes blob = host.save();
  require(!blob.empty() && host.configure(blob) == 0);
}

// Needed ahead of its definition, because prepareCallBack() and takeStep() call each other.
void takeStep(PluginDriver& host, uint8_t step, const Bytes& bytes);

// The host takes the enclosed step from inside the object's next call: a notice to the panel, or a menu.
void prepareCallBack(PluginDriver& host, const Bytes& step) {
  // A nested CallBack is refused, since it would replace the two handlers while one of them is
  // running. The enclosed step is a kind and its data, without a length.
  if (step.empty() || step.front() % kSteps == CallBack) return;
  // Both handlers hold copies of this function but share one flag, so the step is taken once, by
  // whichever is called first. The flag is cleared before the step runs, because the step may
  // itself set off a handler. The bytes are captured by value, as the caller's are gone by then.
  const auto once = [&host, step, isDue = std::make_shared<bool>(true)] {
    if (std::exchange(*isDue, false)) takeStep(host, step.front() % kSteps, {step.begin() + 1, step.end()});
  };
  host.panel.whenSent = [once](const platform::Message&) { once(); };
  host.window.whileMenuIsOpen = once;
}

void takeStep(PluginDriver& host, uint8_t step, const Bytes& bytes) {
  C_VCDBitReader data(bytes);
  switch (step) {
    case Option: return setOption(host, data);
    case Message: {
      const uint32_t message = kMessages[data.takeU8() % kMessages.size()];
      const uint8_t wParam = data.takeU8();
      return host.send(message, wParam, platform::unpackPoint(data.takeU32()));
    }
    case Command: return host.command(data.takeU16());
    case Mode: return host->setMode(0, data.takeU32());
    case Picture: return showPicture(host, data);
    case Blob: return static_cast<void>(host.configure(bytes));
    case Element: return applyElement(host, bytes);
    case Packet: return feedPacket(host, bytes);
    case SaveAndRestore: return saveAndRestore(host);
    case CallBack: return prepareCallBack(host, bytes);
    default:
      return host->setTarget(data.takeU8() ? host.window.handle() : platform::WindowHandle::None,
                             data.takeU8() ? &host.target : nullptr, nullptr);
  }
}

test::PluginObject makePlugin() {
  return {new ZOR::Plugin(nullptr, "en", nullptr, nullptr, nullptr), [](VcaUiPluginBase* plugin) { delete plugin; }};
}

// Writes the length with its high byte first, as run() reads it: 300 bytes give 01 2C. Data must
// stay below 65536 bytes.
Bytes step(Step kind, const Bytes& data = {}) {
  return test::join(Bytes{kind, static_cast<uint8_t>(data.size() >> 8), static_cast<uint8_t>(data.size())}, data);
}

Bytes option(std::string_view key, std::string_view value) {
  // A key that is missing from kKeys would get the index 21, which setOption() takes modulo 21 and
  // so turns into "tabpage".
  const auto index = static_cast<uint8_t>(std::ranges::find(kKeys, key) - kKeys.begin());
  return step(Option, test::join(Bytes{index}, value));
}

// Presses, moves and releases. The same number serves as x and y, so the drag is diagonal, and the
// release no longer reports the left button as held.
Bytes drag(uint8_t keys, uint8_t from, uint8_t to) {
  const auto held = static_cast<uint8_t>(keys | platform::MouseKey::LeftButton);
  return test::join(step(Message, {1, held, 0, from, 0, from}), step(Message, {0, held, 0, to, 0, to}),
                    step(Message, {2, keys, 0, to, 0, to}));
}

Bytes command(uint8_t id) { return step(Command, {0x81, id}); }

}  // namespace

void fuzz::run(std::span<const uint8_t> input) {
  PluginDriver host(makePlugin());
  C_VCDBitReader reader(input);
  for (int count = 0; count < kMaxSteps && reader.bytesLeft() > 0; ++count) {
    const uint8_t kind = reader.takeU8() % kSteps;
    const size_t length = reader.takeU16();
    // A length beyond the end is cut to what is left, so the last step of a shortened input is
    // still taken.
    const std::span<const uint8_t> data = reader.takeBytes(std::min<size_t>(length, reader.bytesLeft()));
    takeStep(host, kind, {data.begin(), data.end()});
    host.pump();
  }
}

std::vector<Bytes> fuzz::seeds() {
  using test::hex;
  using test::join;
  constexpr const char* kBoxes = "1;5461;8192;2731;4096|1;21845;16384|0;0;0|0;16384;0";

  // Takes a real object through picture, boxes and learning, so that the blob seeds come from the
  // plug-in's own writer.
  PluginDriver teacher(makePlugin());
  takeStep(teacher, Picture, {});
  teacher.set("boundingboxes", kBoxes);
  teacher.set("learn", "65537");
  teacher.set("changeTab", "65537=Wheels");
  const Bytes blob = teacher.save();
  const Bytes packet = test::StreamBuilder(192, 128).frame(3600, {test::ObjectBuilder(7).box(10, 20, 50, 90)}).at(0);

  // A CallBack stands before the step that is to set it off. Where the blob serves as an Element,
  // its first four bytes are left out.
  return {
      join(step(Picture), option("boundingboxes", kBoxes), option("learn", "0"), option("condense", "65537"),
           step(SaveAndRestore), option("reset", "65537")),
      join(step(Picture), drag(0, 40, 70), drag(4, 100, 100), drag(8, 0, 120), command(0x02), command(0x03),
           command(0x0B), step(Message, {4}), option("learn", "65537"), command(0x01)),
      join(option("tabpage", "65537"), option("roi", "true"), drag(0, 40, 200), drag(0, 100, 120), command(0x1B),
           option("roi", "0;0;16384;16384"), step(Target, {0, 1}), command(0x05)),
      join(step(Blob, blob), step(Picture, {8, 8, 160, 96}), option("nameList", "65537=A|65538=B|131073=A"),
           option("changeTab", "196609=C"), step(Element, {blob.begin() + 4, blob.end()}),
           step(Element, hex("0011 0001 aa")), option("deleteTab", "0"), step(SaveAndRestore)),
      join(step(Mode, hex("80001cff")), step(Packet, packet), step(Command, hex("8011")), option("ZORObjects", "65537"),
           option("vcdresolution", "320x200"), option("colorGeo", "0:ff00ff00"), option("selectGeo", "1:0")),
      join(drag(0, 40, 70), step(Message, {6, 1}), command(0x02), step(CallBack, {Command, 0x81, 0x01}), command(0x03),
           step(CallBack, join(Bytes{Blob}, blob)), drag(0, 50, 60), step(Message, {3, 0, 0, 50, 0, 50}),
           step(CallBack, {Command, 0x81, 0x05}), step(Message, {4}), step(Message, {5, 0x2E})),
      join(option("tabpage", "65537"), option("boundingboxes", "1;0;0;12340;1548"), option("generate", "0"),
           option("testboxes", kBoxes), option("testrange", "9x9"), option("learn", "65537"), step(SaveAndRestore)),
      join(drag(0, 40, 90), drag(0, 88, 120), drag(0, 60, 70), drag(4, 200, 200), step(Message, {6, 1}), command(0x06),
           command(0x07), step(Message, {4}), option("markAll", "1"), command(0x1C), option("clear", "")),
  };
}
