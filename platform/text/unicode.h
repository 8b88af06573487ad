#pragma once

#include <string>
#include <string_view>

namespace platform {

// Conversions that pair surrogates. What is ill-formed becomes U+FFFD; zero characters are kept.
std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

}  // namespace platform
