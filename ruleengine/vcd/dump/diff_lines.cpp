#include "ruleengine/vcd/dump/diff_lines.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace {

using Lines = std::span<const std::string_view>;

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    lines.push_back(text.substr(0, text.find('\n')));
    text.remove_prefix(std::min(lines.back().size() + 1, text.size()));
  }
  return lines;
}

std::string quote(char mark, Lines lines) {
  std::string text;
  for (const std::string_view line : lines) text += fmt::format("{}{}\n", mark, line);
  return text;
}

std::string quoteBoth(Lines a, Lines b) { return quote('<', a) + "---\n" + quote('>', b); }

std::string describeTail(size_t index, char mark, Lines tail) {
  if (tail.empty() || (tail.size() == 1 && tail[0].empty())) return {};
  return fmt::format("{}: added lines at the end:\n{}", index, quote(mark, tail));
}

// How many lines of the old and of the new text to pass.
struct Skip {
  size_t a;
  size_t b;
};

// The first line of `a` that `b` has too.
std::optional<Skip> firstCommonLine(Lines a, Lines b) {
  for (size_t i = 0; i < a.size(); ++i) {
    const size_t j = std::ranges::find(b, a[i]) - b.begin();
    if (j < b.size()) return Skip{i, j};
  }
  return std::nullopt;
}

// Describes the difference with which both runs begin; they start at lines i and j of their texts.
Skip describeBlock(Lines a, size_t i, Lines b, size_t j, std::string& text) {
  for (size_t k = 1; k < a.size() && k < b.size(); ++k) {
    if (a[k] != b[k]) continue;
    text += fmt::format("{}-{}|{}-{}: changed lines:\n{}", i, i + k, j, j + k, quoteBoth(a.first(k), b.first(k)));
    return {k, k};
  }

  const std::optional<Skip> fromOld = firstCommonLine(a, b);
  const std::optional<Skip> fromNew = firstCommonLine(b, a);
  if (!fromOld || !fromNew) {
    text += fmt::format("{},{}: different lines at the end:\n{}", i, j, quoteBoth(a, b));
    return {a.size(), b.size()};
  }

  const Skip skip = fromNew->a + fromNew->b < fromOld->a + fromOld->b ? Skip{fromNew->b, fromNew->a} : *fromOld;
  if (skip.a == 0) {
    text += fmt::format("{}-{}: added lines:\n{}", j, j + skip.b, quote('>', b.first(skip.b)));
  } else if (skip.b == 0) {
    text += fmt::format("{}-{}: added lines:\n{}", i, i + skip.a, quote('<', a.first(skip.a)));
  } else {
    text += fmt::format("{}-{},{}-{}: different lines:\n{}", i, i + skip.a, j, j + skip.b,
                        quoteBoth(a.first(skip.a), b.first(skip.b)));
  }
  return skip;
}

}  // namespace

std::string diffLines(std::string_view oldText, std::string_view newText) {
  const std::vector<std::string_view> a = splitLines(oldText);
  const std::vector<std::string_view> b = splitLines(newText);
  std::string text;
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const Skip skip = a[i] == b[j] ? Skip{1, 1} : describeBlock(Lines(a).subspan(i), i, Lines(b).subspan(j), j, text);
    i += skip.a;
    j += skip.b;
  }
  return text + describeTail(j, '>', Lines(b).subspan(j)) + describeTail(i, '<', Lines(a).subspan(i));
}
