#include "ruleengine/vcd/dump/text/config_text.h"

#include <algorithm>

#include "ruleengine/unzip/unzip.h"
#include "ruleengine/vcd/config/algorithm_id.h"
#include "ruleengine/vcd/config/config_decoder.h"
#include "ruleengine/vcd/dump/dump_printer.h"
#include "ruleengine/vcd/dump/text/formats.h"
#include "ruleengine/vcd/vocabulary/name_tables.h"

namespace {

constexpr size_t kIndentPerLevel = 3;
constexpr uint8_t kTaskScriptLanguage = 1;

void printScriptText(C_VCDDumpPrinter& out, std::span<const uint8_t> text) {
  out.print(" encoding\n{}\n", std::string(text.begin(), std::ranges::find(text, 0)));
}

void printZippedScript(C_VCDDumpPrinter& out, C_VCDBitReader& data) {
  std::vector<uint8_t> text(data.takeU16());
  if (size_t size = 0; data.isOk() && unzipBuffer(data.remaining(), text, size)) {
    printScriptText(out, std::span(text).first(size));
  } else if (out.test(DumpOption::Errors)) {
    out.print("Cannot unzip Tag VCAConfig_ScriptTag!\n");
  }
}

void printScript(C_VCDDumpPrinter& out, C_VCAConfigDecoder& section) {
  uint8_t language = 0;
  uint16_t reserved = 0;
  uint8_t encoding = 0;
  C_VCDBitReader data;
  if (!out.checkDecoded(section.decodeScriptHeader(language, reserved, encoding, data), "VCAConfig_ScriptTag!")) return;
  if (language == kTaskScriptLanguage) {
    out.print("   evl {}", hexText(reserved));
  } else {
    out.print("   {} (unknown) {}", static_cast<char>(language), hexText(reserved));
  }

  if (encoding == ScriptEncoding::Plain) {
    out.print(" plaintext");
    printScriptText(out, data.remaining());
  } else if (encoding == ScriptEncoding::Compressed) {
    out.print(" zip");
    printZippedScript(out, data);
  } else if (out.test(DumpOption::Errors)) {
    out.print("{} unknown\n", encoding);
  }
}

void printSection(C_VCDDumpPrinter& out, C_VCAConfigDecoder& section, std::string_view indent) {
  const uint16_t tag = section.getTag();
  if (out.test(DumpOption::SectionLines)) {
    out.print("{} ConfigTag {}", indent, hexText(tag));
    if (const auto name = configTagNameTable.find(tag)) out.print(" {:25}", *name);
    out.print(" size:{} Bytes\n", section.getLength());
  }
  if (!out.test(DumpOption::SectionContent)) return;
  out.print("{}  {}\n", indent, hexBytes(section.getPayloadReader().remaining()));
  if (tag == VCAConfig_ScriptTag) printScript(out, section);
}

}  // namespace

void dumpConfiguration(C_VCDDumpPrinter& out, const C_VCDBitReader& blob, uint8_t depth) {
  const std::string indent(kIndentPerLevel * depth, ' ');
  C_VCAConfigDecoder decoder;
  decoder.open(blob);
  if (out.test(DumpOption::AlgorithmId)) {
    const std::string_view label = algorithmLabel(decoder.getAlgorithmId());
    out.print("{}algorithm id:{}{}{}\n", indent, hexText(decoder.getAlgorithmId()), label.empty() ? "" : " ", label);
  }
  for (; decoder.isValid(); decoder.nextTag()) {
    printSection(out, decoder, indent);
    if (decoder.getTag() != VCAConfig_VcaContainerTag) continue;
    C_VCDBitReader nested;
    if (out.checkDecoded(depth < UINT8_MAX && decoder.openVcaContainer(nested), "VCAConfig_VcaContainerTag!")) {
      dumpConfiguration(out, nested, depth + 1);
    }
  }
}
