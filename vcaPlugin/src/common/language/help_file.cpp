/*
 * Probes candidate files by opening them, and later hands the recorded one to the viewer. The
 * empty path of a record is what tells openHelp() that no probe succeeded.
 */
#include "vcaPlugin/src/common/language/help_file.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/files/files.h"
#include "platform/text/unicode.h"
#include "platform/windows/help.h"

void findHelpFile(HelpRecord& help, std::string_view folder, std::string_view language, std::string_view base,
                  std::string_view docFolder) {
  // The kind of file is the outer loop, so an English page wins over a compiled file in the
  // operator's own language.
  for (const bool isHtml : {true, false}) {
    for (const std::string_view code : {language, std::string_view("en")}) {
      std::string path = isHtml ? fmt::format("{}/doc/{}/help_{}.htm", folder, docFolder, code)
                                : fmt::format("{}\\{}_{}.chm", folder, base, code);
      if (!platform::openFile(path, "rb")) continue;
      // The folder's own slashes are turned as well, not just those of the pattern above.
      if (isHtml) std::replace(path.begin(), path.end(), '/', '\\');
      help.path = platform::toUtf16(path);
      help.isHtml = isHtml;
      return;
    }
  }
}

bool openHelp(const HelpRecord& help, platform::WindowHandle owner) {
  if (help.path.empty()) return false;
  if (help.isHtml) return platform::openDocument(help.path);
  return (!help.topic.empty() && platform::showCompiledHelp(owner, help.path + u"::/" + help.topic)) ||
         platform::showCompiledHelp(owner, help.path);
}
