/*
 * Checks the storage shared by the string classes: elements lie inside the 16-byte value while
 * they are few, then in a reference-counted block, or in borrowed memory until the first change.
 * Copies share a block, and a change must detach the value from it first. Two allocators drive the
 * harder paths, one returning odd addresses and one over a buffer that runs out. Capacity,
 * failure, ordering and copying out are checked on top of that.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "ruleengine/base/memory_manager.h"
#include "ruleengine/base/smart_string.h"
#include "ruleengine/base/smart_wstring.h"

namespace {

using namespace std::literals;

// Its 29 characters exceed the 13 that a narrow value holds inline, so owning it takes a block.
constexpr std::string_view kLong = "a text beyond the inline room";

// Hands out odd addresses and checks that each comes back once.
class OddAllocator : public MemoryManager {
 public:
  // Strings that use this allocator must be destroyed before it. The tests declare it first,
  // because locals are destroyed in reverse order.
  ~OddAllocator() override { EXPECT_TRUE(m_blocks.empty()); }
  void* allocate(uint32_t size) override {
    // The extra byte makes room for moving the result up by one, from the even address of new[] to
    // an odd one.
    char* even = new char[size + 1];
    return *m_blocks.insert(even + 1).first;
  }
  void release(void* block) override {
    // A block that is unknown or already returned erases nothing, and the assertion then leaves
    // before the delete.
    ASSERT_EQ(m_blocks.erase(block), 1U);
    delete[](static_cast<char*>(block) - 1);
  }

 private:
  std::set<void*> m_blocks;
};

template <class T>
class Smartmptr : public testing::Test {};
using Elements = testing::Types<char, char16_t, int32_t, uint32_t>;
TYPED_TEST_SUITE(Smartmptr, Elements, );

TYPED_TEST(Smartmptr, StaysTerminatedWhileItGrowsOutOfTheValue) {
  static_assert(sizeof(smartmptr<TypeParam>) == 16);
  // With the terminator, 13, 6 and 2 elements take 14, 14 and 12 of the 16 bytes.
  constexpr uint32_t kInline = sizeof(TypeParam) == 1 ? 13 : sizeof(TypeParam) == 2 ? 6 : 2;
  smartmptr<TypeParam> value;
  // All bits are set, so the element can't be mistaken for the zero terminator.
  const auto element = static_cast<TypeParam>(-1);
  for (uint32_t length = 1; length < 20; ++length) {
    ASSERT_TRUE(value.appendN(&element, 1));
    EXPECT_EQ(std::count(value.begin(), value.end(), element), length);
    EXPECT_EQ(*value.end(), TypeParam{});
    // A count of 0 stands for a value without a block. For char the change comes at length 14.
    EXPECT_EQ(value.referenceCount(), length > kInline ? 1U : 0U);
  }
}

TYPED_TEST(Smartmptr, AlignsItsElementsInBlocksOfAnAllocatorAndKeepsUsingIt) {
  OddAllocator allocator;
  smartmptr<TypeParam> value(20, &allocator);
  // The copy is taken while the value is empty but has capacity. Extending the value must
  // therefore not show up in the copy.
  const smartmptr<TypeParam> copy = value;
  ASSERT_NE(value.extend(30), nullptr);
  EXPECT_EQ(value.allocator(), &allocator);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(value.data()) % alignof(TypeParam), 0U);
  EXPECT_TRUE(copy.isEmpty());
}

TEST(SmartStorage, NoChangeReachesASharedOrBorrowedText) {
  // Each entry changes a text by a different route. A new method that modifies the string belongs
  // in this list, or its detaching goes unchecked.
  const std::function<void(C_SmartString&)> changes[] = {
      [](auto& s) { s.appendCString("x"); },    [](auto& s) { s.appendFormat("%d", 1); },
      [](auto& s) { s.appendWide(u"x"); },      [](auto& s) { s += C_SmartString("x"); },
      [](auto& s) { *s.extend(1) = 'x'; },      [](auto& s) { *s.writableTail(1) = 'x', s.addLength(1); },
      [](auto& s) { s.setLength(3); },          [](auto& s) { s.clearText(); },
      [](auto& s) { s.replaceChar('e', 'x'); }, [](auto& s) { s.replaceRange(0, 1, "x"); },
      [](auto& s) { s = s.toUpper(); },
  };
  // Capacity 100 leaves room behind the 29 characters, so an append that forgot to detach would
  // succeed in place and be noticed through the shared block.
  C_SmartString shared(100);
  shared.appendString(kLong);
  for (const auto& change : changes) {
    SCOPED_TRACE(&change - changes);
    C_SmartString copy = shared;
    EXPECT_EQ(shared.referenceCount(), 2U);
    // A literal lies in read-only memory.
    C_SmartString borrowed = C_SmartString::borrow(kLong.data());
    change(copy);
    change(borrowed);
    EXPECT_NE(copy.view(), kLong);
    EXPECT_EQ(copy.view(), borrowed.view());
    // This compares up to the terminator, so a terminator moved or overwritten in the shared block
    // would show too.
    EXPECT_EQ(shared.data(), kLong);
    // The copy is still alive here, so a count of 1 proves that it has left the block.
    EXPECT_EQ(shared.referenceCount(), 1U);
  }
}

TEST(SmartStorage, CopiesAndMovesOwnWhatWasBorrowed) {
  std::string outside(kLong);
  C_SmartString borrowed = C_SmartString::borrow(outside.data(), 20);
  EXPECT_EQ(borrowed.data(), outside.data());
  const C_SmartString copy = borrowed;
  // Moving can't just hand over the pointer, since the new string would then depend on memory that
  // neither string owns.
  const C_SmartString moved = std::move(borrowed);
  outside.assign(outside.size(), '?');
  // The 20 borrowed characters had no terminator behind them. Comparing through data() checks that
  // the copy added one.
  EXPECT_EQ(copy.data(), kLong.substr(0, 20));
  EXPECT_EQ(moved.data(), kLong.substr(0, 20));
}

TEST(SmartStorage, AppendsItsOwnText) {
  // The lengths reach different storage: 2 stays inline even when quadrupled to 8, 10 moves to a
  // block at the first doubling, and the others start in a block.
  for (const std::string& text : {"ab"s, "0123456789"s, std::string(kLong), std::string(300, 'x')}) {
    C_SmartString value(text);
    value.appendString(value);
    // The argument points into the string being extended, so its text must stay readable while the
    // storage grows.
    value.appendFormat("%s", value.data());
    EXPECT_EQ(value.view(), text + text + text + text);
  }
}

TEST(SmartStorage, OnlyTheFirstBlockGrowsByItsStep) {
  C_SmartString value(100, 50, nullptr);
  value.appendString(std::string(120, 'x'));
  // The 120 characters exceed 100, and one step of 50 gives 150. The next growth, to 120 + 40,
  // takes exactly 160.
  EXPECT_EQ(value.capacity(), 150U);
  value.appendString(std::string(40, 'x'));
  EXPECT_EQ(value.capacity(), 160U);
  // With no initial capacity there is no first block to grow, so the step of 1024 has no effect.
  EXPECT_EQ(C_SmartString(0, 1024, nullptr).appendString(kLong).capacity(), kLong.size());
}

TEST(SmartStorage, WhatCannotBeHeldChangesNothing) {
  // Room for one block with the 29 characters and 13 bytes besides. The string takes all of it, so
  // any growth has to fail.
  char memory[kLong.size() + 13];
  HeapBuffer exhausted(memory, sizeof memory);
  // The first string fails for its length, as 65535 is the most a string holds, and the second for
  // want of memory.
  for (C_SmartString value : {C_SmartString(std::string(65535, 'a')), C_SmartString(kLong, &exhausted)}) {
    const std::string before(value.view());
    ASSERT_FALSE(before.empty());
    EXPECT_FALSE(value.reserve(1));
    EXPECT_FALSE(value.appendN("x", 1));
    EXPECT_FALSE(value.appendFormat("x"));
    EXPECT_FALSE(value.appendWide(u"x"));
    EXPECT_FALSE(value.replaceRange(0, 1, "xy"));
    EXPECT_EQ(value.extend(1), nullptr);
    // This one throws instead of returning null, unlike extend.
    EXPECT_THROW(value.writableTail(1), std::length_error);
    value.append(C_SmartString("x"));
    EXPECT_TRUE(value.replaceAll("a", "aa") == before);
    EXPECT_TRUE(value == before);
  }
  EXPECT_EQ(exhausted.allocate(1), nullptr);
  EXPECT_TRUE(C_SmartString(std::string(65536, 'a')).isEmpty());
}

TEST(SmartStorage, CutsAndNarrowJoinsInheritTheAllocator) {
  OddAllocator allocator;
  const C_SmartString text(kLong, &allocator);
  // A single character would fit inline, yet the result still carries the allocator for later
  // growth.
  EXPECT_EQ(text.tail(1).allocator(), &allocator);
  EXPECT_EQ((text + text).allocator(), &allocator);
  const C_SmartWString wide(u"beyond inline", &allocator);
  EXPECT_EQ((wide + wide).allocator(), nullptr);
}

TEST(SmartStorage, OrdersByLengthThenByUnsignedElementsUpToAZero) {
  // The sign gives the order and the size tells why: 2 for a difference in length, 1 for a
  // differing element. So "z" comes before "aaa". Bytes compare unsigned, and the last pair is
  // equal because comparing stops at the zero.
  const std::tuple<std::string_view, std::string_view, int> cases[] = {
      {"z", "aaa", -2}, {"ab", "ac", -1}, {"\xE9", "a", 1}, {"ab", "ab", 0}, {"a\0b"sv, "a\0c"sv, 0}};
  for (const auto& [a, b, order] : cases) EXPECT_EQ(C_SmartString::compare(C_SmartString(a), C_SmartString(b)), order);
  EXPECT_TRUE(C_SmartString("z") < C_SmartString("aa"));
}

TEST(SmartStorage, CopiesTheTerminatorOnlyWhenThereIsRoom) {
  // Three places take the text without a terminator and still count as success. Two places are too
  // few, and then nothing is written.
  for (const auto& [size, result] : {std::pair{2, "????"sv}, {3, "abc?"}, {4, "abc\0"sv}}) {
    std::string buffer = "????";
    EXPECT_EQ(C_SmartString("abc").copyTo(std::span(buffer).first(size)), size >= 3);
    EXPECT_EQ(buffer, result);
  }
}

}  // namespace
