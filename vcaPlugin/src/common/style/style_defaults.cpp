/*
 * Turns a table of light and dark colours into the flat array that StyleSheet::setDefaults()
 * stores as its colour table. A row's position is its slot number, so the order of the rows has to
 * follow ColorSlot. Entries holding the marker kBack are replaced by the caller's background while
 * the array is filled; the rest are copied as they are. The work depends on nothing but the two
 * arguments and constant data, so it needs no lock and no earlier call.
 */
#include "vcaPlugin/src/common/style/style_defaults.h"

namespace {

// No default is translucent, so this value is free to stand for the background.
constexpr uint32_t kBack = 1;

// One row of the table, with the colour for each look. A marker can stand in one column alone: row
// 9 follows the background in the light look but has its own colour in the dark one, and row 74
// does the reverse. When a slot is inserted in the middle of ColorSlot, a row must go in at the
// same position, or all later slots take their neighbour's colour. Rows missing at the end would
// compile and read as 0.
struct DefaultColor {
  uint32_t light;
  uint32_t dark;
};

// By ColorSlot.
constexpr std::array<DefaultColor, kColorSlotCount> kDefaultColors = {{
    {0xFF000000, 0xFF000000},  // 0
    {0xFFFFFFFF, 0xFFFFFFFF},  // 1
    {0xFFDFDFE0, 0xFF293036},  // 2
    {0xFFEFEFF0, 0xFF343D45},  // 3
    {0xFF005691, 0xFF006A9B},  // 4
    {0xFF7FC6E7, 0xFF008ECF},  // 5
    {0xFF008ECF, 0xFF008ECF},  // 6
    {0xFFBFC0C2, 0xFF293036},  // 7
    {0xFF005691, 0xFF008ECF},  // 8
    {kBack, 0xFF006A9B},       // 9
    {0xFF7FC6E7, 0xFF008ECF},  // 10
    {0xFF008ECF, 0xFF008ECF},  // 11
    {kBack, kBack},            // 12
    {0xFF005691, 0xFF006A9B},  // 13
    {0xFF005691, 0xFFFFFFFF},  // 14
    {kBack, 0xFFFFFFFF},       // 15
    {kBack, 0xFFFFFFFF},       // 16
    {0xFFBFC0C2, 0xFF7D8790},  // 17
    {kBack, 0xFFFFFFFF},       // 18
    {0, 0},                    // 19
    {0, 0},                    // 20
    {0, 0},                    // 21
    {0, 0},                    // 22
    {0, 0},                    // 23
    {0, 0},                    // 24
    {0, 0},                    // 25
    {0, 0},                    // 26
    {0xFF000000, 0xFFFFFFFF},  // 27
    {0xFF525F6B, 0xFFE9EBEC},  // 28
    {0xFFBFC0C2, 0xFF7D8790},  // 29
    {0xFF008ECF, 0xFFBFD5E3},  // 30
    {kBack, kBack},            // 31
    {0xFFEFEFF0, 0xFF7D8790},  // 32
    {0xFFEFEFF0, 0xFFEFEFF0},  // 33
    {0, 0},                    // 34
    {0xFFBFC0C2, 0xFFBFC0C2},  // 35
    {0xFF78BE20, 0xFF78BE20},  // 36
    {0xFFFCAF17, 0xFFFCAF17},  // 37
    {0xFFEA0016, 0xFFEA0016},  // 38
    {0xFFFCAF17, 0xFFFCAF17},  // 39
    {0xFFFCAF17, 0xFFFCAF17},  // 40
    {0xFFEA0016, 0xFFEA0016},  // 41
    {0xFFEA0016, 0xFFEA0016},  // 42
    {0xFF005691, 0xFF005691},  // 43
    {0xFF005691, 0xFF005691},  // 44
    {0xFF008ECF, 0xFF008ECF},  // 45
    {0xFF008ECF, 0xFF008ECF},  // 46
    {0xFF15181B, 0xFF15181B},  // 47
    {0xFF525F6B, 0xFF525F6B},  // 48
    {0xFFA8AFB5, 0xFFA8AFB5},  // 49
    {0xFFEFEFF0, 0xFFEFEFF0},  // 50
    {0xFFEA0016, 0xFFEA0016},  // 51
    {0xFF008ECF, 0xFF008ECF},  // 52
    {kBack, kBack},            // 53
    {0xFF000000, 0xFF000000},  // 54
    {0xFFEFEFF0, 0xFF293036},  // 55
    {0xFFFCAF17, 0xFFFCAF17},  // 56
    {0xFF000000, 0xFFFFFFFF},  // 57
    {kBack, kBack},            // 58
    {0xFFFFFFFF, 0xFFFFFFFF},  // 59
    {0xFF000000, 0xFFFFFFFF},  // 60
    {0xFF525F6B, 0xFF525F6B},  // 61
    {0xFFFFFFFF, 0xFFFFFFFF},  // 62
    {0xFFFCAF17, 0xFFFCAF17},  // 63
    {0xFFFDC351, 0xFFFDC351},  // 64
    {0xFFFFFFFF, 0xFFFFFFFF},  // 65
    {0xFF000000, 0xFF000000},  // 66
    {0xFFFCAF17, 0xFFFCAF17},  // 67
    {0xFFFCAF17, 0xFFFCAF17},  // 68
    {0xFF408977, 0xFF78BE20},  // 69
    {0xFF005691, 0xFF7FAAC8},  // 70
    {0xFF8B0158, 0xFFDC80BA},  // 71
    {0xFF008ECF, 0xFF008ECF},  // 72
    {kBack, 0xFF293036},       // 73
    {0xFFEFEFF0, kBack},       // 74
    {0xFFBFC0C2, 0xFF7D8790},  // 75
    {0xFF000000, 0xFFFFFFFF},  // 76
    {0xFFBFC0C2, 0xFFBFC0C2},  // 77
    {0xFF78BE20, 0xFF78BE20},  // 78
    {0xFFEA0016, 0xFFEA0016},  // 79
    {0xFFBD8311, 0xFFBD8311},  // 80
    {0xFFF4808B, 0xFFF4808B},  // 81
    {0xFF005691, 0xFF005691},  // 82
    {0xFFEFEFF0, 0xFFEFEFF0},  // 83
    {0xFF7FC6E7, 0xFF7FC6E7},  // 84
    {0xFF15181B, 0xFF15181B},  // 85
    {0xFFEA0016, 0xFFEA0016},  // 86
    {0xFFFFFFFF, 0xFFFFFFFF},  // 87
    {0xFF000000, 0xFF000000},  // 88
    {0xFFEA0016, 0xFFEA0016},  // 89
    {0xFF005691, 0xFF005691},  // 90
    {0xFFEA0016, 0xFFEA0016},  // 91
    {0xFF000000, 0xFF000000},  // 92
    {0xFF78BE20, 0xFF78BE20},  // 93
    {0xFFDFDFE0, 0xFFDFDFE0},  // 94
    {0xFF50237F, 0xFF50237F},  // 95
    {0xFFFCAF17, 0xFFFCAF17},  // 96
    {0xFFEA0016, 0xFFEA0016},  // 97
    {0xFFF4808B, 0xFFF4808B},  // 98
    {0xFF000000, 0xFFFFFFFF},  // 99
    {0xFF000000, 0xFF000000},  // 100
    {0xFF78BE20, 0xFF78BE20},  // 101
    {0xFF78BE20, 0xFF78BE20},  // 102
    {0xFFFCAF17, 0xFFFCAF17},  // 103
    {0xFFBD8311, 0xFFBD8311},  // 104
    {0xFF008ECF, 0xFF008ECF},  // 105
    {0xFFFCAF17, 0xFFFCAF17},  // 106
    {0xFFEA0016, 0xFFEA0016},  // 107
    {0xFFEA0016, 0xFFEA0016},  // 108
    {0xFFBFC0C2, 0xFFBFC0C2},  // 109
    {0xFFBFC0C2, 0xFFBFC0C2},  // 110
    {0xFF78BE20, 0xFF78BE20},  // 111
    {0xFFEA0016, 0xFFEA0016},  // 112
    {0xFF005691, 0xFF005691},  // 113
    {0xFF005691, 0xFF005691},  // 114
    {0xFFFCAF17, 0xFFFCAF17},  // 115
    {0xFFFDC351, 0xFFFDC351},  // 116
    {0xFFFDD78B, 0xFFFDD78B},  // 117
    {0xFF008ECF, 0xFF008ECF},  // 118
    {0xFF005691, 0xFF005691},  // 119
    {0xFFDFDFE0, 0xFFDFDFE0},  // 120
    {0xFFFFFFFF, 0xFFFFFFFF},  // 121
    {0xFFFFFFFF, 0xFFFFFFFF},  // 122
    {0xFFFFFFFF, 0xFFFFFFFF},  // 123
}};

}  // namespace

// The background is taken over unchanged, alpha included, so the caller has to pass it complete;
// setDefaults() sets the alpha bits first. Nor is dark checked against the background: a dark
// background with dark == false gives the light column on top of it. The array is returned by
// value, and assigning it replaces every colour that was set before, including those read from a
// style file.
std::array<uint32_t, kColorSlotCount> defaultStyleColors(uint32_t background, bool dark) {
  std::array<uint32_t, kColorSlotCount> colors = {};
  for (size_t slot = 0; slot < kColorSlotCount; ++slot) {
    // The look is chosen before the marker is tested, because the two columns of a row may differ
    // in whether they hold it.
    const uint32_t color = dark ? kDefaultColors[slot].dark : kDefaultColors[slot].light;
    // The test is on the table entry, not on the background, so any background value passes
    // through. Entries of 0, such as rows 19 to 26, are no markers and stay 0. For slot 9 and
    // background 0xFFF0F0F0, the light look gives 0xFFF0F0F0 and the dark look 0xFF006A9B.
    colors[slot] = color == kBack ? background : color;
  }
  return colors;
}
