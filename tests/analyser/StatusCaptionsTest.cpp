/*
 * Checks the caption helpers that turn single status characters and field texts into the window's
 * wording: the range and unit captions of a range code, the supply verdict of a fault digit, the
 * rows of the limits class, the ratio of two number texts and the state caption. Each test walks a
 * table of cases through one helper. A null or unset entry in a table means the helper must return
 * no value there, so both the presence and the text of each result are checked.
 */
#include "analyser/StatusCaptions.h"
#include "platform/ConversionError.h"

#include <gtest/gtest.h>

using namespace analyser;

TEST(StatusCaptions, RangeCodesNameRangeAndUnits) {
  // One range code with its voltage text; a null range means no range caption is expected, and a
  // null current means no unit captions at all.
  struct Case {
    char code;
    const char* voltage;
    const char* range;
    const char* current;
    const char* harmonic;
    const char* power;
  };
  // The voltage text matters as well as the code: code '4' gives "kW" with voltage "0" but "W"
  // with voltage "1". ':' sits between the digit and letter codes and gets units but no range.
  const Case cases[] = {
      {'0', "0", "400 A Peak", "A", "A", "kW"},       {'3', "0", "48 A Peak", "A", "A", "kW"},
      {'4', "0", "24 A Peak", "A", "A", "kW"},        {'4', "1", "24 A Peak", "A", "A", "W"},
      {'5', "0", "12 A Peak", "A", "mA", "W"},        {'6', "0", "6 A Peak", "A", "mA", "W"},
      {'7', "0", "3000 mA Peak", "mA", "mA", "W"},    {'9', "0", "800 mA Peak", "mA", "mA", "W"},
      {'A', "0", "400 mA Peak", "mA", "mA", "W"},     {'E', "1", "24 mA Peak", "mA", "mA", "W"},
      {':', "0", nullptr, "mA", "mA", "W"},  // between "9" and "A": units only
      {'/', "0", nullptr, nullptr, nullptr, nullptr}, {'F', "0", nullptr, nullptr, nullptr, nullptr},
      {'a', "0", nullptr, nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // The trace names code and voltage together, because one code can appear with two voltages.
    SCOPED_TRACE(std::string(1, c.code) + " / " + c.voltage);
    const auto range = rangeCaption(QChar(c.code));
    EXPECT_EQ(range.has_value(), c.range != nullptr);
    if (c.range) {
      EXPECT_EQ(*range, QString(c.range));
    }
    const auto u = unitCaptions(QChar(c.code), c.voltage);
    EXPECT_EQ(u.loadCurrent.has_value(), c.current != nullptr);
    // Without a load current unit the other unit optionals are not dereferenced, since none of
    // them is expected.
    if (!c.current) continue;
    EXPECT_EQ(*u.loadCurrent, QString(c.current));
    EXPECT_EQ(*u.harmonicCurrent, QString(c.harmonic));
    const QString power = c.power;
    // The power entry holds three units: the first two match the power unit, and the third is its
    // apparent form, "kW" giving "kVA" and "W" giving "VA".
    EXPECT_EQ((*u.power)[0], power);
    EXPECT_EQ((*u.power)[1], power);
    EXPECT_EQ((*u.power)[2], power == "kW" ? QString("kVA") : QString("VA"));
  }
}

TEST(StatusCaptions, SupplyFaultFlags) {
  struct Case {
    char digit;
    const char* caption;
    QStringList reasons;
  };
  const Case cases[] = {
      {'0', "Supply Meets EN Requirements", {}},
      {'c', "Supply Meets EN Requirements", {}},  // lower case reads as 0
      {'1', "Supply Fails :", {"Harmonic Requirements"}},
      {'C', "Supply Fails :", {"Frequency Limits", "Crest Limits"}},
      {'F', "Supply Fails :", {"Harmonic Requirements", "Voltage Limits", "Frequency Limits", "Crest Limits"}},
  };
  for (const auto& c : cases) {
    // The character is read as a hex value first. 'C', which is 12, names frequency and crest, and
    // 'F' names all four reasons, always in the order harmonic, voltage, frequency, crest.
    const auto v = supplyVerdict(HexDigitValue(QChar(c.digit)));
    EXPECT_EQ(v.caption, QString(c.caption)) << c.digit;
    EXPECT_EQ(v.reasons, c.reasons) << c.digit;
  }
}

// Each case feeds a class letter, two field texts and the auto flag to classCaptions and expects
// six optional rows.
TEST(StatusCaptions, LimitsClassRows) {
  using Opt = std::optional<QString>;
  struct Case {
    char cls;
    const char* f18;
    const char* f19;
    bool dAuto;
    Opt first, second, third, value1, fourth, value2;
  };
  // keep means the row is expected to hold no value at all; empty means it is expected to hold an
  // empty text.
  const Opt keep;
  const Opt empty = QString();
  // With class 'D' only the auto flag decides whether the basis value appears. An unknown class
  // such as 'Q' sets three rows to empty texts and leaves the rest without values. For 'C', "250"
  // shows as "250mA" while "12.5" and "16" show in A.
  const Case cases[] = {
      {'A', "905.0", "0", false, "Class A  Limits Apply.", empty, "Actual Power", "905.0 W", empty, empty},
      {'B', "12", "0", false, "Class B  Limits Apply.", empty, "Actual Power", "12 W", empty, empty},
      {'C', "250", "0.9", false, "Class C Limits >25W", empty, "Basis Fundamental", "250mA", "Basis Power Factor",
       "0.9"},
      {'C', "12.5", "0.9", false, "Class C Limits >25W", empty, "Basis Fundamental", "12.5A", "Basis Power Factor",
       "0.9"},
      {'C', "16", "0.9", false, "Class C Limits >25W", empty, "Basis Fundamental", "16A", "Basis Power Factor", "0.9"},
      {'D', "300", "250", true, "Class D ", empty, "Basis Power ", "250 W", "Actual Power", "300 W"},
      {'D', "300", "250", false, "Class D ", empty, "Basis Power ", keep, "Actual Power", "300 W"},
      {'L', "0.05", "0.1234", false, "Class C <25W Limits by Waveform", empty, "Actual Fundamental", "50mA",
       "Basis Fundamental", "123.400001525879mA"},
      // Read at full precision and rounded to a float once, after the scaling.
      {'L', "0.127", "0.05", false, "Class C <25W Limits by Waveform", empty, "Actual Fundamental", "127mA",
       "Basis Fundamental", "50mA"},
      {'O', "3", "5", false, "No Limits - Actual Power", "below Minimum Threshold", "Threshold", "5 W", "Actual Power",
       "3 W"},
      {'Z', "3", "75", false, "No Limits - Actual Power", "below Minimum Threshold", "Threshold", "75 W",
       "Actual Power", "3 W"},
      {'P', "20", "25", false, "Class C <25W Limits ", empty, "Rated Power", "25W", "Actual Power", "20 W"},
      {'X', "700", "600", false, "Class D but A Limits Apply.", empty, "Cross-over Power", "600 W", "Actual Power",
       "700 W"},
      {'Q', "1", "2", false, keep, empty, keep, keep, empty, empty},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.cls) + " " + c.f18);
    const auto r = classCaptions(QChar(c.cls), c.f18, c.f19, c.dAuto);
    EXPECT_EQ(r.Firstlabel, c.first);
    EXPECT_EQ(r.secondlabel, c.second);
    EXPECT_EQ(r.thirdlabel, c.third);
    EXPECT_EQ(r.firstvalue, c.value1);
    EXPECT_EQ(r.fourthlabel, c.fourth);
    EXPECT_EQ(r.secondvalue, c.value2);
  }
  // A field text that is not a number, or an empty one, makes classCaptions throw instead of
  // returning a caption.
  EXPECT_THROW(classCaptions('L', "x", "0.1", false), platform::ConversionError);
  EXPECT_THROW(classCaptions('L', "0.1", "", false), platform::ConversionError);
}

