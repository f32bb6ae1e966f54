#include "link/HarmonicsBlock.h"

#include "platform/Numbers.h"

namespace analyser {
namespace {

constexpr qsizetype kAreaFirst = 108 - 1;  // 0-based index of column 108
constexpr qsizetype kAreaEnd = 1231;       // one past column 1231
constexpr qsizetype kMarkFlag = 1232 - 1;
constexpr qsizetype kMinimumLength = 1232;

}  // namespace

BlockLResult DecodeHarmonicsBlock(const QByteArray& line, HarmonicsBlock& block) {
  if (line.size() < kMinimumLength) return BlockLResult::TooShort;
  qsizetype pos = kAreaFirst;
  for (int g = 0; g < HarmonicsBlock::kGroups; ++g) {
    for (int k = 0; k < HarmonicsBlock::kTokens; ++k) {
      qsizetype end = pos;
      while (end < kAreaEnd && line[end] != ',' && line[end] != ';') ++end;
      if (end >= kAreaEnd) return BlockLResult::CutShort;
      QByteArray token = line.mid(pos, end - pos);
      pos = end + 1;
      if (!token.isEmpty() && (token[0] == 'G' || token[0] == 'L' || token[0] == 'N' || token[0] == 'X'))
        token.remove(0, 1);
      const QString text = QString::fromLatin1(token);
      if (const auto value = platform::tolerantFloat(text)) {
        block.texts[g][k] = text;
        block.values[g][k] = *value;
      } else {
        block.texts[g][k] = QStringLiteral("0.0");
        block.values[g][k] = 0.0f;
      }
    }
  }
  const bool marked = line[kMarkFlag] == 'R';
  // A line that ends before its last mark gives "no mark" for the missing ones; the line end
  // itself is no mark.
  qsizetype contentEnd = line.size();
  while (contentEnd > 0 && (line[contentEnd - 1] == '\n' || line[contentEnd - 1] == '\r')) --contentEnd;
  for (int k = 0; k < HarmonicsBlock::kTokens; ++k) {
    const qsizetype column = kMarkFlag + 1 + k;  // columns 1233..1272
    block.marks[k] = marked && column < contentEnd ? line[column] : '-';
  }
  return BlockLResult::Decoded;
}

void StoreHarmonicsBlock(const HarmonicsBlock& block, MeasurementModel& model) {
  for (int g = 0; g < HarmonicsBlock::kGroups; ++g) {
    for (int k = 0; k < HarmonicsBlock::kTokens; ++k) {
      model.HarmonicTexts[g + 1][k + 2] = block.texts[g][k];
      model.HarmonicValues[g + 1][k + 2] = block.values[g][k];
    }
  }
  for (int k = 0; k < HarmonicsBlock::kTokens; ++k) model.HarmonicMarks[k + 2] = block.marks[k];
}

}  // namespace analyser
