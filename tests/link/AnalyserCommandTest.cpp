/*
 * Checks the bytes each command builder puts on the wire, in the shape letter, colon,
 * comma-separated arguments, semicolon. A builder that takes an argument returns an optional,
 * which is empty when the argument is out of range or would break that framing. Fixed commands are
 * compared byte for byte, and isSafeArgument is probed with characters on both sides of its
 * limits.
 */
#include "link/AnalyserCommand.h"

#include <gtest/gtest.h>

using namespace seriallink;
namespace cmd = seriallink::commands;

TEST(AnalyserCommand, EveryCommandWithItsArguments) {
  using Opt = std::optional<QByteArray>;
  // A nullptr wire means the builder must refuse, returning std::nullopt rather than some command.
  struct Case {
    const char* what;
    Opt built;
    const char* wire;
  };
  // Index builders take list positions, and -1, meaning nothing is picked, is refused. Method 0
  // gives "H,1", while indexes 1 and 2 both give "H,3". The voltage must be a plain decimal of at
  // least 90, so "89.9", "85", "230,0" and "230.0V" all fail, while a leading blank is sent as
  // typed. Automatic class C and its variants send zeros whatever was typed, but class D "abc" is
  // refused even when automatic. The DC level " 3.3 " goes out trimmed. Range 10 to 15 becomes one
  // hex digit, A to F, and 16 is refused. Durations run from 1 to 60000.
  const Case cases[] = {
      {"method 1993", cmd::harmonicMethod(0), "M:H,1;"},
      {"method 2002", cmd::harmonicMethod(1), "M:H,3;"},
      {"method index 2", cmd::harmonicMethod(2), "M:H,3;"},
      {"method none", cmd::harmonicMethod(-1), nullptr},
      {"flicker 2 h", cmd::flickerMode(true), "M:F,1;"},
      {"flicker", cmd::flickerMode(false), "M:F,0;"},
      {"sensing voltage", cmd::sensing(false), "Z:V;"},
      {"sensing current", cmd::sensing(true), "Z:I;"},
      {"volts 230", cmd::nominalVoltage("230"), "V:230;"},
      {"volts 90", cmd::nominalVoltage("90"), "V:90;"},
      {"volts 89.9", cmd::nominalVoltage("89.9"), nullptr},
      {"volts 85", cmd::nominalVoltage("85"), nullptr},
      {"volts comma", cmd::nominalVoltage("230,0"), nullptr},
      {"volts trailing text", cmd::nominalVoltage("230.0V"), nullptr},
      {"volts blank first", cmd::nominalVoltage(" 230"), "V: 230;"},  // as typed
      {"volts 1000", cmd::nominalVoltage("1000"), "V:1000;"},
      {"50 Hz", cmd::nominalFrequency(0), "F:50.0;"},
      {"60 Hz", cmd::nominalFrequency(1), "F:60.0;"},
      {"no frequency", cmd::nominalFrequency(-1), nullptr},
      {"class A", cmd::classA(), "K:A;"},
      {"class B", cmd::classB(), "K:B;"},
      {"class C auto", cmd::classC(true, "x", "y"), "K:C,0,0;"},
      {"class C typed", cmd::classC(false, "250", "0.9"), "K:C,250,0.9;"},
      {"class C empty basis", cmd::classC(false, "", "0.9"), "K:C,,0.9;"},
      {"class C letters", cmd::classC(false, "abc", "0.9"), "K:C,abc,0.9;"},
      {"class C comma", cmd::classC(false, "2,5", "0.9"), nullptr},
      {"class C semicolon", cmd::classC(false, "25", "0.9;T:S"), nullptr},
      {"class C table 3 auto", cmd::classCRated(true, "x"), "K:P,0;"},
      {"class C table 3", cmd::classCRated(false, "20"), "K:P,20;"},
      {"class C waveform auto", cmd::classCWaveform(true, ""), "K:L,0;"},
      {"class C waveform", cmd::classCWaveform(false, "80"), "K:L,80;"},
      {"class C waveform newline", cmd::classCWaveform(false, "80\n"), nullptr},
      {"class C waveform C1 control", cmd::classCWaveform(false, QString::fromUtf16(u"80\u0085")), nullptr},
      {"class D", cmd::classD(false, "300"), "K:D,300;"},
      {"class D auto", cmd::classD(true, "300"), "K:D,0;"},
      {"class D not a number", cmd::classD(false, "abc"), nullptr},
      {"class D auto not a number", cmd::classD(true, "abc"), nullptr},
      {"threshold", cmd::noLimitsBelow("75"), "N:75;"},
      {"threshold empty", cmd::noLimitsBelow(""), "N:;"},
      {"professional", cmd::equipment(true), "E:P;"},
      {"other equipment", cmd::equipment(false), "E:S;"},
      {"dmax 4", cmd::dmaxLimit(0), "X:4;"},
      {"dmax 5.33", cmd::dmaxLimit(1), "X:5.33;"},
      {"dmax 6", cmd::dmaxLimit(2), "X:6;"},
      {"dmax 7", cmd::dmaxLimit(3), "X:7;"},
      {"dmax none", cmd::dmaxLimit(-1), nullptr},
      {"dc 3.3 500", cmd::dcLimit(" 3.3 ", 0), "C:3.3,3.3,500;"},
      {"dc 3.0 200", cmd::dcLimit("3.3", 1), "C:3.3,3.0,200;"},
      {"dc 4.0 200", cmd::dcLimit("3.3", 2), "C:3.3,4.0,200;"},
      {"dc no d(t)", cmd::dcLimit("3.3", -1), nullptr},
      {"dc comma", cmd::dcLimit("3,3", 0), nullptr},
      {"range 0", cmd::selectRange(0), "I:0;"},
      {"range 10", cmd::selectRange(10), "I:A;"},
      {"range 15", cmd::selectRange(15), "I:F;"},
      {"range 16", cmd::selectRange(16), nullptr},
      {"duration 1", cmd::duration(1), "D:1;"},
      {"duration 150", cmd::duration(150), "D:150;"},
      {"duration 60000", cmd::duration(60000), "D:60000;"},
      {"duration 0", cmd::duration(0), nullptr},
      {"duration 60001", cmd::duration(60001), nullptr},
  };
  // Comparing whole optionals checks presence as well as bytes, so an empty QByteArray would not
  // pass for std::nullopt.
  for (const auto& c : cases) {
    if (c.wire) {
      EXPECT_EQ(c.built, Opt(QByteArray(c.wire))) << c.what;
    } else {
      EXPECT_EQ(c.built, std::nullopt) << c.what;
    }
  }
}

