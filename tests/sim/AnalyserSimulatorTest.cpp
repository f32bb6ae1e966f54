/*
 * Exercises the analyser engine without a host: a fixture collects every chunk passed to `output`,
 * and run() advances virtual time and returns just what that advance sent. The helpers field() and
 * blockLetter() cut a status reply the way the program does, so assertions speak in the program's
 * field numbers. The tests cover command parsing across reads, the firmware reply, the layout of
 * each frame and block kind, block selection, timed tests and state commands, silence, injected
 * faults, current-range locking and manual switching steps. Each EngineTest starts from the
 * default frame interval of 250 ms and from time 0.
 */
#include "sim/AnalyserSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using sim::AnalyserSimulator;

namespace {

// Field n of a status reply, counted as the program counts them: field 1 holds the "!".
QByteArray field(const QByteArray& line, int n) {
  // Only the 107 status columns are cut, so commas inside the block content never shift the count;
  // turning the closing ";" into "," makes it a separator too. For "!D0,U,5,..." field 1 is "!D0"
  // and field 2 is "U"; a number past the last field gives an empty array through value().
  QByteArray status = line.left(AnalyserSimulator::kStatusColumns);
  status.replace(';', ',');
  return status.split(',').value(n - 1);
}

// Column 108 counted from 1 is index 107 of the line.
char blockLetter(const QByteArray& line) { return line.at(AnalyserSimulator::kBlockLetterColumn - 1); }

class EngineTest : public ::testing::Test {
protected:
  EngineTest() {
    // Each call to `output` becomes one element, so the tests count frames and injected faults by
    // counting chunks.
    sim.output = [this](const QByteArray& b) { chunks.push_back(b); };
  }
  // What the engine sends during the next ms, chunk by chunk.
  std::vector<QByteArray> run(std::int64_t ms) {
    // Cleared first so the result holds only this advance; receive() itself sends nothing, as the
    // firmware test checks.
    chunks.clear();
    sim.advance(ms);
    return chunks;
  }
  // The block letters of the next n frames.
  std::string nextBlocks(int n) {
    std::string s;
    // One frame falls due per interval, so n intervals give n letters when the engine sits on a
    // frame boundary, as it does at start and after each earlier whole-interval run.
    for (const QByteArray& f : run(std::int64_t(n) * sim.frameInterval())) s += blockLetter(f);
    return s;
  }

