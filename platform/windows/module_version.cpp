#include "platform/windows/module_version.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <optional>

#include "platform/files/files.h"

namespace platform {
namespace {

constexpr std::array kSectionName = std::to_array(".zor_version");

template <class Record>
std::optional<Record> readAt(std::istream& file, uint64_t offset) {
  Record record{};
  file.clear();
  file.seekg(static_cast<std::streamoff>(offset));
  if (!file.read(reinterpret_cast<char*>(&record), sizeof record)) return std::nullopt;
  return record;
}

}  // namespace

ModuleVersion readModuleVersion(std::u16string_view path) {
  std::filesystem::path native = nativePath(path);
  std::ifstream file(native, std::ios::binary);
  if (!file && native.extension() == ".dll") file.open(native.replace_extension(".so"), std::ios::binary);

  const auto header = readAt<Elf64_Ehdr>(file, 0);
  if (!header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_ident[EI_CLASS] != ELFCLASS64)
    return {};
  const auto sectionAt = [&](uint64_t index) {
    return readAt<Elf64_Shdr>(file, header->e_shoff + index * sizeof(Elf64_Shdr));
  };
  const auto names = sectionAt(header->e_shstrndx);
  if (!names) return {};

  for (uint32_t index = 0; index < header->e_shnum; ++index) {
    const auto section = sectionAt(index);
    if (!section) return {};
    if (readAt<std::array<char, kSectionName.size()>>(file, names->sh_offset + section->sh_name) != kSectionName)
      continue;
    const auto stamp = readAt<VersionStamp>(file, section->sh_offset);
    if (!stamp || stamp->signature != kVersionSignature) return {};
    return {ModuleVersion::Status::Stamped, stamp->parts};
  }
  return {ModuleVersion::Status::Unstamped, {}};
}

}  // namespace platform
