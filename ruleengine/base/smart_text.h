#pragma once

#include <algorithm>
#include <string_view>
#include <type_traits>

#include "ruleengine/base/smartmptr.h"

// What the narrow and the wide string have in common; Self is the string class.
//
// A search that finds nothing gives the length. Comparisons are exact. A text cut from another takes its block from the
// same allocator. A text that is too long or gets no block comes out empty.
template <class Char, class Self>
class SmartText : public smartmptr<Char> {
  using Base = smartmptr<Char>;
  struct Borrowed {};

 public:
  using View = std::basic_string_view<Char>;

  // As a position: the end of any text.
  static constexpr uint32_t kEnd = UINT32_MAX;

  using Base::Base;
  using Base::length;

  SmartText() = default;
  explicit SmartText(View text, MemoryManager* allocator = nullptr) {
    if (text.size() <= Base::kMaxLength && this->allocate(text.size(), allocator))
      this->appendN(text.data(), text.size());
  }
  SmartText(Borrowed, View text) { this->borrowElements(text.data(), text.size()); }

  // A null text gives the empty string.
  static Self fromBuffer(const Char* text, size_t count, MemoryManager* allocator = nullptr) {
    return text ? Self(View(text, count), allocator) : Self();
  }
  static Self fromCString(const Char* text) { return Self(viewOf(text)); }

  // Nothing is copied: the text must outlive the value. It is cut to 65535 characters.
  static Self borrow(const Char* text) { return Self(Borrowed{}, viewOf(text)); }
  static Self borrow(const Char* text, size_t count) { return Self(Borrowed{}, text ? View(text, count) : View()); }

  View view() const { return {this->data(), length()}; }
  operator View() const { return view(); }

  friend bool operator==(const Self& a, const Self& b) { return Base::compare(a, b) == 0; }
  friend bool operator==(const Self& a, View b) { return a.view() == b; }

  // These chain; what does not fit is left out.
  Self& appendString(View text) {
    this->appendN(text.data(), text.size());
    return static_cast<Self&>(*this);
  }
  Self& appendCString(const Char* text) { return appendString(viewOf(text)); }

  // Gives a when the two do not fit into one value. A narrow result uses a's allocator, a wide one the heap.
  static Self concat(const Self& a, const Self& b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    const uint32_t total = a.length() + b.length();
    Self joined;
    if (total > Base::kMaxLength || !joined.allocate(total, std::is_same_v<Char, char> ? a.allocator() : nullptr)) {
      return a;
    }
    joined.appendString(a).appendString(b);
    return joined;
  }
  Self& append(const Self& other) {
    Self& self = static_cast<Self&>(*this);
    return self = concat(self, other);
  }
  friend Self operator+(const Self& a, const Self& b) { return concat(a, b); }
  Self& operator+=(const Self& other) { return append(other); }

  // True for a text that starts with '1', 't' or 'T'.
  bool toBool() const { return view().starts_with('1') || view().starts_with('t') || view().starts_with('T'); }

  uint32_t findChar(Char c, uint32_t from = 0) const { return position(view().find(c, from)); }
  uint32_t find(View pattern, uint32_t from = 0) const { return position(view().find(pattern, from)); }
  uint32_t findFirstOf(View set, uint32_t from = 0) const { return position(view().find_first_of(set, from)); }
  uint32_t findFirstNotOf(View set, uint32_t from = 0) const { return position(view().find_first_not_of(set, from)); }

  // The position of the close character that balances the bracket or quote at position open.
  uint32_t findClosing(Char close, uint32_t open) const {
    if (open >= length()) return length();
    const View text = view();
    uint32_t depth = 0;
    for (uint32_t i = open + 1; i < text.size(); ++i) {
      if (text[i] == close) {
        if (depth == 0) return i;
        --depth;
      } else if (text[i] == text[open]) {
        ++depth;
      }
    }
    return length();
  }

  // The characters [begin, end), as far as the text has them. A text that starts with a zero counts as empty.
  Self substring(uint32_t begin, uint32_t end) const {
    end = std::min(end, length());
    if (begin >= end || (*this)[0] == 0) return Self();
    return Self(view().substr(begin, end - begin), this->allocator());
  }

 protected:
  static View viewOf(const Char* text) { return text ? View(text) : View(); }
  uint32_t position(size_t found) const { return std::min<size_t>(found, length()); }
};
