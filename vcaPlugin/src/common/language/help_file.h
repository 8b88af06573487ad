#pragma once

#include <string>
#include <string_view>

#include "platform/windows/window.h"

// Where the help of a plug-in object is.
struct HelpRecord {
  std::u16string path;   // empty while none has been found
  std::u16string topic;  // inside a compiled help file
  bool isHtml = false;
};

// Takes the first of these that can be read, and leaves the record alone when none can:
//   FOLDER/doc/DOCFOLDER/help_LANGUAGE.htm, the same for "en", FOLDER\BASE_LANGUAGE.chm, the same for "en".
// The texts are UTF-8. The path of a page is kept with backslashes only.
void findHelpFile(HelpRecord& help, std::string_view folder, std::string_view language, std::string_view base,
                  std::string_view docFolder);

// Has the host's viewer show it; the start page of a compiled file stands in for a missing topic. False when nothing
// is shown.
bool openHelp(const HelpRecord& help, platform::WindowHandle owner);
