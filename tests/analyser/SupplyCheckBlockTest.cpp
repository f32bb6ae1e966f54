/*
 * Tests the decoding of the supply check block: the item splitter, the search for marker letters,
 * decodeSupplyCheckBlock filling 94 fields, storing them into the model, and how ReplyProcessor
 * reacts to the block through a fake host and over a simulated link. Replies come from the
 * simulator, built from a SupplyCheck in which every item has its own number. numbered() gives the
 * text expected in each field: fields 0 to 14 hold the ranges, 15 to 53 the harmonic voltages, 54
 * to 92 the ratios and 93 the verdict string. A block whose items run out gives no fields at all,
 * and the processor then stores nothing.
 */
#include "analyser/SupplyCheckBlock.h"

#include "analyser/FakeReplyHost.h"
#include "analyser/ReplyProcessor.h"
#include "link/LinkRig.h"
#include "sim/AnalyserSimulator.h"
#include "sim/SimulatedAnalyser.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using analyser::Standard;
using sim::AnalyserSimulator;
using sim::StatusFields;
using sim::SupplyCheck;

namespace {

// Every item of its own: ranges "10".."24", harmonic voltages "200".."238", ratios "300".."338".
SupplyCheck numberedCheck() {
  SupplyCheck c;
  // The order of this array is the order in which the decoded range fields are expected.
  QByteArray* range[] = {&c.voltageLow,      &c.voltageHigh,        &c.voltageDeviation,   &c.voltageVerdict,
                         &c.frequencyLow,    &c.frequencyHigh,      &c.frequencyDeviation, &c.frequencyVerdict,
                         &c.crestPhaseLow,   &c.crestPhaseHigh,     &c.crestPhaseVerdict,  &c.crestFactorLow,
                         &c.crestFactorHigh, &c.crestFactorVerdict, &c.fundamentalVoltage};
  for (int i = 0; i < 15; ++i) *range[i] = QByteArray::number(10 + i);
  // numbered() reads fields 15 to 53 as voltages, so it matches this loop for the 39 orders the
  // comment above gives.
  for (int i = 0; i < SupplyCheck::kOrders; ++i) {
    c.harmonicVoltages[std::size_t(i)] = QByteArray::number(200 + i);
    c.harmonicRatios[std::size_t(i)] = QByteArray::number(300 + i);
  }
  // 39 verdict characters with a '1' fourth, so the stored verdict can be told from a string of
  // zeros.
  c.harmonicVerdicts = "0001" + QByteArray(35, '0');
  return c;
}

// A test-complete reply with a block Q: state "Q", class "A" and a fault digit "F" in the
// status fields, whose letters the block's own markers overrule.
StatusFields completeStatus() {
  StatusFields f;
  f.state = "Q";
  f.supplyFaults = "F";
  return f;
}

QByteArray replyWith(const QByteArray& block, const StatusFields& f = completeStatus()) {
  // Frames the status part and the block as one reply line under block letter 'Q'.
  return AnalyserSimulator::statusFrame(f, 'Q', block);
}

// Maps a field index to its expected text; for example, field 20 gives "205" and field 54 gives
// "300".
QString numbered(int field) {
  if (field < 15) return QString::number(10 + field);
  if (field < 54) return QString::number(200 + field - 15);
  return QString::number(300 + field - 54);
}

}  // namespace

TEST(SupplyCheckItems, SplitterRules) {
  struct Case {
    const char* what;
    QByteArray line;
    QByteArrayList items;
  };
  const Case cases[] = {
      {"nothing", "", {}},
      {"a line end only", "\r\n", {}},
      {"semicolons split like commas", "a,b;c\r\n", {"a", "b", "c"}},
      {"empty items are dropped", ",,a,,;b,", {"a", "b"}},
      {"CR and LF end an item", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"blanks are kept", " a , b c ", {" a ", " b c "}},
      {"a quote holds its commas", "'x,y',z", {"'x,y'", "z"}},
      {"and its semicolons, shown as the line has them", "\"x;y\",z", {"\"x;y\"", "z"}},
      {"the other quote is plain inside", "'x\"y,z',w", {"'x\"y,z'", "w"}},
      {"a quote opens inside an item", "a'b,c'd,e", {"a'b,c'd", "e"}},
      {"a closed quote lets commas split again", "'a'b,c", {"'a'b", "c"}},
      {"a quote of either kind opens after a close", "'a'\"b,c\",d", {"'a'\"b,c\"", "d"}},
      {"an open quote runs to the line end", "a,'b,c\r\n", {"a", "'b,c"}},
      {"which ends the quote", "'b,c\r\nd,e", {"'b,c", "d", "e"}},
      {"bytes of any other value are plain",
       QByteArray("\xff,\x80") + '\0' + "x",
       {"\xff", QByteArray("\x80") + '\0' + "x"}},
      {"more items than the list holds in place", QByteArray(300, 'x').replace('x', "1,"), QByteArrayList(300, "1")},
  };
  for (const auto& c : cases) {
    QByteArrayList items;
    // The splitter yields views into c.line; they are copied so that the list can be compared
    // after the loop.
    for (const QByteArrayView item : analyser::supplyCheckItems(c.line)) items << item.toByteArray();
    EXPECT_EQ(items, c.items) << c.what;
  }
}

