// The graphs' scale tables and the histogram's scale buttons.
#include "display/GraphScales.h"
#include "display/Graphs.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <optional>

using display::automaticFullScale;
using display::HistogramFullScale;
using display::HistogramScale;
using display::manualFullScale;

namespace {

// The fifteen range codes the scale tables cover, in the order the loops below walk them. Each
// code must give a smaller full scale than the one before it.
const QString kCodes = QStringLiteral("0123456789ABCDE");

// "2000mA", "5A", "12.5A/div", "400 mA" in milliamperes; none when the text is no amount.
std::optional<double> milliamperes(const QString& text) {
  // The pattern is a number with an optional decimal part, an optional single space, an optional
  // "m", then "A", then an optional "/div". Any other text, such as "5.0 V" or an empty string,
  // does not match.
  static const QRegularExpression amount(QStringLiteral("^(\\d+(?:\\.\\d+)?) ?(m?)A(?:/div)?$"));
  const auto m = amount.match(text);
  if (!m.hasMatch()) return std::nullopt;
  // Without "m" the amount is in amperes and is scaled by 1000. For example, "12.5A/div" gives
  // 12500 and "400 mA" gives 400.
  return m.captured(1).toDouble() * (m.captured(2).isEmpty() ? 1000.0 : 1.0);
}

// The full-scale text must read the same number of milliamperes as the struct holds, and the
// division text must read one tenth of it. An unparsable text yields nullopt, which never equals a
// number, so it fails.
void expectConsistent(const HistogramFullScale& s, const std::string& where) {
  EXPECT_EQ(milliamperes(s.text), double(s.milliamperes)) << where << ": " << s.text.toStdString();
  EXPECT_EQ(milliamperes(s.division), s.milliamperes / 10.0) << where << ": " << s.division.toStdString();
}

}  // namespace

TEST(GraphScales, EveryHistogramFullScaleMatchesItsTextsAndTheyShrinkStepByStep) {
  // The starting value only requires the first entry to be below 1000 A. After that, each entry
  // must be strictly smaller than the previous one.
  int previous = 1000000;
  for (const QChar code : kCodes) {
    const HistogramFullScale s = automaticFullScale(code);
    expectConsistent(s, "range " + QString(code).toStdString());
    EXPECT_LT(s.milliamperes, previous) << "range " << QString(code).toStdString();
    previous = s.milliamperes;
  }
  previous = 1000000;
  // The manual table is walked from step 0 up to kManualScaleSteps - 1, and it must shrink the
  // same way.
  for (int step = 0; step < display::kManualScaleSteps; ++step) {
    const HistogramFullScale s = manualFullScale(step);
    expectConsistent(s, "step " + std::to_string(step));
    EXPECT_LT(s.milliamperes, previous) << "step " << step;
    previous = s.milliamperes;
  }
}

// The two tables write divisions differently ("5A/div" against "5.0A/div") and do not line up one
// to one. Automatic range A is 400 mA where manual step 10 is 200 mA, and the ends differ: 20 mA
// against 10 mA at the small end, and manual step 0 is 500 A.
TEST(GraphScales, TheAutomaticAndManualTablesDifferWhereTheyShould) {
  EXPECT_EQ(automaticFullScale(u'3').division, "5A/div");
  EXPECT_EQ(manualFullScale(3).division, "5.0A/div");
  EXPECT_EQ(automaticFullScale(u'A').milliamperes, 400);
  EXPECT_EQ(manualFullScale(10).milliamperes, 200);
  EXPECT_EQ(automaticFullScale(u'E').text, "20mA");
  EXPECT_EQ(manualFullScale(14).text, "10mA");
  EXPECT_EQ(manualFullScale(0).text, "500A");
}

TEST(GraphScales, CodesAndStepsOutsideTheTablesGiveOneMilliampereAndNoTexts) {
  // Lowercase letters, the code past E, a character outside the digits and letters, and a null
  // QChar all fall outside the automatic table.
  for (const QChar code : {QChar(u'F'), QChar(u'a'), QChar(u'e'), QChar(u':'), QChar(u' '), QChar()}) {
    const HistogramFullScale s = automaticFullScale(code);
    EXPECT_EQ(s.milliamperes, 1) << int(code.unicode());
    EXPECT_TRUE(s.text.isEmpty() && s.division.isEmpty()) << int(code.unicode());
    EXPECT_EQ(display::currentScale(code).top, QString()) << int(code.unicode());
    EXPECT_EQ(display::currentScale(code).division, QString()) << int(code.unicode());
  }
  // Step 15 is one past the last manual step, and -1 and 255 are also outside. All of them give
  // the 1 mA fallback with no text.
  for (const int step : {-1, 15, 255}) {
    EXPECT_EQ(manualFullScale(step).milliamperes, 1) << step;
    EXPECT_TRUE(manualFullScale(step).text.isEmpty()) << step;
  }
  // voltageScale yields empty texts for codes 2 and A and for a null QChar, as well as in the
  // current table's gaps.
  for (const QChar code : {QChar(u'2'), QChar(u'A'), QChar()}) {
    const display::AxisScale v = display::voltageScale(code);
    EXPECT_TRUE(v.top.isEmpty() && v.middle.isEmpty() && v.bottom.isEmpty()) << int(code.unicode());
  }
}

