#pragma once
// Block L, the harmonics data of a status reply: from column 108 to 1231 four groups of 40
// tokens (limit, filtered, average, maximum; orders 2 to 40 and the "21 - 39" entry), each
// ended by "," or ";" and possibly led by one of the letters G, L, N or X; then an "R" at
// column 1232 when 40 assessment marks follow.

#include "link/MeasurementModel.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace analyser {

struct HarmonicsBlock {
  static constexpr int kGroups = 4;
  static constexpr int kTokens = 40;
  // [group 0..3][token 0..39]; token k is order k + 2, token 39 the "21 - 39" entry.
  std::array<std::array<QString, kTokens>, kGroups> texts;
  std::array<std::array<float, kTokens>, kGroups> values{};
  std::array<char, kTokens> marks{};  // orders 2..41
};

enum class BlockLResult {
  TooShort,  // under 1232 characters: nothing decoded
  CutShort,  // a token ran past the token area: the reply goes no further
  Decoded,
};

BlockLResult DecodeHarmonicsBlock(const QByteArray& line, HarmonicsBlock& block);

// Writes a decoded block into the harmonic table: entries [1..4][2..41] and marks [2..41].
void StoreHarmonicsBlock(const HarmonicsBlock& block, MeasurementModel& model);

}  // namespace analyser