// lastMarkerItem gives the index of the last item that holds the upper-case letter anywhere in it,
// searching all the items whatever the start position. When no item holds the letter it returns
// that position unchanged.
TEST(SupplyCheckItems, MarkerSearch) {
  struct Case {
    const char* what;
    std::vector<QByteArrayView> items;
    char marker;
    int from;
    int found;
  };
  const Case cases[] = {
      {"an item of its own", {"!D0", "S", "5"}, 'S', 0, 1},
      {"the last item holding the letter", {"Q", "x", "     Q", "1"}, 'Q', 0, 2},
      {"inside a value", {"1", "F300", "2"}, 'F', 0, 1},
      {"lower case does not count", {"a", "1"}, 'A', 7, 7},
      {"none: the position stays", {"1", "2"}, 'S', 16, 16},
      {"before the position still counts", {"A", "1", "2"}, 'A', 2, 0},
      {"no items", {}, 'Q', 3, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(analyser::lastMarkerItem(c.items, c.marker, c.from), c.found) << c.what;
}

TEST(SupplyCheckBlock, DecodesTheFourGroupsBehindTheirMarkers) {
  // The reply holds the status part first and the block after it.
  const auto block = analyser::decodeSupplyCheckBlock(replyWith(AnalyserSimulator::supplyCheckBlock(numberedCheck())));
  ASSERT_TRUE(block);
  // Fields 0 to 92 must match numbered(), which shows that every marker item was skipped and that
  // no group drifted.
  for (int k = 0; k < 93; ++k) EXPECT_EQ(block->fields[std::size_t(k)], numbered(k)) << "field " << k;
  EXPECT_EQ(block->fields[93], "0001" + QString(35, '0'));

  analyser::MeasurementModel m;
  // "old" everywhere shows that storing writes fields 0 to 93 and no others.
  m.SupplyCheckFields.fill("old");
  analyser::storeSupplyCheckBlock(*block, m);
  EXPECT_EQ(m.SupplyCheckFields[0], QString("10"));
  EXPECT_EQ(m.SupplyCheckFields[93], block->fields[93]);
  EXPECT_EQ(m.SupplyCheckFields[94], QString("old")) << "the fields above the block are not its own";
}

TEST(SupplyCheckBlock, EdgeCases) {
  const QByteArray status = AnalyserSimulator::statusPart(completeStatus());
  StatusFields noFault = completeStatus();
  noFault.supplyFaults = "0";
  QByteArray whole = AnalyserSimulator::supplyCheckBlock(numberedCheck());
  struct Case {
    const char* what;
    QByteArray line;
    std::vector<std::pair<int, QString>> fields;
  };
  QByteArray prefixed = whole;
  // With the S marker fused to the first voltage, the voltage group starts one item later and ends
  // one short. Each group starts after its own marker, so the ratios still begin at field 54.
  prefixed.replace(",S,200,", ",S200,");  // the letter in front of the first voltage
  QByteArray lettered = whole;
  // A stray S earlier than the real marker does not move the group, because the search takes the
  // last item holding the letter.
  lettered.replace(",24,S,", ",S 2a4 ,S,");  // a stray letter and blanks in a stored item
  QByteArray noQ = whole;
  noQ.replace(",10,", ",");
  // Lower-case marker letters and blanks go, bytes of any other value stay, NUL included.
  const QByteArray oddBytes = QByteArray("q2 f\xb5s\xe5") + "a4" + '\0' + '\x01';
  const QString oddField = QString::fromLatin1(QByteArray("2\xb5\xe5") + '4' + '\0' + '\x01');
  // Each case lists only the fields it pins. A marker missing from the block is looked for in the
  // status fields instead, so a group can start among status items, as "I4.020" in field 54 and
  // "905.0" in field 93 show.
  const Case cases[] = {
      {"marker items are not stored", replyWith(whole), {{0, "10"}, {14, "24"}, {15, "200"}, {54, "300"}}},
      {"the item after a marker-prefixed value comes first",
       replyWith(prefixed),
       {{14, "24"}, {15, "201"}, {52, "238"}, {53, ""}, {54, "300"}}},
      {"letters and blanks leave stored items", replyWith(lettered), {{14, "24"}, {15, "200"}}},
      {"without a block Q item the group starts after the state",
       status.left(status.indexOf(';')) + noQ + "\r\n",
       {{0, "5"}, {1, "0"}, {2, "V230.0"}}},
      {"a lower-case marker is skipped as the item one further on",
       replyWith(QByteArray(whole).replace(",F,", ",f,"), noFault),
       {{53, "238"}, {54, "300"}}},
      {"a lower-case a leaves the status class letter as the marker",
       replyWith(QByteArray(whole).replace(",A,", ",a,")),
       {{93, "905.0"}}},
      {"a marker only in the status fields",
       replyWith(QByteArray(whole).replace(",F,", ",")),
       {{54, "I4.020"}, {93, "0001" + QString(35, '0')}}},
      {"a semicolon held in quotes is stored as a comma",
       replyWith(QByteArray(whole).replace(",24,", ",'2;4',")),
       {{14, "'2,4'"}, {15, "200"}}},
      {"a quote of the other kind is plain inside",
       replyWith(QByteArray(whole).replace(",23,24,", ",\"2';3\",24,")),
       {{13, "\"2',3\""}, {14, "24"}}},
      {"only marker letters and blanks leave a field",
       replyWith(QByteArray(whole).replace(",24,", "," + oddBytes + ",")),
       {{14, oddField}, {15, "200"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto block = analyser::decodeSupplyCheckBlock(c.line);
    ASSERT_TRUE(block);
    // Only the listed fields are checked; the others may shift in ways the case does not cover.
    for (const auto& [k, text] : c.fields) EXPECT_EQ(block->fields[std::size_t(k)], text) << "field " << k;
  }
}

TEST(SupplyCheckBlock, ItemsRunningOutGiveNoFields) {
  const QByteArray whole = AnalyserSimulator::supplyCheckBlock(numberedCheck());
  // cut keeps the block up to just before the first item with the given text.
  const auto cut = [&](const char* after) { return replyWith(whole.left(whole.indexOf(after))); };
  struct Case {
    const char* what;
    QByteArray line;
  };
  // A missing group, a marker with nothing behind it, or an open quote that takes the rest of the
  // line into one item all leave the items short. Decoding then gives no fields rather than a
  // partial set.
  const Case cases[] = {
      {"empty line", ""},
      {"status only", AnalyserSimulator::statusPart(completeStatus()) + "\r\n"},
      {"in the range group", cut(",15,")},
      {"in the harmonic voltages", cut(",220,")},
      {"in the middle of the ratios", cut(",320,")},
      {"a marker with nothing after it", replyWith(whole.left(whole.indexOf(",A,") + 2))},
      {"an open quote swallowing the rest", replyWith(QByteArray(whole).replace(",S,", ",'S,"))},
      {"empty items fill nothing", replyWith(QByteArray(5000, ','))},
  };
  for (const auto& c : cases) EXPECT_FALSE(analyser::decodeSupplyCheckBlock(c.line)) << c.what;
}

// The length of the verdict item is not checked: 38, 60 or 5000 characters are stored whole, and
// only a missing item fails.
TEST(SupplyCheckBlock, OddBlocksDecodeWithinTheirItems) {
  SupplyCheck long38 = numberedCheck(), long60 = numberedCheck(), none = numberedCheck(), huge = numberedCheck();
  long38.harmonicVerdicts = QByteArray(38, '0');
  long60.harmonicVerdicts = QByteArray(60, '0');
  none.harmonicVerdicts.clear();  // the verdict item is missing: the items run out
  huge.harmonicVerdicts = QByteArray(5000, '0');
  struct Case {
    const char* what;
    SupplyCheck check;
    bool decoded;
    int verdictLength;
  };
  const Case cases[] = {
      {"38 verdicts", long38, true, 38},
      {"60 verdicts", long60, true, 60},
      {"no verdicts", none, false, 0},
      {"a 5000-character item", huge, true, 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto block = analyser::decodeSupplyCheckBlock(replyWith(AnalyserSimulator::supplyCheckBlock(c.check)));
    ASSERT_EQ(bool(block), c.decoded);
    if (block) {
      EXPECT_EQ(block->fields[93].size(), c.verdictLength);
    }
  }
}

namespace {

// The fake host also acts as the link the processor sends through, so sent commands and the
// report's notices land in one list.
struct BlockQFixture : ::testing::Test {
  analyser::MeasurementModel model;
  testing_support::FakeReplyHost host;
  // The report's notice and the commands in one log, to see their order.
  analyser::ReplyProcessor processor{model, host.hosts(), host};
  BlockQFixture() {
    host.onSend = [this](const QByteArray& c) { host.blocks << c; };
  }
};

}  // namespace

// With a standard chosen, the data request for it ("R:H;" or "R:F;") is sent before the report
// hears "Q"; with none, only the notice goes out. Field 100 lies above the block and must stay
// "old".
TEST_F(BlockQFixture, TheFieldsAreStoredTheStreamResumedAndTheReportTold) {
  struct Case {
    Standard standard;
    QStringList log;
  };
  const Case cases[] = {
      {Standard::Harmonics, {"R:H;", "Q"}},
      {Standard::Flicker, {"R:F;", "Q"}},
      {Standard::None, {"Q"}},
  };
  for (const auto& c : cases) {
    host.blocks.clear();
    model.SupplyCheckFields.fill("old");
    host.standard = c.standard;
    processor.ProcessAnalyserReply(replyWith(AnalyserSimulator::supplyCheckBlock(numberedCheck())));
    EXPECT_EQ(host.blocks, c.log);
    EXPECT_EQ(model.SupplyCheckFields[54], QString("300"));
    EXPECT_EQ(model.SupplyCheckFields[100], QString("old"));
  }
}

TEST_F(BlockQFixture, AShortBlockStillResumesTheStreamButStoresNothing) {
  const QByteArray whole = AnalyserSimulator::supplyCheckBlock(numberedCheck());
  model.SupplyCheckFields.fill("old");
  // The fixture's default standard makes the processor send "R:H;" before the decoding fails. It
  // then throws, so neither the fields nor the "Q" notice follow.
  EXPECT_THROW(processor.ProcessAnalyserReply(replyWith(whole.left(whole.indexOf(",320,")))), std::runtime_error);
  EXPECT_EQ(host.blocks, QStringList{"R:H;"}) << "the stream resumes; the report hears of no block";
  for (const QString& f : model.SupplyCheckFields) EXPECT_EQ(f, QString("old"));
}

// The simulated analyser, with a block that lacks its verdict item, answers over a virtual serial
// port driven by the rig's scheduler.
TEST(BlockQOverTheLink, AShortBlockShowsOneErrorBoxAndTheAnalyserStreamsOn) {
  testing_support::LinkRig rig;
  sim::SimulatedAnalyser analyser{rig.scheduler, rig.port, 1};
  analyser::MeasurementModel model;
  testing_support::FakeReplyHost host;
  analyser::ReplyProcessor processor{model, host.hosts(), rig.link};
  rig.host.onReply = [&](const QByteArray& line) { processor.ProcessAnalyserReply(line); };
  SupplyCheck cut;
  cut.harmonicVerdicts.clear();
  analyser.engine().setSupplyCheck(cut);
  rig.link.OpenComPort(1);
  rig.scheduler.advance(1000);
  // Asking for harmonics and then for the block; after that the analyser keeps streaming while the
  // block fails to decode.
  rig.link.SendCommand("R:H;");
  rig.link.SendCommand("R:V;");
  // Cleared so that only what follows the failed block is counted.
  host.blocks.clear();
  rig.scheduler.advance(2000);

  // The decode failure ends as exactly one entry in the rig's error dialogs, not one per later
  // reply.
  EXPECT_EQ(rig.dialogs.errors, QStringList{"Supply check block incomplete: its items ran out before the last group."});
  const auto& commands = analyser.engine().commands();
  ASSERT_GE(commands.size(), 2u);
  EXPECT_EQ(commands.back(), QByteArray("R:H;")) << "the data request after the block";
  EXPECT_GE(host.blocks.count("L"), 4) << "harmonics blocks keep coming";
  EXPECT_FALSE(host.blocks.contains("Q"));
  // The model starts empty here, so fields 0 to 93 being empty shows that nothing of the failed
  // block was stored.
  for (int k = 0; k <= 93; ++k) EXPECT_TRUE(model.SupplyCheckFields[std::size_t(k)].isEmpty());
}
