#pragma once

#include <cstdint>
#include <string_view>

// strtol and strtoul for 32 bits, on a text that needs no terminator. They skip leading white space, read the leading
// number, saturate when it is too large and give 0 when there is none. Base 0 reads "0x" as hexadecimal and a leading 0
// as octal.
int32_t parseLong(std::string_view text, int base = 10);

// A negative number wraps: "-1" gives 0xFFFFFFFF.
uint32_t parseULong(std::string_view text, int base = 0);
