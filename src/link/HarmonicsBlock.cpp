#include "link/HarmonicsBlock.h"

#include "link/ReplyFields.h"
#include "platform/Numbers.h"

#include <cstring>

namespace analyser {
namespace {

constexpr qsizetype kAreaFirst = 108 - 1;  // 0-based index of column 108
constexpr qsizetype kMarkFlag = 1232 - 1;
constexpr qsizetype kMinimumLength = 1232;

const char kZero[] = "0.0";

bool isLeadLetter(char c) { return c == 'G' || c == 'L' || c == 'N' || c == 'X'; }

}  // namespace

namespace {

constexpr auto kSeparators = [] {
  std::array<bool, 256> t{};
  t[std::uint8_t(',')] = t[std::uint8_t(';')] = true;
  return t;
}();

// Compared in place, from the end: tokens are a few bytes, shorter than a library call's
// set-up, and a reading that changed differs in its last digits first.
bool sameBytes(const char* a, const char* b, std::size_t n) {
  while (n > 0) {
    --n;
    if (a[n] != b[n]) return false;
  }
  return true;
}

constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// What one pass over a token found: where it ends, and its value when it has the plain form
// nearly every token has, up to 15 digits with at most one point.
struct TokenScan {
  qsizetype end = 0;
  bool plain = false;
  std::uint64_t digits = 0;
  int places = 0;  // digits after the point
};

TokenScan ScanToken(const char* area, qsizetype pos) {
  const char* const stop = area + HarmonicsTokens::kAreaSize;
  const char* const first = area + pos;
  const char* c = first;
  TokenScan t;
  // Past 15 digits the sum wraps harmlessly: such a token is not plain.
  const auto readDigits = [&] {
    for (unsigned digit = 0; c != stop && (digit = unsigned(std::uint8_t(*c)) - unsigned('0')) <= 9; ++c)
      t.digits = t.digits * 10 + digit;
  };
  readDigits();
  const bool point = c != stop && *c == '.';
  if (point) {
    const char* const fraction = ++c;
    readDigits();
    t.places = int(c - fraction);
  }
  const auto count = (c - first) - (point ? 1 : 0);
  t.plain = c != stop && kSeparators[std::uint8_t(*c)] && count > 0 && count <= 15;
  while (c != stop && !kSeparators[std::uint8_t(*c)]) ++c;
  t.end = c - area;
  return t;
}

// The plain form read as the general reader reads it: the digits as a whole number and one
// exact division, both exact in a double, so the quotient is correctly rounded.
float PlainValue(const TokenScan& t) {
  const double whole = double(t.digits);
  return float(t.places > 0 ? whole / kExactPowersOfTen[t.places] : whole);
}

// Finds the 160 tokens of the area, reading the value only of a token whose bytes differ from
// the last block's; false when a token runs past the area.
bool ReadTokenArea(const char* area, HarmonicsTokens& tokens) {
  const bool known = tokens.remembered;
  qsizetype pos = 0;
  for (std::size_t g = 0; g < tokens.spans.size(); ++g) {
    for (std::size_t k = 0; k < tokens.spans[g].size(); ++k) {
      const qsizetype begin = pos < HarmonicsTokens::kAreaSize && isLeadLetter(area[pos]) ? pos + 1 : pos;
      const TokenScan scan = ScanToken(area, begin);
      const qsizetype end = scan.end;
      if (end >= HarmonicsTokens::kAreaSize) return false;
      const auto size = std::size_t(end - begin);
      pos = end + 1;
      HarmonicsTokens::Span& span = tokens.spans[g][k];
      if (known && span.begin == begin && std::size_t(span.size) == size &&
          sameBytes(area + begin, tokens.lastArea.data() + begin, size))
        continue;
      span.begin = std::int16_t(begin);
      span.size = std::int16_t(size);
      if (scan.plain) {
        span.number = true;
        tokens.values[g][k] = PlainValue(scan);
        continue;
      }
      const auto value = platform::tolerantFloatLatin1(QByteArrayView(area + begin, qsizetype(size)));
      span.number = value.has_value();
      tokens.values[g][k] = value.value_or(0.0f);
    }
  }
  return true;
}

}  // namespace

BlockLResult DecodeHarmonicsTokens(const QByteArray& line, HarmonicsTokens& tokens) {
  if (line.size() < kMinimumLength) return BlockLResult::TooShort;
  const char* s = line.constData();
  const char* area = s + kAreaFirst;
  if (!tokens.remembered || std::memcmp(area, tokens.lastArea.data(), tokens.lastArea.size()) != 0) {
    if (!ReadTokenArea(area, tokens)) {
      tokens.remembered = false;  // the spans are of neither block now
      return BlockLResult::CutShort;
    }
    std::memcpy(tokens.lastArea.data(), area, tokens.lastArea.size());
    tokens.remembered = true;
  }
  for (int g = 0; g < HarmonicsBlock::kGroups; ++g) {
    for (int k = 0; k < HarmonicsBlock::kTokens; ++k) {
      const HarmonicsTokens::Span span = tokens.spans[g][k];
      tokens.texts[g][k] = span.number ? QByteArrayView(area + span.begin, span.size) : QByteArrayView(kZero, 3);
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