TEST(StatusCaptions, RatioOfTexts) {
  // A zero, empty or unreadable divisor or dividend gives 0 rather than an error or an infinite
  // ratio.
  EXPECT_FLOAT_EQ(RatioOfTexts("905.0", "925.0"), 905.0f / 925.0f);
  EXPECT_EQ(RatioOfTexts("905.0", "0.0"), 0.0f);
  EXPECT_EQ(RatioOfTexts("", "925.0"), 0.0f);
  EXPECT_EQ(RatioOfTexts("905.0", "abc"), 0.0f);
}

TEST(StatusCaptions, StateLettersAndTheirCaptions) {
  const std::pair<char, const char*> cases[] = {{'A', "Range NOT Locked."},
                                                {'F', "Load Power OFF"},
                                                {'H', "Test on Hold"},
                                                {'I', "Results Invalid. Test Aborted."},
                                                {'O', "Overload."},
                                                {'Q', "Test Complete. Results Held."},
                                                {'T', "Test Running"},
                                                {'U', "Free Run."},
                                                {'W', "Ready to Start Timed Test."}};
  // Only the listed upper-case letters have a caption; any other letter, including lower-case 't',
  // gives none.
  for (const auto& [letter, caption] : cases) EXPECT_EQ(stateCaption(QChar(letter)), QString(caption));
  // 'B' is an upper-case letter missing from the table, so it too gives no caption.
  EXPECT_EQ(stateCaption('B'), std::nullopt);
  EXPECT_EQ(stateCaption('t'), std::nullopt);
}
