#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Readers of small files, of at most 65,536 bytes. They return the file's size: 0, with the vector unchanged, when it
// is missing or empty. They throw std::runtime_error when it is larger or cannot be read to its end.
int readFileBytes(std::u16string_view path, std::vector<uint8_t>& bytes);
// One byte per element.
int readFileWords(std::u16string_view path, std::vector<uint32_t>& words);

// "FOLDER\defaultconfig\ID.qen" and "FOLDER\defaultconfig\ID.evl", the id in 8 hexadecimal digits.
int loadDefaultConfiguration(std::u16string_view folder, uint32_t algorithmId, std::vector<uint8_t>& bytes);
int loadDefaultScript(std::u16string_view folder, uint32_t algorithmId, std::vector<uint8_t>& bytes);

// Empty where the readers above give 0 or throw.
std::string readTextFile(std::u16string_view path);