TEST(AnalyserCommand, FixedCommands) {
  // These are constants rather than builders; ReferenceImpedance carries its two values inside the
  // text.
  const std::pair<QByteArray, const char*> fixed[] = {{cmd::RequestFirmware, "R:R;"},
                                                      {cmd::RequestWaveforms, "R:W;"},
                                                      {cmd::RequestHarmonics, "R:H;"},
                                                      {cmd::RequestFlicker, "R:F;"},
                                                      {cmd::RequestSupplyCheck, "R:V;"},
                                                      {cmd::Hello, "H:1;"},
                                                      {cmd::StartTest, "T:S;"},
                                                      {cmd::HoldTest, "T:H;"},
                                                      {cmd::FreeRun, "T:F;"},
                                                      {cmd::AbortTest, "T:A;"},
                                                      {cmd::ResetMeter, "M:R;"},
                                                      {cmd::LastBeforeClose, "M:L;"},
                                                      {cmd::ReferenceImpedance, "Z:0.400,0.250;"},
                                                      {cmd::LockRange, "I:L;"},
                                                      {cmd::UnlockRange, "I:U;"}};
  for (const auto& [built, wire] : fixed) EXPECT_EQ(built, QByteArray(wire));
}

TEST(AnalyserCommand, ArgumentsThatWouldBreakTheFraming) {
  // Comma and semicolon separate arguments and commands. ASCII control characters, DEL and the C1
  // controls U+0080 to U+009F are refused, as is anything above U+00FF, which does not fit in one
  // byte.
  const char16_t* const bad[] = {
      u",",      u";", u"a\rb", u"\t", u"x\x7f", u"\u0080", u"1\u0085", u"\u009f",  // C1 control characters
      u"\u20ac",                                                                    // not 8-bit
  };
  for (const char16_t* text : bad) {
    const QString s = QString::fromUtf16(text);
    // The hex code of the last character shows which case failed, since control characters print
    // invisibly.
    EXPECT_FALSE(isSafeArgument(s)) << s.toStdString() << " U+" << std::hex << int(s.back().unicode());
  }
  // U+00A0, µ and ÿ sit just past the refused ranges and are accepted, as are blanks, letters and
  // the empty string.
  const char16_t* const good[] = {u"", u"230", u" 3.3 ", u"abc", u"-1e3", u"\u00a0", u"5\u00b5", u"\u00ff"};
  for (const char16_t* text : good)
    EXPECT_TRUE(isSafeArgument(QString::fromUtf16(text))) << QString::fromUtf16(text).toStdString();
  // The raw constructor puts commas between the arguments, after the letter and colon and before
  // the closing semicolon.
  EXPECT_EQ(AnalyserCommand('K', {"C", "0", "0"}), QByteArray("K:C,0,0;"));
}
