#include "analyser/HarmonicsBlock.h"

#include "analyser/ReplyFields.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <bit>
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

TokenScan scanToken(const char* area, qsizetype pos) {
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
float plainValue(std::uint64_t digits, int places) {
  const double whole = double(digits);
  return float(places > 0 ? whole / kExactPowersOfTen[places] : whole);
}

bool isDigit(char c) { return unsigned(std::uint8_t(c)) - unsigned('0') <= 9; }

// The digits from `first` to `end` as a whole number.
std::uint64_t digitRun(const char* first, const char* end) {
  std::uint64_t n = 0;
  for (const char* c = first; c != end; ++c) n = n * 10 + unsigned(std::uint8_t(*c)) - unsigned('0');
  return n;
}

// Where the bytes of two areas from `begin` to `end` first differ (`end` when nowhere); the
// first eight are compared as one word where the areas hold them.
qsizetype firstDifference(const char* a, const char* b, qsizetype begin, qsizetype end) {
  qsizetype at = begin;
  if (std::endian::native == std::endian::little && begin + 8 <= HarmonicsTokens::kAreaSize) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a + begin, sizeof x);
    std::memcpy(&y, b + begin, sizeof y);
    if (x != y) return std::min(end, begin + std::countr_zero(x ^ y) / 8);
    at = begin + 8;
  }
  while (at < end && a[at] == b[at]) ++at;
  return std::min(at, end);
}

// A plain token of the last block, at the same place and ended there again, whose bytes differ
// only in a run of digits at its end: the same form, so its whole number changes by that run
// alone. False for any other token, which is scanned afresh.
bool readChangedDigits(const char* area, const char* last, HarmonicsTokens::Span& span, qsizetype begin) {
  const qsizetype end = begin + span.size;
  if (!span.plain || span.begin != begin || end >= HarmonicsTokens::kAreaSize || !kSeparators[std::uint8_t(area[end])])
    return false;
  const qsizetype first = firstDifference(area, last, begin, end);
  for (qsizetype i = first; i != end; ++i)
    if (!isDigit(area[i]) || !isDigit(last[i])) return false;
  span.digits = span.digits - digitRun(last + first, last + end) + digitRun(area + first, area + end);
  return true;
}

// Finds the 160 tokens of the area, reading the value only of a token whose bytes differ from
// the last block's; false when a token runs past the area.
bool readTokenArea(const char* area, HarmonicsTokens& tokens) {
  const bool known = tokens.remembered;
  const char* const last = tokens.lastArea.data();
  qsizetype pos = 0;
  for (std::size_t g = 0; g < tokens.spans.size(); ++g) {
    for (std::size_t k = 0; k < tokens.spans[g].size(); ++k) {
      const qsizetype begin = pos < HarmonicsTokens::kAreaSize && isLeadLetter(area[pos]) ? pos + 1 : pos;
      HarmonicsTokens::Span& span = tokens.spans[g][k];
      if (known && readChangedDigits(area, last, span, begin)) {
        pos = begin + span.size + 1;
        tokens.values[g][k] = plainValue(span.digits, span.places);
        continue;
      }
      const TokenScan scan = scanToken(area, begin);
      const qsizetype end = scan.end;
      if (end >= HarmonicsTokens::kAreaSize) return false;
      const auto size = std::size_t(end - begin);
      pos = end + 1;
      if (known && span.begin == begin && std::size_t(span.size) == size && sameBytes(area + begin, last + begin, size))
        continue;
      span.begin = std::int16_t(begin);
      span.size = std::int16_t(size);
      span.plain = scan.plain;
      if (scan.plain) {
        span.number = true;
        span.digits = scan.digits;
        span.places = std::int8_t(scan.places);
        tokens.values[g][k] = plainValue(scan.digits, scan.places);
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

BlockLResult decodeHarmonicsTokens(const QByteArray& line, HarmonicsTokens& tokens) {
  if (line.size() < kMinimumLength) return BlockLResult::TooShort;
  const char* s = line.constData();
  const char* area = s + kAreaFirst;
  if (!tokens.remembered || std::memcmp(area, tokens.lastArea.data(), tokens.lastArea.size()) != 0) {
    if (!readTokenArea(area, tokens)) {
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

BlockLResult decodeHarmonicsBlock(const QByteArray& line, HarmonicsBlock& block) {
  HarmonicsTokens tokens;
  const BlockLResult result = decodeHarmonicsTokens(line, tokens);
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

void storeHarmonicsBlock(const HarmonicsBlock& block, MeasurementModel& model) {
  for (int g = 0; g < HarmonicsBlock::kGroups; ++g) {
    for (int k = 0; k < HarmonicsBlock::kTokens; ++k) {
      model.HarmonicTexts[g + 1][k + 2] = block.texts[g][k];
      model.HarmonicValues[g + 1][k + 2] = block.values[g][k];
    }
  }
  for (int k = 0; k < HarmonicsBlock::kTokens; ++k) model.HarmonicMarks[k + 2] = block.marks[k];
}

void storeHarmonicsTokens(const HarmonicsTokens& tokens, MeasurementModel& model) {
  for (int g = 0; g < HarmonicsBlock::kGroups; ++g) {
    for (int k = 0; k < HarmonicsBlock::kTokens; ++k) {
      assignLatin1(model.HarmonicTexts[g + 1][k + 2], tokens.texts[g][k]);
      model.HarmonicValues[g + 1][k + 2] = tokens.values[g][k];
    }
  }
  for (int k = 0; k < HarmonicsBlock::kTokens; ++k) model.HarmonicMarks[k + 2] = tokens.marks[k];
}

}  // namespace analyser
