#include "link/HarmonicsBlock.h"

#include "link/ReplyFields.h"
#include "platform/Numbers.h"

namespace analyser {
namespace {

constexpr qsizetype kAreaFirst = 108 - 1;  // 0-based index of column 108
constexpr qsizetype kAreaEnd = 1231;       // one past column 1231
constexpr qsizetype kMarkFlag = 1232 - 1;
constexpr qsizetype kMinimumLength = 1232;

const char kZero[] = "0.0";

bool isLeadLetter(char c) { return c == 'G' || c == 'L' || c == 'N' || c == 'X'; }

}  // namespace

BlockLResult DecodeHarmonicsTokens(const QByteArray& line, HarmonicsTokens& tokens) {
  if (line.size() < kMinimumLength) return BlockLResult::TooShort;
  const char* s = line.constData();
  qsizetype pos = kAreaFirst;
  for (int g = 0; g < HarmonicsBlock::kGroups; ++g) {
    for (int k = 0; k < HarmonicsBlock::kTokens; ++k) {
      qsizetype end = pos;
      while (end < kAreaEnd && s[end] != ',' && s[end] != ';') ++end;
      if (end >= kAreaEnd) return BlockLResult::CutShort;
      QByteArrayView token(s + pos, end - pos);
      pos = end + 1;
      if (!token.isEmpty() && isLeadLetter(token[0])) token = token.sliced(1);
      if (const auto value = platform::tolerantFloatLatin1(token)) {
        tokens.texts[g][k] = token;
        tokens.values[g][k] = *value;
      } else {
        tokens.texts[g][k] = QByteArrayView(kZero, 3);
        tokens.values[g][k] = 0.0f;
      }
    }
  }
  const bool marked = s[kMarkFlag] == 'R';
  // A line that ends before its last mark gives "no mark" for the missing ones; the line end
  // itself is no mark.
  qsizetype contentEnd = line.size();
  while (contentEnd > 0 && (s[contentEnd - 1] == '\n' || s[contentEnd - 1] == '\r')) --contentEnd;
  for (int k = 0; k < HarmonicsBlock::kTokens; ++k) {
    const qsizetype column = kMarkFlag + 1 + k;  // columns 1233..1272
    tokens.marks[k] = marked && column < contentEnd ? s[column] : '-';
  }
  return BlockLResult::Decoded;
}

BlockLResult DecodeHarmonicsBlock(const QByteArray& line, HarmonicsBlock& block) {
  HarmonicsTokens tokens;
  const BlockLResult result = DecodeHarmonicsTokens(line, tokens);
  if (result != BlockLResult::Decoded) return result;
  for (int g = 0; g < HarmonicsBlock::kGroups; ++g) {
    for (int k = 0; k < HarmonicsBlock::kTokens; ++k) {
      const QByteArrayView text = tokens.texts[g][k];
      block.texts[g][k] = QString::fromLatin1(text.data(), text.size());
    }
  }
  block.values = tokens.values;
  block.marks = tokens.marks;
  return result;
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

void StoreHarmonicsTokens(const HarmonicsTokens& tokens, MeasurementModel& model) {
  for (int g = 0; g < HarmonicsBlock::kGroups; ++g) {
    for (int k = 0; k < HarmonicsBlock::kTokens; ++k) {
      AssignLatin1(model.HarmonicTexts[g + 1][k + 2], tokens.texts[g][k]);
      model.HarmonicValues[g + 1][k + 2] = tokens.values[g][k];
    }
  }
  for (int k = 0; k < HarmonicsBlock::kTokens; ++k) model.HarmonicMarks[k + 2] = tokens.marks[k];
}

}  // namespace analyser
