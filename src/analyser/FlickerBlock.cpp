/*
 * Cuts block H out of a reply line into field positions, copies the fields into the model, and
 * judges flicker results from the model's field texts. decodeFlickerBlock records each field's
 * offset in the line it keeps, and storeFlickerBlock passes fields 17 to 67 to assignLatin1. The
 * verdict, Pst, Plt and interval functions read FlickerFieldTexts only.
 */
#include "analyser/FlickerBlock.h"

#include "analyser/ReplyFields.h"
#include "analyser/StatusCaptions.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace analyser {
namespace {

constexpr qsizetype kBlockColumn = 108;
constexpr qsizetype kBlockCharacters = 1000;

// The text is trimmed before conversion, and a text that does not convert gives no value.
std::optional<float> decimal(const QString& text) { return platform::tolerantFloat(text.trimmed()); }

}  // namespace

FlickerBlock decodeFlickerBlock(const QByteArray& line) {
  FlickerBlock block;
  block.line_ = line;
  // The block's characters where they lie, without a copy: the fields are found in the line.
  const qsizetype begin = std::min(kBlockColumn - 1, line.size());
  const qsizetype size = std::min(kBlockCharacters, line.size() - begin);
  const ReplyFields fields(QByteArray::fromRawData(line.constData() + begin, size));
  for (int n = flicker::First; n <= flicker::Last; ++n) {
    const QByteArrayView f = fields.raw(n);
    // Offsets are measured from the line's start so raw can rebuild each view from line_. An empty
    // field keeps the span {0, 0}, which reads as empty.
    if (!f.isEmpty()) block.spans_[std::size_t(n - flicker::First)] = {f.data() - line.constData(), f.size()};
  }
  return block;
}

void storeFlickerBlock(const FlickerBlock& block, MeasurementModel& model) {
  for (int n = flicker::First; n <= flicker::Last; ++n) assignLatin1(model.FlickerFields[std::size_t(n)], block.raw(n));
}

std::optional<bool> flickerVerdict(const QString& field) {
  if (field.startsWith(QLatin1Char('0'))) return true;
  if (field.startsWith(QLatin1Char('1'))) return false;
  return std::nullopt;
}

float flickerPst(const FlickerFieldTexts& fields) {
  float pst = 0;
  for (int i = 0; i < flicker::kPstIntervals; ++i)
    if (const auto value = decimal(fields[std::size_t(flicker::FirstPst + i)])) pst = std::max(pst, *value);
  return pst;
}

// Written as a negated ">", so a Pst of exactly 1.0 passes.
bool pstPasses(float pst) { return !(pst > flicker::kPstLimit); }

bool pltPasses(const QString& field) {
  const QString text = field.trimmed();
  if (text.isEmpty()) return true;
  const auto value = decimal(text);
  // Example: "0.65" passes, while "0.70" and "abc" fail.
  return value && *value <= flicker::kPltLimit;
}

int runningPstInterval(const FlickerFieldTexts& fields) {
  const QString& f = fields[flicker::RunningInterval];
  // Only the field's first character is read, and an empty field gives 0.
  return f.isEmpty() ? 0 : HexDigitValue(f[0]);
}

}  // namespace analyser