TEST(GraphScales, WaveformAxesRunFromPlusToMinusFullScaleInFourDivisions) {
  double previous = 1e9;
  for (const QChar code : kCodes) {
    const display::AxisScale s = display::currentScale(code);
    const std::string where = "range " + QString(code).toStdString();
    // ASSERT stops this case before the lines below dereference an empty optional.
    ASSERT_TRUE(milliamperes(s.top)) << where << ": " << s.top.toStdString();
    EXPECT_EQ(s.middle, "0") << where;
    EXPECT_EQ(s.bottom, "-" + s.top) << where;
    // The division reads a quarter of the top value, and the bottom label is the top label with a
    // leading minus.
    EXPECT_EQ(milliamperes(s.division), *milliamperes(s.top) / 4) << where << ": " << s.division.toStdString();
    EXPECT_LT(*milliamperes(s.top), previous) << where;
    previous = *milliamperes(s.top);
  }
  // These waveform labels put a space before the unit, which the amount pattern accepts, unlike
  // the histogram texts above.
  EXPECT_EQ(display::currentScale(u'3').top, "50 A") << "wider than the range's name";
  EXPECT_EQ(display::currentScale(u'8').top, "1600 mA") << "wider than the range's name";
  EXPECT_EQ(display::voltageScale(u'0').top, "400 V");
  EXPECT_EQ(display::voltageScale(u'1').bottom, "-200 V");
  EXPECT_EQ(display::voltageScale(u'1').middle, "0");
}

TEST(HistogramScale, ScaleButtonsStepFromTheRangeOrTheManualStep) {
  enum Button { Up, Down, Auto };
  struct Case {
    bool automatic;
    std::uint8_t step;
    char range;
    Button button;
    std::uint8_t expectedStep;
    bool expectedAutomatic;
    const char* expectedFullScale;
  };
  // Up and Down on an automatic scale start from the range's code value and move one step, then
  // turn automatic off. For example, B is 11, so Up gives 12 ("50mA") and Down gives 10. Steps
  // stay within 0 to 14. On a manual scale, the stored step moves and the range is ignored. Auto
  // sets the flag and keeps the step.
  const Case cases[] = {
      {true, 0, 'B', Up, 12, false, "50mA"},  // from the automatic 200 mA: one step apart
      {true, 0, 'B', Down, 10, false, "200mA"},
      {true, 0, '9', Up, 10, false, "200mA"},
      {true, 0, '9', Down, 8, false, "1000mA"},
      {true, 7, 'x', Up, 6, false, "5A"},       // an unknown range counts as 5
      {false, 14, 'B', Up, 14, false, "10mA"},  // the end: unchanged
      {false, 0, 'B', Down, 0, false, "500A"},
      {true, 14, 'E', Up, 14, false, "10mA"},  // range E is step 14 already: switched, not moved
      {false, 5, '0', Up, 6, false, "5A"},     // manual: the range no longer counts
      {false, 5, '0', Auto, 5, true, "10A"},
  };
  for (const Case& c : cases) {
    // A fresh scale for each case, built from the case's automatic flag and stored step. While
    // automatic is set, the stored step does not affect Up or Down.
    HistogramScale scale{c.automatic, c.step};
    switch (c.button) {
      case Up: scale.Button10Click(QLatin1Char(c.range)); break;
      case Down: scale.Button11Click(QLatin1Char(c.range)); break;
      case Auto: scale.Button12Click(); break;
    }
    EXPECT_EQ(scale.HistogramScaleIndex, c.expectedStep) << c.range << " button " << c.button;
    EXPECT_EQ(scale.HistogramAutoScale, c.expectedAutomatic) << c.range << " button " << c.button;
    EXPECT_EQ(manualFullScale(scale.HistogramScaleIndex).text, c.expectedFullScale) << c.range;
  }
}
