#pragma once
// Block L, the harmonics data of a status reply: from column 108 to 1231 four groups of 40
// tokens (limit, filtered, average, maximum; orders 2 to 40 and the "21 - 39" entry), each
// ended by "," or ";" and possibly led by one of the letters G, L, N or X; then an "R" at
// column 1232 when 40 assessment marks follow.

#include "analyser/MeasurementModel.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>

namespace analyser {

struct HarmonicsBlock {
  static constexpr int kGroups = 4;
  static constexpr int kTokens = 40;
  // [group 0..3][token 0..39]; token k is order k + 2, token 39 the "21 - 39" entry.
  std::array<std::array<QString, kTokens>, kGroups> texts;
  std::array<std::array<float, kTokens>, kGroups> values{};
  std::array<char, kTokens> marks{};  // orders 2..41
};

// The same block as views into the reply line, for decoding without a copy of each token:
// valid while the line is. A token that is not a number reads "0.0".
// Decoded into again, it remembers the token area of the last block it held: readings repeat
// from block to block, and a token whose bytes did not change keeps its value unread.
struct HarmonicsTokens {
  static constexpr qsizetype kAreaSize = 1231 - (108 - 1);  // columns 108..1231

  std::array<std::array<QByteArrayView, HarmonicsBlock::kTokens>, HarmonicsBlock::kGroups> texts;
  std::array<std::array<float, HarmonicsBlock::kTokens>, HarmonicsBlock::kGroups> values{};
  std::array<char, HarmonicsBlock::kTokens> marks{};

  // Where each token of the last block lay in its area (after any lead letter), and that area.
  // A token of the plain form keeps its digits as a whole number, so a change to its last
  // digits is read from those alone.
  struct Span {
    std::int16_t begin = 0, size = 0;
    bool number = false;
    bool plain = false;
    std::int8_t places = 0;
    std::uint64_t digits = 0;
  };
  std::array<std::array<Span, HarmonicsBlock::kTokens>, HarmonicsBlock::kGroups> spans{};
  std::array<char, kAreaSize> lastArea{};
  bool remembered = false;
};

enum class BlockLResult {
  TooShort,  // under 1232 characters: nothing decoded
  CutShort,  // a token ran past the token area: the reply goes no further
  Decoded,
};

BlockLResult decodeHarmonicsBlock(const QByteArray& line, HarmonicsBlock& block);
BlockLResult decodeHarmonicsTokens(const QByteArray& line, HarmonicsTokens& tokens);

// Writes a decoded block into the harmonic table: entries [1..4][2..41] and marks [2..41].
void storeHarmonicsBlock(const HarmonicsBlock& block, MeasurementModel& model);
// The same from views; a text already held is kept, and a changed one reuses its buffer.
void storeHarmonicsTokens(const HarmonicsTokens& tokens, MeasurementModel& model);

}  // namespace analyser
