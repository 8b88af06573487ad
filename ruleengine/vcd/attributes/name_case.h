#pragma once

#include <string>
#include <string_view>

// Converters between the configuration's snake_case names and other written forms. The append functions take one
// character at a time; `capitalise` is their state from one character to the next. Only ASCII letters change case.

// hairColor -> hair_color
void appendSnakeCase(std::string& out, char c);
// hairColor -> hair color
void appendSpacedLowerCase(std::string& out, char c);
// hair_color -> Hair color, when `capitalise` starts set
void appendDisplayCase(std::string& out, char c, bool& capitalise);
// hair_color -> HairColor, when `capitalise` starts set
void appendCamelCase(std::string& out, char c, bool& capitalise);

// hair_color or Hair color -> hairColor
std::string toLowerCamelCase(std::string_view name);
