#pragma once
// Block H, the analyser's flicker and voltage-fluctuation results: the block text runs from
// column 108 for at most 1000 characters and is cut into fields by the reply field rule, so
// field 1 holds the block letter. Fields 17 to 67 are kept as texts, whatever they hold; a
// field the block does not have is empty. The analyser judges d(max), t(max) and d(c) itself
// with one verdict character each; Pst and Plt are judged here against their limits.

#include "analyser/MeasurementModel.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace analyser {

// Indexes of FlickerFields, by what they hold.
namespace flicker {
inline constexpr int Variation = 17;  // shown without its first character, at most ten kept
inline constexpr int BandHigh = 18, BandLow = 19;
inline constexpr int PresentState = 20;  // "0" steady, "1" transition, "2" extended change
inline constexpr int SteadyLevel = 21;
inline constexpr int StateDuration = 22;
inline constexpr int HalfCycleHigh = 23, HalfCycleLow = 24;
inline constexpr int DMax = 25, DMaxVerdict = 26;
inline constexpr int DtHighest = 27, TMaxVerdict = 28;
inline constexpr int DtLastDuration = 29, TMax = 30;
inline constexpr int DcUp = 31, DcDown = 32, DcLast = 33, DcMaxAdjacent = 34, DcVerdict = 35, DcMaxAny = 36;
inline constexpr int PeakPu = 37;
inline constexpr int FirstClassifier = 38;  // 15 levels, 38..52
inline constexpr int RunningInterval = 54;
inline constexpr int FirstPst = 55;  // intervals 1..12, 55..66
inline constexpr int Plt = 67;
inline constexpr int First = 17, Last = 67;
inline constexpr int kClassifierLevels = 15;
inline constexpr int kPstIntervals = 12;
// The flickermeter's classifier levels in percent, in the order of their fields.
inline constexpr std::array<const char*, kClassifierLevels> kClassifierLevel{
    "0.1", "0.7", "1.0", "1.5", "2.2", "3", "4", "6", "8", "10", "13", "17", "30", "50", "80"};
inline constexpr float kPstLimit = 1.0f;
inline constexpr float kPltLimit = 0.65f;
}  // namespace flicker

// The fields of a block where they lie in its reply line, which the block keeps (shared, not
// copied): storing them writes each field's characters straight over the one kept before.
class FlickerBlock {
public:
  // Field n (17..67) as the reply holds it, and as Latin-1 text.
  QByteArrayView raw(int n) const {
    const Span& s = spans_[std::size_t(n - flicker::First)];
    return QByteArrayView(line_.constData() + s.at, s.size);
  }
  QString field(int n) const { return QString::fromLatin1(raw(n)); }

private:
  friend FlickerBlock decodeFlickerBlock(const QByteArray& line);
  struct Span {
    qsizetype at = 0, size = 0;
  };
  QByteArray line_;
  std::array<Span, flicker::Last - flicker::First + 1> spans_;  // [n - 17]
};

// The fields of the block in a reply line; never fails, a short block gives empty fields.
FlickerBlock decodeFlickerBlock(const QByteArray& line);
// FlickerFields [17..67] := the block's fields; the others stay. A field that reads the same is
// left alone, and a changed one is written into its own buffer where it has one.
void storeFlickerBlock(const FlickerBlock& block, MeasurementModel& model);

using FlickerFieldTexts = std::array<QString, MeasurementModel::kFlickerFields>;

// A verdict character: "0" pass, "1" fail (its first character); anything else, an empty
// field included, gives no verdict.
std::optional<bool> flickerVerdict(const QString& field);
// The greatest Pst of the twelve intervals that convert, from 0; held as a 32-bit float.
float flickerPst(const FlickerFieldTexts& fields);
bool pstPasses(float pst);
// Plt passes at 0.65 or less; an empty field counts as 0, and a text that is no number
// never passes.
bool pltPasses(const QString& field);
// The running Pst interval, 1..15, or 0 for none.
int runningPstInterval(const FlickerFieldTexts& fields);

}  // namespace analyser
