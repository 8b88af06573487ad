/*
 * Evaluates single expression nodes built by hand, without a script or a scene. Constant nodes
 * supply typed values, and arithmetic and comparison nodes take their operands by address, so
 * operands are declared first. The tables pin down how mixed number types are converted, how
 * missing values spread and where ranges and time windows are cut off.
 */
#include "ruleengine/rule_engine/rules/condition_tree.h"

#include <gtest/gtest.h>

#include <limits>

#include "ruleengine/rule_engine/events/event.h"
#include "ruleengine/rule_engine/rules/time_window.h"

namespace {

constexpr auto u = TypedValue::ofUnsigned;
constexpr auto s = TypedValue::ofSigned;
constexpr TypedValue f(float value) { return TypedValue::ofFloat(value); }
constexpr TypedValue angle(float value) { return TypedValue::ofFloat(value, ValueType::Angle); }
constexpr TypedValue kLow = TypedValue::openLow();
constexpr TypedValue kHigh = TypedValue::openHigh();

TEST(Arithmetic, IsFloatOnlyBetweenFloatsAndItsIntegerDifferenceStopsAtZero) {
  // With an integer on either side the other operand loses its fraction: 5.5 + 7 is 5 + 7 = 12. As
  // unsigned, -2 is 4294967294: adding it to 5 wraps to 3, while subtracting it stops at 0. An
  // angle sum is not reduced, so 350 + 20 stays 370, and 1e30 is capped at the largest unsigned
  // value.
  const struct {
    TypedValue left, right;
    double sum, difference;
  } cases[] = {
      {u(5), u(7), 12, 0},           {f(5.5), u(7), 12, 0},
      {u(7), f(2.5), 9, 5},          {f(5.5), f(7.25), 12.75, -1.75},
      {u(5), s(-2), 3, 0},           {u(5), f(-2.5), 3, 0},
      {angle(350), f(20), 370, 330}, {f(1e30F), u(0), UINT32_MAX, UINT32_MAX},
  };
  for (const auto& c : cases) {
    const C_ConstantNode left(c.left), right(c.right);
    // An empty context is enough, since constants read no event.
    EXPECT_EQ(C_AddNumExprNode(&left, &right).evaluate({}).value().number(), c.sum) << &c - cases;
    EXPECT_EQ(C_SubtractNumExprNode(&left, &right).evaluate({}).value().number(), c.difference) << &c - cases;
  }
}

TEST(Expressions, AMissingValueSpreadsAndMakesEveryComparisonFalse) {
  const C_EventVCA event(1, 0, 7);
  const C_EventAttributeNode second(EventSide::Second, 0);
  const C_ConstantNode zero(u(0)), seven(f(7));
  const C_AddNumExprNode sum(&second, &zero);

  EXPECT_TRUE(C_EqualCondNode(&sum, &seven).evaluate({nullptr, &event}));
  EXPECT_FALSE(C_EqualCondNode(&sum, &seven).evaluate({&event, nullptr}));
  // Unequal is not the negation of equal here: both are false when the second event is missing.
  EXPECT_FALSE(C_UnequalCondNode(&sum, &seven).evaluate({&event, nullptr}));
  EXPECT_FALSE(C_WithinNode(&sum, {kLow, kHigh}).evaluate({&event, nullptr}));
}

TEST(Within, ComparesInTheTypeOfTheValueAndLetsAnglesPassThroughZero) {
  // Range ends are converted to the type of the value: for an unsigned value 2.9 counts as 2. The
  // angles from -10 to 10 take in 355, whereas 350 to 10 does not pass through zero, and 730 to
  // 750 is the same as 10 to 30. Even a fully open range leaves out NaN and -1.
  const struct {
    TypedValue value;
    ValueRange range;
    bool inside;
  } cases[] = {
      {u(2), {f(2.9F), u(2)}, true},
      {u(3), {kLow, f(2.9F)}, false},
      {u(UINT32_MAX), {u(1), kHigh}, true},
      {f(-1.5), {s(-2), s(-1)}, true},
      {f(std::numeric_limits<float>::quiet_NaN()), {kLow, kHigh}, false},
      {angle(5), {s(-10), u(10)}, true},
      {angle(355), {s(-10), u(10)}, true},
      {angle(11), {s(-10), u(10)}, false},
      {angle(5), {u(350), u(10)}, false},
      {angle(20), {u(730), u(750)}, true},
      {angle(45), {kLow, u(90)}, true},
      {angle(180), {kLow, u(90)}, false},
      {s(-1), {kLow, kHigh}, false},
  };
  for (const auto& c : cases) {
    const C_ConstantNode value(c.value);
    EXPECT_EQ(C_WithinNode(&value, c.range).evaluate({}), c.inside) << &c - cases;
  }
}

TEST(TimeWindow, SaturatesWhereTheClockEnds) {
  // At 90000 ticks a second, 47721 seconds give 4294890000 and still fit in 32 bits; 47722 would
  // give 4294980000, so the end saturates. Negative seconds become 0.
  const struct {
    ValueRange seconds;
    uint32_t minimum, maximum;
  } cases[] = {
      {{f(0.1F), u(10)}, 9000, 900000},
      {{s(-5), u(47721)}, 0, 4294890000},
      {{kLow, u(47722)}, 0, UINT32_MAX},
      {{u(50000), kHigh}, UINT32_MAX, UINT32_MAX},
  };
  for (const auto& c : cases) {
    const TimeWindow window = TimeWindow::fromSeconds(c.seconds);
    EXPECT_EQ(window.minimum, c.minimum) << &c - cases;
    EXPECT_EQ(window.maximum, c.maximum) << &c - cases;
  }
}

}  // namespace
