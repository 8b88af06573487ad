/*
 * Looks up settings in a registry that is kept as text. A query tries the current user's key and
 * then two keys of the local machine, and takes the first value that is usable for its type. Each
 * setting is searched for separately, so the level and the path may come from different keys.
 */
#include "ruleengine/base/registry_settings.h"

#include <gtest/gtest.h>

#include "ruleengine/base/memory_manager.h"
#include "tests/support/test_registry.h"

namespace {

// The file lists the keys in reverse, so that only the order of the queries can decide.
std::string threeKeys(const std::string& first, const std::string& second, const std::string& third) {
  // Letter case and line ends vary on purpose. The local machine also has a key with the same path
  // as the user's, and its values must not be used.
  return "[HKEY_LOCAL_MACHINE\\Software\\Talvo\\Ostrak5]\n" + third +
         "\n[hkey_local_machine\\software\\talvo\\ostrak]\r\n" + second +
         "\r\n[HKEY_LOCAL_MACHINE\\Software\\Talvo\\VCA]\nVcaLogLevel=dword:bad\nVcaLogPath=wrong root"
         "\n[HKEY_CURRENT_USER\\Software\\Talvo\\VCA]\n" +
         first;
}

TEST(RegistrySettings, TheFirstKeyWithAUsableValueWins) {
  const std::string tooLong = "VcaLogPath=" + std::string(1024, 'x');
  // A stored 0 is a usable level and hides the 2 behind it. A number without dword:, one of nine
  // hex digits or an overlong path is passed over for the next key, and if none is usable the
  // result is 0 or an empty path.
  const std::tuple<std::string, uint32_t, std::string_view> cases[] = {
      {threeKeys("VcaLogLevel=dword:0\nVcaLogPath=a", "VcaLogLevel=dword:2\nVcaLogPath=b", ""), 0, "a"},
      {threeKeys("", "vcaloglevel = dword:0002000c", "VcaLogLevel=dword:3\nVcaLogPath=C:\\a=b"), 0x2000C, "C:\\a=b"},
      {threeKeys("VcaLogLevel=7", "VcaLogLevel=dword:100000000", "VcaLogLevel=dword:3"), 3, ""},
      {threeKeys(tooLong, "VcaLogPath=b", ""), 0, "b"},
      {threeKeys("VcaLogPath=dword:41414141", "VcaLogLevel=dword:1x", ""), 0, ""},
  };
  for (const auto& [content, level, path] : cases) {
    const test::TempRegistry registry(content);
    EXPECT_EQ(readVcaLogLevel(), level) << content;
    EXPECT_EQ(readVcaLogPath().data(), path) << content;
  }
}

TEST(RegistrySettings, PlacesTheTextWithTheAllocator) {
  const test::TempRegistry registry(threeKeys("", "", "VcaPluginPathOverride=/opt/plugins"));
  char memory[2048];
  // The buffer and the allocator are declared before the string, so they outlive the text placed
  // in them.
  HeapBuffer allocator(memory, sizeof memory);
  const C_SmartString path = readVcaPluginPathOverride(&allocator);
  EXPECT_EQ(path.view(), "/opt/plugins");
  EXPECT_EQ(path.allocator(), &allocator);
}

}  // namespace
