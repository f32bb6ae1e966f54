/*
 * Checks how a flicker reply, letter 'H', is split into numbered field texts and how those texts
 * are judged. replyH wraps a block in a simulator status frame, stored() decodes and stores it
 * into a model holding sentinels at 16 and 68, and the tests then compare FlickerFields by index.
 * The later tests call the judging helpers directly on texts: flickerVerdict for one verdict
 * character, flickerPst with pstPasses for the short-term intervals, pltPasses for the long-term
 * figure and runningPstInterval for the hex interval digit.
 */
#include "analyser/FlickerBlock.h"

#include "sim/AnalyserSimulator.h"

#include <gtest/gtest.h>

namespace f = analyser::flicker;
using analyser::FlickerFieldTexts;

namespace {

QByteArray replyH(const QByteArray& content) {
  // Default status fields, so only the block content differs between tests.
  return sim::AnalyserSimulator::statusFrame(sim::StatusFields{}, 'H', content);
}

// Every field its own number, so a field in the wrong place shows which one it is.
QByteArray numberedBlock(int lastField) {
  // For lastField 4 this builds ",F2,F3,F4;": field n holds "Fn", counted from 2 after the block
  // letter.
  QByteArray b;
  for (int n = 2; n <= lastField; ++n) b += ",F" + QByteArray::number(n);
  return b + ';';
}

FlickerFieldTexts stored(const QByteArray& line) {
  analyser::MeasurementModel m;
  // Sentinels on both sides of the written range; any write outside it would replace "kept".
  m.FlickerFields[16] = "kept";
  m.FlickerFields[68] = "kept";
  analyser::storeFlickerBlock(analyser::decodeFlickerBlock(line), m);
  EXPECT_EQ(m.FlickerFields[16], QString("kept")) << "indexes outside 17..67 are never written";
  EXPECT_EQ(m.FlickerFields[68], QString("kept"));
  return m.FlickerFields;
}

FlickerFieldTexts withPst(std::initializer_list<const char*> intervals) {
  // Fills consecutive fields from FirstPst with the given intervals and leaves every other field
  // empty.
  FlickerFieldTexts t;
  int n = f::FirstPst;
  for (const char* p : intervals) t[std::size_t(n++)] = QString::fromLatin1(p);
  return t;
}

}  // namespace

TEST(FlickerBlock, TheSimulatorsFiguresLandInTheirFields) {
  sim::FlickerFigures fig;
  fig.variation = "+0.57";
  fig.bandHigh = "0.61";
  fig.bandLow = "-0.44";
  fig.presentState = "1";
  fig.halfCycleHigh = "0.93";
  fig.halfCycleLow = "-0.88";
  fig.dmax = "3.21";
  fig.dmaxVerdict = "1";
  fig.tmax = "0.120";
  fig.tmaxVerdict = "0";
  fig.dcMax = "2.05";
  fig.dcVerdict = "1";
  fig.dcAny = "2.40";
  fig.peakPu = "P0.0912";
  fig.runningInterval = "C";
  fig.plt = "0.58";
  // Classifier, field 53 and Pst values are not set in fig, so the expectations for them come from
  // the simulator's own block.
  const auto t = stored(replyH(sim::AnalyserSimulator::flickerBlock(fig)));
  const struct {
    int field;
    const char* text;
  } expected[] = {
      {f::Variation, "+0.57"},
      {f::BandHigh, "0.61"},
      {f::BandLow, "-0.44"},
      {f::PresentState, "1"},
      {f::HalfCycleHigh, "0.93"},
      {f::HalfCycleLow, "-0.88"},
      {f::DMax, "3.21"},
      {f::DMaxVerdict, "1"},
      {f::TMax, "0.120"},
      {f::TMaxVerdict, "0"},
      {f::DcMaxAdjacent, "2.05"},
      {f::DcVerdict, "1"},
      {f::DcMaxAny, "2.40"},
      {f::PeakPu, "0.0912"},
      {f::FirstClassifier, "1.842"},
      {f::FirstClassifier + 14, "0.017"},
      {53, "0"},
      {f::RunningInterval, "C"},
      {f::FirstPst, "0.42"},
      {f::FirstPst + 11, "0.41"},
      {f::Plt, "0.58"},
  };
  for (const auto& e : expected) EXPECT_EQ(t[std::size_t(e.field)], QString(e.text)) << "field " << e.field;
  // Running interval "C" is hexadecimal, so 12.
  EXPECT_EQ(analyser::runningPstInterval(t), 12);
}

