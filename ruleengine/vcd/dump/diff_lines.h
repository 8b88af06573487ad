#pragma once

#include <string>
#include <string_view>

// Describes how two texts differ, block by block: a heading with line numbers counted from 0, the old lines behind "<",
// the new ones behind ">". Empty for equal texts; an empty last line and a missing last line end make no difference.
std::string diffLines(std::string_view oldText, std::string_view newText);
