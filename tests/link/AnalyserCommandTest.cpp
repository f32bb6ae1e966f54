#include "link/AnalyserCommand.h"

#include <gtest/gtest.h>

using namespace analyser;
namespace cmd = analyser::commands;

TEST(AnalyserCommand, EveryCommandWithItsArguments) {
  using Opt = std::optional<QByteArray>;
  struct Case {
    const char* what;
    Opt built;
    const char* wire;
  };
  const Case cases[] = {
      {"method 1993", cmd::HarmonicMethod(0), "M:H,1;"},
      {"method 2002", cmd::HarmonicMethod(1), "M:H,3;"},
      {"method index 2", cmd::HarmonicMethod(2), "M:H,3;"},
      {"method none", cmd::HarmonicMethod(-1), nullptr},
      {"flicker 2 h", cmd::FlickerMode(true), "M:F,1;"},
      {"flicker", cmd::FlickerMode(false), "M:F,0;"},
      {"sensing voltage", cmd::Sensing(false), "Z:V;"},
      {"sensing current", cmd::Sensing(true), "Z:I;"},
      {"volts 230", cmd::NominalVoltage("230"), "V:230;"},
      {"volts 90", cmd::NominalVoltage("90"), "V:90;"},
      {"volts 89.9", cmd::NominalVoltage("89.9"), nullptr},
      {"volts 85", cmd::NominalVoltage("85"), nullptr},
      {"volts comma", cmd::NominalVoltage("230,0"), nullptr},
      {"volts trailing text", cmd::NominalVoltage("230.0V"), nullptr},
      {"volts blank first", cmd::NominalVoltage(" 230"), "V: 230;"},  // as typed
      {"volts 1000", cmd::NominalVoltage("1000"), "V:1000;"},
      {"50 Hz", cmd::NominalFrequency(0), "F:50.0;"},
      {"60 Hz", cmd::NominalFrequency(1), "F:60.0;"},
      {"no frequency", cmd::NominalFrequency(-1), nullptr},
      {"class A", cmd::ClassA(), "K:A;"},
      {"class B", cmd::ClassB(), "K:B;"},
      {"class C auto", cmd::ClassC(true, "x", "y"), "K:C,0,0;"},
      {"class C typed", cmd::ClassC(false, "250", "0.9"), "K:C,250,0.9;"},
      {"class C empty basis", cmd::ClassC(false, "", "0.9"), "K:C,,0.9;"},
      {"class C letters", cmd::ClassC(false, "abc", "0.9"), "K:C,abc,0.9;"},
      {"class C comma", cmd::ClassC(false, "2,5", "0.9"), nullptr},
      {"class C semicolon", cmd::ClassC(false, "25", "0.9;T:S"), nullptr},
      {"class C table 3 auto", cmd::ClassCRated(true, "x"), "K:P,0;"},
      {"class C table 3", cmd::ClassCRated(false, "20"), "K:P,20;"},
      {"class C waveform auto", cmd::ClassCWaveform(true, ""), "K:L,0;"},
      {"class C waveform", cmd::ClassCWaveform(false, "80"), "K:L,80;"},
      {"class C waveform newline", cmd::ClassCWaveform(false, "80\n"), nullptr},
      {"class C waveform C1 control", cmd::ClassCWaveform(false, QString::fromUtf16(u"80\u0085")), nullptr},
      {"class D", cmd::ClassD(false, "300"), "K:D,300;"},
      {"class D auto", cmd::ClassD(true, "300"), "K:D,0;"},
      {"class D not a number", cmd::ClassD(false, "abc"), nullptr},
      {"class D auto not a number", cmd::ClassD(true, "abc"), nullptr},
      {"threshold", cmd::NoLimitsBelow("75"), "N:75;"},
      {"threshold empty", cmd::NoLimitsBelow(""), "N:;"},
      {"professional", cmd::Equipment(true), "E:P;"},
      {"other equipment", cmd::Equipment(false), "E:S;"},
      {"dmax 4", cmd::DmaxLimit(0), "X:4;"},
      {"dmax 5.33", cmd::DmaxLimit(1), "X:5.33;"},
      {"dmax 6", cmd::DmaxLimit(2), "X:6;"},
      {"dmax 7", cmd::DmaxLimit(3), "X:7;"},
      {"dmax none", cmd::DmaxLimit(-1), nullptr},
      {"dc 3.3 500", cmd::DcLimit(" 3.3 ", 0), "C:3.3,3.3,500;"},
      {"dc 3.0 200", cmd::DcLimit("3.3", 1), "C:3.3,3.0,200;"},
      {"dc 4.0 200", cmd::DcLimit("3.3", 2), "C:3.3,4.0,200;"},
      {"dc no d(t)", cmd::DcLimit("3.3", -1), nullptr},
      {"dc comma", cmd::DcLimit("3,3", 0), nullptr},
      {"range 0", cmd::SelectRange(0), "I:0;"},
      {"range 10", cmd::SelectRange(10), "I:A;"},
      {"range 15", cmd::SelectRange(15), "I:F;"},
      {"range 16", cmd::SelectRange(16), nullptr},
      {"duration 1", cmd::Duration(1), "D:1;"},
      {"duration 150", cmd::Duration(150), "D:150;"},
      {"duration 60000", cmd::Duration(60000), "D:60000;"},
      {"duration 0", cmd::Duration(0), nullptr},
      {"duration 60001", cmd::Duration(60001), nullptr},
  };
  for (const auto& c : cases) {
    if (c.wire) {
      EXPECT_EQ(c.built, Opt(QByteArray(c.wire))) << c.what;
    } else {
      EXPECT_EQ(c.built, std::nullopt) << c.what;
    }
  }
}

TEST(AnalyserCommand, FixedCommands) {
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
  const char16_t* const bad[] = {
      u",",      u";", u"a\rb", u"\t", u"x\x7f", u"\u0080", u"1\u0085", u"\u009f",  // C1 control characters
      u"\u20ac",                                                                    // not 8-bit
  };
  for (const char16_t* text : bad) {
    const QString s = QString::fromUtf16(text);
    EXPECT_FALSE(IsSafeArgument(s)) << s.toStdString() << " U+" << std::hex << int(s.back().unicode());
  }
  const char16_t* const good[] = {u"", u"230", u" 3.3 ", u"abc", u"-1e3", u"\u00a0", u"5\u00b5", u"\u00ff"};
  for (const char16_t* text : good)
    EXPECT_TRUE(IsSafeArgument(QString::fromUtf16(text))) << QString::fromUtf16(text).toStdString();
  EXPECT_EQ(AnalyserCommand('K', {"C", "0", "0"}), QByteArray("K:C,0,0;"));
}
