#include "vcaPlugin/src/common/style/style_defaults.h"

namespace {

// No default is translucent, so this value is free to stand for the background.
constexpr uint32_t kBack = 1;

struct DefaultColor {
  uint32_t light;
  uint32_t dark;
};

constexpr std::array<DefaultColor, kColorSlotCount> kDefaultColors = {{
    {0xFF000000, 0xFF000000},
    {0xFFFFFFFF, 0xFFFFFFFF},
    {0xFFDFDFE0, 0xFF293036},
    {0xFFEFEFF0, 0xFF343D45},  // 0
    {0xFF005691, 0xFF006A9B},
    {0xFF7FC6E7, 0xFF008ECF},
    {0xFF008ECF, 0xFF008ECF},
    {0xFFBFC0C2, 0xFF293036},  // 4
    {0xFF005691, 0xFF008ECF},
    {kBack, 0xFF006A9B},
    {0xFF7FC6E7, 0xFF008ECF},
    {0xFF008ECF, 0xFF008ECF},  // 8
    {kBack, kBack},
    {0xFF005691, 0xFF006A9B},
    {0xFF005691, 0xFFFFFFFF},
    {kBack, 0xFFFFFFFF},  // 12
    {kBack, 0xFFFFFFFF},
    {0xFFBFC0C2, 0xFF7D8790},
    {kBack, 0xFFFFFFFF},
    {0, 0},  // 16
    {0, 0},
    {0, 0},
    {0, 0},
    {0, 0},  // 20
    {0, 0},
    {0, 0},
    {0, 0},
    {0xFF000000, 0xFFFFFFFF},  // 24
    {0xFF525F6B, 0xFFE9EBEC},
    {0xFFBFC0C2, 0xFF7D8790},
    {0xFF008ECF, 0xFFBFD5E3},
    {kBack, kBack},  // 28
    {0xFFEFEFF0, 0xFF7D8790},
    {0xFFEFEFF0, 0xFFEFEFF0},
    {0, 0},
    {0xFFBFC0C2, 0xFFBFC0C2},  // 32
    {0xFF78BE20, 0xFF78BE20},
    {0xFFFCAF17, 0xFFFCAF17},
    {0xFFEA0016, 0xFFEA0016},
    {0xFFFCAF17, 0xFFFCAF17},  // 36
    {0xFFFCAF17, 0xFFFCAF17},
    {0xFFEA0016, 0xFFEA0016},
    {0xFFEA0016, 0xFFEA0016},
    {0xFF005691, 0xFF005691},  // 40
    {0xFF005691, 0xFF005691},
    {0xFF008ECF, 0xFF008ECF},
    {0xFF008ECF, 0xFF008ECF},
    {0xFF15181B, 0xFF15181B},  // 44
    {0xFF525F6B, 0xFF525F6B},
    {0xFFA8AFB5, 0xFFA8AFB5},
    {0xFFEFEFF0, 0xFFEFEFF0},
    {0xFFEA0016, 0xFFEA0016},  // 48
    {0xFF008ECF, 0xFF008ECF},
    {kBack, kBack},
    {0xFF000000, 0xFF000000},
    {0xFFEFEFF0, 0xFF293036},  // 52
    {0xFFFCAF17, 0xFFFCAF17},
    {0xFF000000, 0xFFFFFFFF},
    {kBack, kBack},
    {0xFFFFFFFF, 0xFFFFFFFF},  // 56
    {0xFF000000, 0xFFFFFFFF},
    {0xFF525F6B, 0xFF525F6B},
    {0xFFFFFFFF, 0xFFFFFFFF},
    {0xFFFCAF17, 0xFFFCAF17},  // 60
    {0xFFFDC351, 0xFFFDC351},
    {0xFFFFFFFF, 0xFFFFFFFF},
    {0xFF000000, 0xFF000000},
    {0xFFFCAF17, 0xFFFCAF17},  // 64
    {0xFFFCAF17, 0xFFFCAF17},
    {0xFF408977, 0xFF78BE20},
    {0xFF005691, 0xFF7FAAC8},
    {0xFF8B0158, 0xFFDC80BA},  // 68
    {0xFF008ECF, 0xFF008ECF},
    {kBack, 0xFF293036},
    {0xFFEFEFF0, kBack},
    {0xFFBFC0C2, 0xFF7D8790},  // 72
    {0xFF000000, 0xFFFFFFFF},
    {0xFFBFC0C2, 0xFFBFC0C2},
    {0xFF78BE20, 0xFF78BE20},
    {0xFFEA0016, 0xFFEA0016},  // 76
    {0xFFBD8311, 0xFFBD8311},
    {0xFFF4808B, 0xFFF4808B},
    {0xFF005691, 0xFF005691},
    {0xFFEFEFF0, 0xFFEFEFF0},  // 80
    {0xFF7FC6E7, 0xFF7FC6E7},
    {0xFF15181B, 0xFF15181B},
    {0xFFEA0016, 0xFFEA0016},
    {0xFFFFFFFF, 0xFFFFFFFF},  // 84
    {0xFF000000, 0xFF000000},
    {0xFFEA0016, 0xFFEA0016},
    {0xFF005691, 0xFF005691},
    {0xFFEA0016, 0xFFEA0016},  // 88
    {0xFF000000, 0xFF000000},
    {0xFF78BE20, 0xFF78BE20},
    {0xFFDFDFE0, 0xFFDFDFE0},
    {0xFF50237F, 0xFF50237F},  // 92
    {0xFFFCAF17, 0xFFFCAF17},
    {0xFFEA0016, 0xFFEA0016},
    {0xFFF4808B, 0xFFF4808B},
    {0xFF000000, 0xFFFFFFFF},  // 96
    {0xFF000000, 0xFF000000},
    {0xFF78BE20, 0xFF78BE20},
    {0xFF78BE20, 0xFF78BE20},
    {0xFFFCAF17, 0xFFFCAF17},  // 100
    {0xFFBD8311, 0xFFBD8311},
    {0xFF008ECF, 0xFF008ECF},
    {0xFFFCAF17, 0xFFFCAF17},
    {0xFFEA0016, 0xFFEA0016},  // 104
    {0xFFEA0016, 0xFFEA0016},
    {0xFFBFC0C2, 0xFFBFC0C2},
    {0xFFBFC0C2, 0xFFBFC0C2},
    {0xFF78BE20, 0xFF78BE20},  // 108
    {0xFFEA0016, 0xFFEA0016},
    {0xFF005691, 0xFF005691},
    {0xFF005691, 0xFF005691},
    {0xFFFCAF17, 0xFFFCAF17},  // 112
    {0xFFFDC351, 0xFFFDC351},
    {0xFFFDD78B, 0xFFFDD78B},
    {0xFF008ECF, 0xFF008ECF},
    {0xFF005691, 0xFF005691},  // 116
    {0xFFDFDFE0, 0xFFDFDFE0},
    {0xFFFFFFFF, 0xFFFFFFFF},
    {0xFFFFFFFF, 0xFFFFFFFF},
    {0xFFFFFFFF, 0xFFFFFFFF},  // 120
}};

}  // namespace

std::array<uint32_t, kColorSlotCount> defaultStyleColors(uint32_t background, bool dark) {
  std::array<uint32_t, kColorSlotCount> colors = {};
  for (size_t slot = 0; slot < kColorSlotCount; ++slot) {
    const uint32_t color = dark ? kDefaultColors[slot].dark : kDefaultColors[slot].light;
    colors[slot] = color == kBack ? background : color;
  }
  return colors;
}
