#pragma once

#include <locale.h>

#include <cstdarg>
#include <cstdio>
#include <span>
#include <string_view>

// The C library's printing and parsing with '.' as the decimal point, whatever locale the host has set.
namespace platform {

using Locale = locale_t;

// As snprintf: the length of the whole text, negative on failure. A buffer that is not empty ends up terminated.
[[gnu::format(printf, 2, 3)]] int printTo(std::span<char> buffer, const char* format, ...);

// These work on a copy of the arguments, so the caller can use them again.
int vprintTo(std::span<char> buffer, const char* format, va_list arguments);
int vprintTo(std::FILE* file, const char* format, va_list arguments);

// As strtod: the leading number, 0 when there is none. A locale, when given, decides the decimal point.
double parseDouble(std::string_view text, Locale locale = nullptr);

}  // namespace platform
