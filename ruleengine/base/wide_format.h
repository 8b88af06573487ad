#pragma once

#include <cstdarg>
#include <optional>
#include <string>
#include <string_view>

// printf for UTF-16, which the C library lacks. "%s" and "%ls" take a const char16_t*, "%S" and "%hs" a UTF-8
// const char*, "%c" a unit; numbers are as in printf. Nothing for an unknown conversion or a width above 65535.
std::optional<std::u16string> formatWide(const char16_t* format, ...);
std::optional<std::u16string> vformatWide(std::u16string_view format, va_list arguments);
