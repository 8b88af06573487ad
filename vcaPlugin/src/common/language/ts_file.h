#pragma once

#include <string>
#include <string_view>
#include <vector>

// All UTF-8.
struct TsEntry {
  std::string context;
  std::string source;
  std::string translation;
};

// The translations in the content of a ".ts" file, in order. This is no XML parser: it looks only at the tags "name",
// "source" and "translation", none of which may be split over lines. Texts may be, and are cut at 1,023 bytes.
std::vector<TsEntry> parseTsFile(std::string_view content);

// Replaces "&gt;" and "&lt;", and no other entity.
std::string unescapeTsText(std::string_view text);
