/*
 * Implements the operations of a scenario as functions of one signature, which findOperation looks
 * up by name. An operation first takes its arguments from the ScenarioLine and then drives the
 * Session, by messages, by direct calls of plug-in methods or by the session's own functions. The
 * helpers at the top turn bad words and failed file access into a Failure, which ends the
 * operation at that point. Nothing is remembered here between operations.
 */
#include "host/plugin_host/operations.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <iostream>
#include <vector>

#include "host/packet_file/packet_file.h"
#include "host/plugin_host/failure.h"
#include "platform/files/file_draft.h"
#include "platform/files/files.h"
#include "platform/pictures/pictures.h"
#include "ruleengine/vcd/packet/rtp_packet.h"
#include "vcaPlugin/src/common/api/host_messages.h"

namespace host {
namespace {

namespace Key = platform::Key;
namespace MouseKey = platform::MouseKey;
namespace Msg = platform::Msg;
using Plugin = VcaUiPluginBase;

constexpr int kMaxAnswerSize = 65535;
constexpr int32_t kDragStep = 8;  // pixels between two reports of a moving mouse

struct KeyStroke {
  uint32_t key;
  uint32_t character;  // 0 for a key that types nothing
};

// Names must be in lower case, since findKey lowers the word before it compares.
constexpr auto kNamedKeys = std::to_array<std::pair<std::string_view, KeyStroke>>({
    {"backspace", {Key::Backspace, '\b'}},
    {"delete", {Key::Delete, 0}},
    {"down", {Key::Down, 0}},
    {"enter", {Key::Enter, '\r'}},
    {"escape", {Key::Escape, 0x1B}},
    {"f1", {Key::F1, 0}},
    {"left", {Key::Left, 0}},
    {"right", {Key::Right, 0}},
    {"space", {Key::Space, ' '}},
    {"tab", {Key::Tab, '\t'}},
    {"up", {Key::Up, 0}},
});

// Tries the named keys, then a single letter or digit, then ctrl with a letter. The key code is
// the upper-case letter and the character the lower-case one: "a" gives 0x41 and 'a'. With ctrl
// the character is the letter's place in the alphabet, so "ctrl+c" gives 0x43 and 3. The name must
// not be empty, as its last character is read.
KeyStroke findKey(std::string name) {
  for (char& letter : name) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  for (const auto& [known, stroke] : kNamedKeys) {
    if (name == known) return stroke;
  }
  const auto last = static_cast<unsigned char>(name.back());
  const auto key = static_cast<uint32_t>(std::toupper(last));
  if (name.size() == 1 && std::isalnum(last)) return {key, last};
  if (name.size() == 6 && name.starts_with("ctrl+") && std::isalpha(last)) return {key, key - 'A' + 1};
  throw Failure(fmt::format("unknown key \"{}\"", name));
}

// The last word of a mouse operation.
uint32_t heldKey(ScenarioLine& line) {
  if (line.atEnd()) return 0;
  // Takes the whole remainder, so that further words after the key make the comparison fail and
  // are refused.
  const std::string name = line.rest("the held key");
  if (name == "shift") return MouseKey::Shift;
  if (name == "ctrl") return MouseKey::Control;
  throw Failure(fmt::format("expected shift or ctrl, not \"{}\"", name));
}

std::vector<uint8_t> readInput(const std::filesystem::path& file) {
  auto content = platform::readFile(file);
  if (!content) throw Failure("cannot read " + file.string());
  return std::move(*content);
}

void writeOutput(const std::filesystem::path& file, std::span<const uint8_t> content) {
  if (!platform::replaceFile(file, content)) throw Failure("cannot write " + file.string());
}

// Serves clicks and drags alike. For a click both points are equal, steps becomes 0 and the loop
// is skipped, which also avoids a division by zero.
void pressMoveRelease(Session& session, platform::Point from, platform::Point to, uint32_t held) {
  session.sendMouse(Msg::MouseMove, from, held);
  session.sendMouse(Msg::LeftButtonDown, from, held | MouseKey::LeftButton);
  const int32_t dx = to.x - from.x;
  const int32_t dy = to.y - from.y;
  // Rounds up, so that the longer axis moves at most kDragStep pixels per report. A drag by 20 and
  // 5 takes (20 + 7) / 8 = 3 steps, at offsets 6,1 then 13,3 then 20,5. Each position is computed
  // from the start, so rounding does not add up and the last one is exactly the target.
  const int32_t steps = (std::max(std::abs(dx), std::abs(dy)) + kDragStep - 1) / kDragStep;
  for (int32_t step = 1; step <= steps; ++step) {
    const platform::Point position = {from.x + dx * step / steps, from.y + dy * step / steps};
    session.sendMouse(Msg::MouseMove, position, held | MouseKey::LeftButton);
  }
  // The button's own flag is gone from this message, since the button is no longer down; a held
  // shift or ctrl remains.
  session.sendMouse(Msg::LeftButtonUp, to, held);
}

void mode(Session& session, ScenarioLine& line) {
  const uint32_t flags = line.number("FLAGS");
  line.expectEnd();
  session.call(&Plugin::setMode, 0U, flags);
}

void set(Session& session, ScenarioLine& line) {
  const std::string key = line.word("KEY");
  const std::string value = line.atEnd() ? "" : line.rest("VALUE");
  // A missing value reaches the plug-in as a null pointer, not as an empty string.
  if (session.call(&Plugin::setOption, key.c_str(), value.empty() ? nullptr : value.c_str()) != 0) {
    throw Failure(fmt::format("the plug-in refused the option \"{}\"", key));
  }
}

void get(Session& session, ScenarioLine& line) {
  const std::string key = line.word("KEY");
  line.expectEnd();
  // Zero-filled and one byte larger than the plug-in is told, so the text is terminated even if
  // the answer takes up all the room, and prints as empty if nothing is written.
  std::vector<char> answer(kMaxAnswerSize + 1);
  session.call(&Plugin::getOption, key.c_str(), answer.data(), kMaxAnswerSize);
  std::cout << key << ": " << answer.data() << '\n';
}

void background(Session& session, ScenarioLine& line) {
  const std::string file = line.rest("FILE");
  auto picture = platform::decodePicture(readInput(file));
  if (!picture) throw Failure(file + " is no readable PNG, JPEG or TIFF picture");
  session.setBackground(std::move(*picture));
}

void click(Session& session, ScenarioLine& line) {
  const platform::Point position = line.point();
  pressMoveRelease(session, position, position, heldKey(line));
}

void drag(Session& session, ScenarioLine& line) {
  const platform::Point from = line.point();
  const platform::Point to = line.point();
  pressMoveRelease(session, from, to, heldKey(line));
}

void key(Session& session, ScenarioLine& line) {
  const KeyStroke stroke = findKey(line.rest("NAME"));
  // The two key messages carry the key code, while Char between them carries the typed character
  // and is left out for keys such as the arrows.
  session.send({Msg::KeyDown, stroke.key, 0});
  if (stroke.character != 0) session.send({Msg::Char, stroke.character, 0});
  session.send({Msg::KeyUp, stroke.key, 0});
}

void menu(Session& session, ScenarioLine& line) {
  const platform::Point position = line.point();
  session.pickFromMenu(position, line.rest("ENTRY"));
}

void command(Session& session, ScenarioLine& line) {
  const uint32_t id = line.number("ID");
  line.expectEnd();
  session.send({Msg::Command, id, 0});
}

void tick(Session& session, ScenarioLine& line) {
  const uint32_t count = line.atEnd() ? 1 : line.number("N");
  line.expectEnd();
  // Pumps after each tick, because runLine does so only once, after the whole operation.
  for (uint32_t i = 0; i < count; ++i) {
    session.send({Msg::Command, HostCommand::Tick, 0});
    session.pump();
  }
}

// Checks and sends packet by packet, so the packets before an invalid one have already reached the
// plug-in when the Failure is thrown. A cut file likewise fails only after its whole packets were
// fed.
void feed(Session& session, ScenarioLine& line) {
  const std::string name = line.rest("FILE");
  const PacketFile file = splitPackets(readInput(name));
  C_RTPPacket packet;
  for (size_t index = 0; index < file.packets.size(); ++index) {
    const std::vector<uint8_t>& bytes = file.packets[index];
    // The plug-in is not told how long the header is, and trusts what it says.
    if (bytes.size() < C_RTPPacket::kFixedHeaderSize || !packet.setData(bytes) ||
        packet.headerLength() > bytes.size()) {
      // Numbers start at 1 and leave out frames of length 0, which splitPackets has dropped.
      throw Failure(fmt::format("packet {} of {} is no valid RTP packet", index + 1, name));
    }
    // Passes the payload behind the header with its length, and last the start of the whole
    // packet, from which the header can be read.
    session.call(&Plugin::processVcaData, Time64{packet.timestamp()}, bytes.data() + packet.headerLength(),
                 static_cast<int>(packet.payloadLength()), bytes.data());
    // Packets without the marker bit go in with no pump between them; whatever follows the last
    // marker is left to the pump in runLine.
    if (packet.marker()) session.pump();
  }
  if (file.isCut) throw Failure(fmt::format("{} ends inside packet {}", name, file.packets.size() + 1));
}

void configure(Session& session, ScenarioLine& line) {
  const std::string file = line.rest("FILE");
  const std::vector<uint8_t> blob = readInput(file);
  if (session.call(&Plugin::configure, session.algorithmId(), blob.data(), static_cast<int>(blob.size())) != 0) {
    throw Failure("the plug-in refused the configuration in " + file);
  }
}

void save(Session& session, ScenarioLine& line) {
  const std::string file = line.rest("FILE");
  // Capped because the size is handed on as an int, which a larger value would not fit.
  std::vector<uint8_t> blob(std::min<uint32_t>(session.call(&Plugin::getConfigurationSize), INT_MAX));
  int size = 0;
  session.call(&Plugin::getCurrentConfiguration, blob.data(), static_cast<int>(blob.size()), &size);
  // size stays 0 if the plug-in does not set it. The upper bound matters as well, since
  // first(size) must not reach past the buffer. Both are checked before the output file is
  // touched.
  if (size <= 0 || static_cast<size_t>(size) > blob.size()) throw Failure("the plug-in gave no configuration");
  writeOutput(file, std::span(blob).first(size));
}

// By the ending of the file's name, in any case.
std::string_view pictureTypeOf(const std::filesystem::path& file) {
  constexpr auto kEndings = std::to_array<std::pair<std::string_view, std::string_view>>({
      {".png", platform::kPngMimeType},
      {".jpg", platform::kJpegMimeType},
      {".jpeg", platform::kJpegMimeType},
      {".tif", platform::kTiffMimeType},
      {".tiff", platform::kTiffMimeType},
  });
  // Only the part from the last dot counts, so "a.b.PNG" gives ".png". A name without an ending
  // gives an empty string, matches nothing and ends in the Failure.
  std::string ending = file.extension().string();
  for (char& letter : ending) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  for (const auto& [known, type] : kEndings) {
    if (ending == known) return type;
  }
  throw Failure(fmt::format("cannot tell the format of {}: name it .png, .jpg or .tif", file.string()));
}

void snapshot(Session& session, ScenarioLine& line) {
  const std::string file = line.rest("FILE");
  const auto picture = platform::encodePicture(session.snapshot(), pictureTypeOf(file));
  if (!picture) throw Failure("cannot encode the snapshot");
  writeOutput(file, *picture);
}

// An operation can be reached only through its entry here; the array takes its length from the
// list.
constexpr auto kOperations = std::to_array<std::pair<std::string_view, Operation>>({
    {"mode", mode},
    {"set", set},
    {"get", get},
    {"background", background},
    {"click", click},
    {"drag", drag},
    {"key", key},
    {"menu", menu},
    {"command", command},
    {"tick", tick},
    {"feed", feed},
    {"configure", configure},
    {"save", save},
    {"snapshot", snapshot},
});

}  // namespace

// Never returns null, so the caller may call the result straight away.
Operation findOperation(std::string_view name) {
  for (const auto& [known, operation] : kOperations) {
    if (name == known) return operation;
  }
  throw Failure(fmt::format("unknown operation \"{}\"", name));
}

}  // namespace host