  AnalyserSimulator sim;
  std::vector<QByteArray> chunks;
};

// ---------------------------------------------------------------- commands

struct ParseCase {
  const char* name;
  std::vector<QByteArray> reads;
  std::vector<QByteArray> commands;
};

// Lets gtest show a failing case by its name instead of a byte dump of its vectors.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class CommandParsing : public ::testing::TestWithParam<ParseCase> {};

// Commands must come out whole and in order however the bytes were split, while received() keeps
// every byte, garbage included.
TEST_P(CommandParsing, RecordsWholeCommandsInOrder) {
  AnalyserSimulator sim;
  QByteArray all;
  for (const QByteArray& r : GetParam().reads) {
    sim.receive(r);
    all += r;
  }
  EXPECT_EQ(sim.commands(), GetParam().commands);
  EXPECT_EQ(sim.received(), all);
}

// "RXM:R;" yields "M:R;" because each letter not followed by ":" restarts the parse; the 300-byte
// body is longer than kMaxCommandBytes (256), so it is dropped and the "R:W;" after it still
// counts.
INSTANTIATE_TEST_SUITE_P(
    Streams, CommandParsing,
    ::testing::Values(
        ParseCase{"SplitAcrossReads", {"R", ":", "W", ";K:C,", "0,0;"}, {"R:W;", "K:C,0,0;"}},
        ParseCase{"SeveralInOneRead", {"R:H;D:150;T:S;R:H;"}, {"R:H;", "D:150;", "T:S;", "R:H;"}},
        ParseCase{"GarbageBetween", {QByteArray("\0\x80zz:;", 6), "R:R;x;y:", "RXM:R;"}, {"R:R;", "M:R;"}},
        ParseCase{"LetterWithoutColonRestarts", {"AB", "C:D;"}, {"C:D;"}},
        ParseCase{"UnfinishedIsNotACommand", {"R:W"}, {}},
        ParseCase{"RunawayBodyIsDropped", {"K:" + QByteArray(300, 'x') + "R:W;"}, {"R:W;"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A command acts only once its ";" arrives; until then the default waveform block stays selected.
TEST_F(EngineTest, ActsOnACommandSplitAcrossReads) {
  sim.receive("R:");
  sim.receive("H");
  EXPECT_EQ(sim.selectedBlock(), AnalyserSimulator::Block::Waveform);
  sim.receive(";");
  EXPECT_EQ(sim.selectedBlock(), AnalyserSimulator::Block::Harmonics);
}

// ---------------------------------------------------------------- firmware reply

TEST_F(EngineTest, AnswersTheFirmwareRequestOnTheNextAdvanceAsAWholeLine) {
  sim.setFirmwareVersion("2.89");
  sim.receive("R:R;");
  EXPECT_TRUE(chunks.empty()) << "a device answers later, not inside the write";
  // advance(0) moves no time, yet it still sends what is owed, so the reply appears without any
  // frame.
  const auto out = run(0);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], QByteArray("!r,2.89\r\n"));
  EXPECT_EQ(AnalyserSimulator::firmwareReply("3.10"), QByteArray("!r,3.10\r\n"));
}

TEST_F(EngineTest, FirmwareReplyComesBeforeTheNextFrame) {
  sim.receive("R:R;");
  // Both the owed reply and the frame that falls due go out in one advance, the reply first.
  const auto out = run(sim.frameInterval());
  ASSERT_EQ(out.size(), 2u);
  EXPECT_TRUE(out[0].startsWith("!r,"));
  EXPECT_EQ(field(out[1], 2), QByteArray("U"));
}

// ---------------------------------------------------------------- frame geometry

void expectWellFormed(const QByteArray& line, char letter) {
  SCOPED_TRACE(line.left(AnalyserSimulator::kStatusColumns).toStdString());
  // At least 110 bytes: 107 status columns, the block letter at 108, then CR LF.
  ASSERT_GE(line.size(), AnalyserSimulator::kBlockLetterColumn + 2);
  EXPECT_EQ(line.at(0), '!');
  EXPECT_TRUE(line.endsWith("\r\n"));
  const QByteArray body = line.chopped(2);
  EXPECT_FALSE(body.contains('\n'));
  EXPECT_FALSE(body.contains('\r'));
  // Fields 1..19: exactly 19 separators, the last one ";", then blanks up to column 107.
  const QByteArray status = line.left(AnalyserSimulator::kStatusColumns);
  const QByteArray used = status.trimmed();
  EXPECT_TRUE(used.endsWith(';'));
  // "!" plus fields 1..19 takes 18 commas and the closing ";", 19 separators in all.
  EXPECT_EQ(status.count(',') + status.count(';'), 19);
  EXPECT_NE(line.at(1), 'r') << "column 2 r is the firmware reply";
  // Whatever follows the used part of the 107 columns must be blanks only.
  EXPECT_EQ(status.mid(used.size()), QByteArray(status.size() - used.size(), ' '));
  EXPECT_EQ(blockLetter(line), letter);
  if (letter == 'V' || letter == 'I') {
    // 108 columns of status and letter plus 301 samples end at column 409; CR LF make 411 bytes.
    EXPECT_EQ(line.size(), 409 + 2) << "samples fill columns 109..409";
  }
}

TEST_F(EngineTest, EveryBlockKindMakesAWellFormedLine) {
  const struct {
    const char* request;
    std::string letters;
  } cases[] = {{"R:W;", "VIVI"}, {"R:H;", "LL"}, {"R:F;", "HH"}, {"R:V;R:W;", "Q"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    sim.receive(c.request);
    const auto frames = run(std::int64_t(c.letters.size()) * sim.frameInterval());
    ASSERT_EQ(frames.size(), c.letters.size());
    for (std::size_t i = 0; i < frames.size(); ++i) expectWellFormed(frames[i], c.letters[i]);
  }
}

TEST(StatusFrame, FitsIn107ColumnsAtTheExtremesOfTheReadings) {
  // "T60000" is the widest state the duration command accepts; with it, the live readings of eight
  // frames must still fit in 107 columns.
  for (std::uint64_t n = 0; n < 8; ++n) {
    sim::StatusFields f = AnalyserSimulator::liveFields(n);
    f.state = "T60000";
    SCOPED_TRACE(n);
    expectWellFormed(AnalyserSimulator::statusFrame(f, 'V', AnalyserSimulator::voltageSamples()), 'V');
  }
}

TEST(StatusFrame, PutsEachFieldInItsPlace) {
  sim::StatusFields f;
  f.state = "T  120";
  f.currentRange = "E";
  f.supplyFaults = "C";
  f.limitsClass = "L";
  f.classValue2 = "0.05";
  const QByteArray line = AnalyserSimulator::statusFrame(f, 'H', ",1,2;");
  EXPECT_EQ(field(line, 2), QByteArray("T  120"));
  EXPECT_EQ(field(line, 3), QByteArray("E"));
  EXPECT_EQ(field(line, 5), f.voltageRms);
  EXPECT_EQ(field(line, 9), QByteArray("C"));
  EXPECT_EQ(field(line, 17), QByteArray("L"));
  EXPECT_EQ(field(line, 19), QByteArray("0.05"));
  // From index 107 on the line is the letter, the given content unchanged, then CR LF.
  EXPECT_EQ(line.mid(AnalyserSimulator::kBlockLetterColumn - 1), QByteArray("H,1,2;\r\n"));
}

TEST(WaveBlocks, AreOneCycleAroundTheZeroLineWithoutLineBytes) {
  const QByteArray v = AnalyserSimulator::voltageSamples();
  const QByteArray i = AnalyserSimulator::currentSamples();
  for (const QByteArray& s : {v, i}) {
    ASSERT_EQ(s.size(), AnalyserSimulator::kWaveSamples);
    for (char c : s) {
      const int b = std::uint8_t(c);
      EXPECT_GE(b, 44);
      EXPECT_LE(b, 244);
      EXPECT_NE(b, '\n');
      EXPECT_NE(b, '\r');
    }
    EXPECT_EQ(s.front(), s.back()) << "a whole cycle ends where it began";
  }
  // Start and half cycle sit at 144, a quarter cycle rises above 200 and three quarters fall below
  // 88, so the voltage is one sine-like cycle about 144.
  EXPECT_EQ(std::uint8_t(v[0]), 144);
  EXPECT_EQ(std::uint8_t(v[150]), 144);
  EXPECT_GT(std::uint8_t(v[75]), 200);
  EXPECT_LT(std::uint8_t(v[225]), 88);
  EXPECT_NE(v, i);
}

TEST_F(EngineTest, ReadingsArePlausibleAndMoveFromFrameToFrame) {
  const auto frames = run(8 * sim.frameInterval());
  ASSERT_EQ(frames.size(), 8u);
  std::vector<QByteArray> volts;
  for (const QByteArray& f : frames) {
    // mid(1) drops the "V" that leads field 5; field 10 is led by "I" the same way.
    const double v = field(f, 5).mid(1).toDouble();
    EXPECT_NEAR(v, 230.0, 1.0);
    EXPECT_NEAR(field(f, 7).toDouble(), 50.0, 0.1);
    EXPECT_GT(field(f, 10).mid(1).toDouble(), 0.0);
    volts.push_back(field(f, 5));
  }
  std::sort(volts.begin(), volts.end());
  // After sorting, std::unique counts distinct voltage fields; more than one proves the readings
  // move.
  EXPECT_GT(std::unique(volts.begin(), volts.end()) - volts.begin(), 1);
}

// Under changing readings every decimal flicker result of block H moves from frame to frame;
// the verdicts, states, running interval and unused fields keep what they carry.
TEST_F(EngineTest, ChangingReadingsMoveEveryFlickerResultAndNoWholeNumberField) {
  sim.setChangingReadings(true);
  sim.receive("R:F;");
  // One frame goes by first so the ten frames read below all follow the "R:F;" request.
  run(sim.frameInterval());
  const auto fieldsOf = [](const QByteArray& frame) {
    // Starting at the letter keeps "H" as field 1, so list index n - 1 is block field n; trimmed()
    // removes CR LF.
    QByteArray block = frame.mid(AnalyserSimulator::kBlockLetterColumn - 1).trimmed();
    block.chop(1);  // the ";"
    return block.split(',');
  };
  // The reference goes through the same cutting, built from default figures with no change
  // applied.
  const QList<QByteArray> steady = fieldsOf(AnalyserSimulator::statusFrame({}, 'H', AnalyserSimulator::flickerBlock()));
  std::vector<QList<QByteArray>> frames;
  for (const QByteArray& f : run(10 * sim.frameInterval())) frames.push_back(fieldsOf(f));
  ASSERT_EQ(frames.size(), 10u);
  ASSERT_EQ(steady.size(), 67);
  for (int n = 2; n <= 67; ++n) {
    SCOPED_TRACE(testing::Message() << "field " << n << " " << steady[n - 1].toStdString());
    std::vector<QByteArray> seen;
    for (const auto& fields : frames) {
      ASSERT_EQ(fields.size(), steady.size());
      EXPECT_EQ(fields[n - 1].size(), steady[n - 1].size());
      // Each field keeps its length and all but its last character; e.g. "0.03" may become another
      // "0.0x", never "0.1".
      EXPECT_EQ(fields[n - 1].chopped(1), steady[n - 1].chopped(1)) << "only the last digit moves";
      seen.push_back(fields[n - 1]);
    }
    std::sort(seen.begin(), seen.end());
    const auto distinct = std::unique(seen.begin(), seen.end()) - seen.begin();
    // Fields with a decimal point must take more than one value over ten frames; the rest, such as
    // the "0" verdicts, must keep a single value.
    if (steady[n - 1].contains('.')) EXPECT_GT(distinct, 1);
    else EXPECT_EQ(distinct, 1);
  }
}

TEST_F(EngineTest, AdjustStatusShapesEveryFrame) {
  // The hook runs on every streamed frame, so field 3 reads "9" in both.
  sim.adjustStatus = [](sim::StatusFields& f) { f.currentRange = "9"; };
  for (const QByteArray& f : run(2 * sim.frameInterval())) EXPECT_EQ(field(f, 3), QByteArray("9"));
}

// ---------------------------------------------------------------- block selection

TEST_F(EngineTest, StreamsTheBlockOfTheLastRequest) {
  const struct {
    const char* commands;
    std::string letters;
  } steps[] = {
      {"", "VIVI"},        {"R:H;", "LLL"},
      {"R:F;", "HH"},      {"R:H;R:V;", "QLL"},  // one supply-check block, then back to what was asked before
      {"R:V;R:F;", "QHH"},                       // a later request does not cancel the pending check
      {"R:W;", "VIV"},
  };
  // The steps share one engine, so each request acts on top of those before it.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.commands);
    sim.receive(s.commands);
    EXPECT_EQ(nextBlocks(int(s.letters.size())), s.letters);
  }
}

TEST_F(EngineTest, UnterminatedLineDoesNotUseUpTheSupplyCheck) {
  // The injected copy is the Q line being sent now; the pending check is still used up by the one
  // real Q frame.
  sim.receive("R:V;");
  sim.injectUnterminatedLine();
  const auto out = run(sim.frameInterval());
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(blockLetter(out[0]), 'Q');
  EXPECT_EQ(blockLetter(out[1]), 'Q');
  EXPECT_FALSE(sim.supplyCheckPending());
}

TEST_F(EngineTest, SupplyCheckBlockHasItsMarkerGroups) {
  sim.receive("R:V;");
  const auto frames = run(sim.frameInterval());
  ASSERT_EQ(frames.size(), 1u);
  const QList<QByteArray> items =
      frames[0].mid(AnalyserSimulator::kBlockLetterColumn - 1).trimmed().replace(';', ',').split(',');
  const auto at = [&](const char* marker) { return items.indexOf(marker); };
  ASSERT_EQ(at("Q"), 0);
  EXPECT_EQ(at("S"), 16);       // 15 items of ranges, verdicts and the fundamental
  EXPECT_EQ(at("F"), 16 + 40);  // 39 harmonic voltages
  EXPECT_EQ(at("A"), 16 + 80);  // 39 ratios
  // Item 97 follows "A" at 96 and holds the 39 verdict characters.
  EXPECT_EQ(items.value(97), QByteArray(39, '0'));
}

TEST_F(EngineTest, SupplyCheckBlockCarriesTheChosenFigures) {
  sim::SupplyCheck check;
  check.voltageLow = "228.1";
  check.crestPhaseVerdict = "-";
  check.fundamentalVoltage = "229.9";
  check.harmonicVoltages[3] = "1.25";  // order 5
  check.harmonicRatios[38] = "0.044";  // order 40
  check.harmonicVerdicts = "0001";
  sim.setSupplyCheck(check);
  sim.receive("R:V;");
  const auto frames = run(sim.frameInterval());
  ASSERT_EQ(frames.size(), 1u);
  const QList<QByteArray> items =
      frames[0].mid(AnalyserSimulator::kBlockLetterColumn).trimmed().replace(';', ',').split(',');
  EXPECT_EQ(items.value(1), QByteArray("228.1"));
  EXPECT_EQ(items.value(11), QByteArray("-"));
  EXPECT_EQ(items.value(15), QByteArray("229.9"));
  EXPECT_EQ(items.value(17 + 3), QByteArray("1.25"));
  EXPECT_EQ(items.value(57 + 38), QByteArray("0.044"));
  EXPECT_EQ(items.value(97), QByteArray("0001"));
}

// ---------------------------------------------------------------- timed tests and states

TEST_F(EngineTest, TimedTestCountsDownAndEndsComplete) {
  // "T:S;" enters state T at once, with the full duration to go.
  sim.receive("D:5;T:S;");
  EXPECT_EQ(sim.state(), 'T');
  EXPECT_EQ(sim.secondsToGo(), 5);
  std::vector<QByteArray> seen;
  // 7000 ms is 28 frames; repeats are collapsed so each state value shows once, the seconds
  // right-aligned in five columns.
  for (const QByteArray& f : run(7000))
    if (seen.empty() || seen.back() != field(f, 2)) seen.push_back(field(f, 2));
  const std::vector<QByteArray> expected{"T    5", "T    4", "T    3", "T    2", "T    1", "Q"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(sim.secondsToGo(), 0);
}

TEST_F(EngineTest, TestEndsAtItsTimeEvenBetweenFrames) {
  // A 10 s interval means no frame falls due, so the end must come from time alone.
  sim.setFrameInterval(10000);
  sim.receive("D:2;T:S;");
  sim.advance(1999);
  EXPECT_EQ(sim.state(), 'T');
  // 1 ms short of 2000, one second is still reported as left.
  EXPECT_EQ(sim.secondsToGo(), 1);
  // The last millisecond ends the test on the spot, with no frame sent.
  sim.advance(1);
  EXPECT_EQ(sim.state(), 'Q');
}

TEST_F(EngineTest, StateCommands) {
  const struct {
    const char* commands;
    std::int64_t thenMs;
    char state;
  } cases[] = {
      {"", 0, 'U'},
      {"D:3;T:S;", 3000, 'Q'},
      {"D:3;T:S;", 60000, 'Q'},      // complete stays complete
      {"D:3;T:S;T:H;", 60000, 'H'},  // a held test does not finish
      {"D:3;T:S;", 1000, 'T'},
      {"D:3;T:S;T:A;", 0, 'I'},
      {"D:3;T:S;T:F;", 60000, 'U'},
      {"D:1;T:S;", 5000, 'Q'},
      {"T:F;", 0, 'U'},
      {"M:R;X:7;", 0, 'U'},  // reset and unknown commands keep the state
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commands);
    // A fresh engine per case, so no state carries from one case to the next.
    AnalyserSimulator s;
    s.receive(c.commands);
    s.advance(c.thenMs);
    EXPECT_EQ(s.state(), c.state);
  }
}

TEST_F(EngineTest, DurationTakesOnlyAUsableNumber) {
  // Zero, a non-number, an empty value and 70000 are all refused, so the last usable value, 7,
  // stays.
  sim.receive("D:7;D:0;D:x;D:;D:70000;");
  EXPECT_EQ(sim.testDuration(), 7);
  sim.receive("D:60000;T:S;");
  // 60000 is accepted and fills field 2 as "T60000", six characters with no padding.
  EXPECT_EQ(field(run(sim.frameInterval()).at(0), 2), QByteArray("T60000"));
}

TEST_F(EngineTest, CompletedTestRestartsOnStart) {
  // A start from the complete state counts down the whole duration again, here 1 s.
  sim.receive("D:1;T:S;");
  sim.advance(1500);
  ASSERT_EQ(sim.state(), 'Q');
  sim.receive("T:S;");
  EXPECT_EQ(sim.state(), 'T');
  EXPECT_EQ(sim.secondsToGo(), 1);
}

// ---------------------------------------------------------------- silence

TEST_F(EngineTest, SilentSendsNothingAndActsOnNothing) {
  sim.setSilent(true);
  // Both commands are recorded but neither is acted on, so no reply is owed and the block stays
  // waveform.
  sim.receive("R:R;R:H;");
  EXPECT_TRUE(run(2000).empty());
  EXPECT_EQ(sim.commands().size(), 2u) << "still recorded";
  EXPECT_EQ(sim.selectedBlock(), AnalyserSimulator::Block::Waveform);

  sim.setSilent(false);
  // Once sound again only the frame comes, since the firmware request was never answered.
  const auto out = run(sim.frameInterval());
  ASSERT_EQ(out.size(), 1u) << "the request made while silent stays unanswered";
  EXPECT_EQ(blockLetter(out[0]), 'V');
}

// ---------------------------------------------------------------- faults

struct FaultCase {
  const char* name;
  std::function<void(AnalyserSimulator&)> inject;
  std::function<void(const QByteArray&)> check;
};

void noLineFeed(const QByteArray& b) { EXPECT_FALSE(b.contains('\n')); }

TEST_F(EngineTest, FaultsGoOutBetweenWholeLines) {
  // Each fault must arrive as its own chunk ahead of the frame, so the frame after it is still a
  // whole line.
  const FaultCase cases[] = {
      {"stray", [](AnalyserSimulator& s) { s.injectStrayBytes(64); },
       [](const QByteArray& b) {
         EXPECT_EQ(b.size(), 64);
         EXPECT_FALSE(b.contains('!'));
         EXPECT_TRUE(b.contains('\0'));
         EXPECT_TRUE(std::any_of(b.begin(), b.end(), [](char c) { return std::uint8_t(c) >= 0x80; }));
       }},
      {"unterminated", [](AnalyserSimulator& s) { s.injectUnterminatedLine(); },
       [](const QByteArray& b) {
         // 409 bytes: the current waveform line without its CR LF.
         EXPECT_EQ(b.size(), 409);
         EXPECT_EQ(b.at(0), '!');
         EXPECT_EQ(b.count('!'), 1);
         noLineFeed(b);
       }},
      {"long", [](AnalyserSimulator& s) { s.injectLongLine(100000); },
       [](const QByteArray& b) {
         EXPECT_EQ(b.size(), 100000);
         EXPECT_EQ(b.at(0), '!');
         EXPECT_EQ(b.count('!'), 1);
         noLineFeed(b);
       }},
      {"high", [](AnalyserSimulator& s) { s.injectHighBytes(300); },
       [](const QByteArray& b) {
         EXPECT_EQ(b.size(), 300);
         EXPECT_TRUE(std::all_of(b.begin(), b.end(), [](char c) { return std::uint8_t(c) >= 0x80; }));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An interval first brings the engine back onto a frame boundary, so the next interval holds
    // exactly the fault and one frame.
    run(sim.frameInterval());
    c.inject(sim);
    const auto out = run(sim.frameInterval());
    ASSERT_EQ(out.size(), 2u);
    c.check(out[0]);
    expectWellFormed(out[1], out[1].at(AnalyserSimulator::kBlockLetterColumn - 1));
  }
}

TEST_F(EngineTest, FaultsGoOutWhileSilent) {
  // Injected bytes still go out while silent, though no frame does.
  sim.setSilent(true);
  sim.injectHighBytes(5);
  const auto out = run(1000);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].size(), 5);
}

}  // namespace

// ---------------------------------------------------------------- current range

TEST_F(EngineTest, RangeFollowsTheLoadUntilLockedAndTheProgramsRangeCommands) {
  // The range is read from field 3 of the last frame of one interval.
  const auto reported = [&] { return field(run(sim.frameInterval()).back(), 3); };
  const struct {
    const char* commands;
    char autoRange;
    const char* range;
    bool locked;
  } steps[] = {
      {"", '5', "5", false},        {"", '4', "4", false},     // the load grew: the analyser ranges up by itself
      {"I:L;", '5', "4", true},                                // locked where it was
      {"I:U;", '5', "5", false},    {"I:A;", '4', "A", true},  // a range chosen by the program stays, whatever the load
      {"I:F;", '4', "A", true},                                // no such range
      {"I:U;I:0;", '4', "0", true}, {"I:U;", '4', "4", false},
  };
  // setAutoRange() follows receive(), so "I:L;" locks the range chosen in the step before ("4"),
  // not the "5" set afterwards.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.commands);
    sim.receive(s.commands);
    // While locked, the auto range changes nothing reported.
    sim.setAutoRange(s.autoRange);
    EXPECT_EQ(reported(), QByteArray(s.range));
    EXPECT_EQ(sim.rangeLocked(), s.locked);
  }
}

TEST_F(EngineTest, HarmonicCurrentsAreInAmperesOnTheAmpereRanges) {
  sim.receive("R:H;");
  const QByteArray milliamperes = run(sim.frameInterval()).back();
  sim.setAutoRange('4');
  const QByteArray amperes = run(sim.frameInterval()).back();
  EXPECT_EQ(field(milliamperes, 3), QByteArray("5"));
  EXPECT_EQ(field(amperes, 3), QByteArray("4"));
  // Fundamental in A times 1000 against mA, within 200 mA because the reading wobbles between
  // frames.
  EXPECT_NEAR(field(amperes, 12).toDouble() * 1000.0, field(milliamperes, 12).toDouble(), 200.0)
      << "the fundamental current, frames apart";
  // The first token of block L, right after its letter, is the limit of order 2.
  const auto firstToken = [](const QByteArray& line) {
    return line.mid(AnalyserSimulator::kBlockLetterColumn).split(',').value(0).toDouble();
  };
  // On range "5" the limit of order 2 is 1080 mA; on range "4" the same limit is 1.08 A.
  EXPECT_DOUBLE_EQ(firstToken(milliamperes), 1080.0);
  EXPECT_DOUBLE_EQ(firstToken(amperes), 1.08);
}

TEST_F(EngineTest, ManualSwitchingStepsHoldTheirResultThenSwitchTheUnitOff) {
  // Each timed test is one step with its own d(max) (block H field 25); its result is held for
  // two frames, then the load is off until the next start.
  sim.setManualSteps({"2.31", "2.87"}, 2);
  sim.receive("R:F;");
  // A second of frames lets the flicker request take hold before the first step.
  run(1000);
  const auto walk = [this] {
    std::vector<std::string> seen;
    for (const QByteArray& f : run(4000)) {
      const std::string entry = field(f, 2).left(1).toStdString() + " " +
                                f.mid(AnalyserSimulator::kBlockLetterColumn - 1).split(',').value(25 - 1).toStdString();
      if (seen.empty() || seen.back() != entry) seen.push_back(entry);
    }
    return seen;
  };
  // A 2 s test is eight frames of T, then two frames of Q, then F for the rest of the 4 s walk.
  sim.receive("D:2;T:S;");
  EXPECT_EQ(walk(), (std::vector<std::string>{"T 2.31", "Q 2.31", "F 2.31"}));
  sim.receive("T:S;");
  // The second start takes the second d(max) of the list.
  EXPECT_EQ(walk(), (std::vector<std::string>{"T 2.87", "Q 2.87", "F 2.87"}));
  // Without steps the load stays on and block H carries the chosen figures.
  sim::FlickerFigures figures;
  figures.dmax = "0.99";
  sim.setFlicker(figures);
  sim.setManualSteps({});
  // With no steps the load stays on after completion, so Q holds to the end and d(max) comes from
  // the chosen figures.
  sim.receive("T:S;");
  EXPECT_EQ(walk(), (std::vector<std::string>{"T 0.99", "Q 0.99"}));
}