TEST(FlickerBlock, FieldsAreCountedFromTheBlockLetterAndShortBlocksLeaveTheRestEmpty) {
  // Field 37 loses its first character by the field rule.
  for (int last : {20, 40, 66, 67, 80}) {
    SCOPED_TRACE(last);
    const auto t = stored(replyH(numberedBlock(last)));
    for (int n = f::First; n <= f::Last; ++n) {
      QString want = n <= last ? "F" + QString::number(n) : QString();
      // PeakPu drops its first character, so "F37" is expected as "37".
      if (n == f::PeakPu && n <= last) want = want.mid(1);
      EXPECT_EQ(t[std::size_t(n)], want) << "field " << n;
    }
  }
}

TEST(FlickerBlock, AHugeOrCutReplyIsReadOnlyAsFarAsTheBlockGoes) {
  // 5,000 characters of block: only the first 1,000 are the block, and nothing is read past
  // the line's end.
  const QByteArray huge = replyH(QByteArray(",") + QByteArray(4999, '7') + ';');
  // The 4999 sevens form one oversized field, so fields after it, up to Plt, stay empty.
  const auto t = stored(huge);
  EXPECT_EQ(t[f::First], QString());
  EXPECT_EQ(t[f::Plt], QString());
  // A line too short to hold any block leaves every field empty.
  const auto bare = stored(QByteArray("!D0"));
  EXPECT_EQ(bare[f::DMax], QString());
  // The last field a cut block holds keeps its characters up to the cut.
  QByteArray cut = replyH(numberedBlock(67));
  // The cut keeps ",F2" of field 25, which is DMax here, so the field holds "F2".
  cut.truncate(cut.indexOf(",F25,") + 3);
  EXPECT_EQ(stored(cut)[f::DMax], QString("F2"));
}

TEST(FlickerBlock, VerdictCharacters) {
  const struct {
    const char* field;
    std::optional<bool> pass;
  } cases[] = {
      {"0", true},         {"1", false},         {"01", true},        {"", std::nullopt},
      {"2", std::nullopt}, {" 0", std::nullopt}, {"P", std::nullopt}, {"-", std::nullopt},
  };
  // Only the first character decides: '0' passes and '1' fails, so "01" passes; a leading blank or
  // any other character gives nullopt.
  for (const auto& c : cases) EXPECT_EQ(analyser::flickerVerdict(c.field), c.pass) << '"' << c.field << '"';
}

// The largest interval that converts wins; " 0.75 " converts with its blanks, "abc", "" and "0.5x"
// are skipped, and "-3" is smaller; the limit is inclusive, so 1.0 passes and 1.004 fails.
TEST(FlickerBlock, PstIsTheGreatestIntervalThatConvertsAndFailsAboveOne) {
  const struct {
    FlickerFieldTexts fields;
    float pst;
    bool passes;
  } cases[] = {
      {withPst({}), 0.0f, true},
      {withPst({"0.42", "0.999", "0.38"}), 0.999f, true},
      {withPst({"1.000"}), 1.0f, true},
      {withPst({"0.2", "1.004"}), 1.004f, false},  // shown as " 1.00", yet above the limit
      {withPst({"1.01"}), 1.01f, false},
      {withPst({" 0.75 ", "abc", "", "0.5x", "-3"}), 0.75f, true},
      {withPst({"", "", "", "", "", "", "", "", "", "", "", "2.5"}), 2.5f, false},  // interval 12
  };
  for (const auto& c : cases) {
    const float pst = analyser::flickerPst(c.fields);
    EXPECT_EQ(pst, c.pst);
    EXPECT_EQ(analyser::pstPasses(pst), c.passes) << pst;
  }
}

TEST(FlickerBlock, PltPassesUpToItsLimit) {
  const struct {
    const char* field;
    bool passes;
  } cases[] = {
      {"0.65", true}, {"0.66", false},  {"0.649", true}, {"", true},
      {"  ", true},   {" 0.31 ", true}, {"1.2", false},  {"abc", false},
  };
  // 0.649 and 0.65 pass, 0.66 fails; an empty or blank field passes while a text that is not a
  // number fails.
  for (const auto& c : cases) EXPECT_EQ(analyser::pltPasses(c.field), c.passes) << '"' << c.field << '"';
}

TEST(FlickerBlock, RunningIntervalIsOneHexadecimalDigit) {
  const struct {
    const char* field;
    int interval;
  } cases[] = {
      {"1", 1}, {"9", 9}, {"A", 10}, {"F", 15}, {"F7", 15}, {"0", 0},
      {"", 0},  {"G", 0}, {"f", 0},  {" ", 0},  {"-1", 0},  {"\xff", 0},
  };
  // Only the first character counts and only as an upper-case hex digit, so "F7" is 15; anything
  // else, lower case included, gives 0.
  for (const auto& c : cases) {
    FlickerFieldTexts t;
    t[f::RunningInterval] = QString::fromLatin1(c.field);
    EXPECT_EQ(analyser::runningPstInterval(t), c.interval) << '"' << c.field << '"';
  }
}
