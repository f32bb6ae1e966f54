/*
 * Checks the reading of a harmonics reply, letter 'L', at fixed columns: blockL lays out the
 * status part, 160 comma-ended tokens in a 1124-character area, the flag at column 1232 and 40
 * marks. decodeHarmonicsBlock fills four groups of 40 token texts and float values plus the marks,
 * storeHarmonicsBlock copies them into the model, and ReplyProcessor decides what a cut or short
 * block may change. The last test feeds one HarmonicsTokens through many lines and expects each
 * decode to equal a fresh one.
 */
#include "analyser/HarmonicsBlock.h"

#include "analyser/FakeReplyHost.h"
#include "analyser/ReplyProcessor.h"
#include "platform/Numbers.h"
#include "sim/AnalyserSimulator.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <utility>

using analyser::BlockLResult;
using analyser::HarmonicsBlock;

namespace {

// A harmonics reply: the status part, the token area (columns 108..1231, padded with blanks),
// the mark flag at column 1232 and what follows it.
QByteArray blockL(const QStringList& tokens, char flag = 'R', const QByteArray& marks = QByteArray(40, '0'),
                  const QByteArray& head = "D0") {
  sim::StatusFields f;
  f.head = head;
  QByteArray area;
  for (const QString& t : tokens) area += t.toLatin1() + ',';
  // Truncates to 1124 so the flag always lands at index 1231 even when tokens overflow; the test
  // checks the full line is 1274 characters.
  area = area.leftJustified(1124, ' ', true);
  return sim::AnalyserSimulator::statusPart(f) + area + flag + marks + "\r\n";
}

QStringList fullTokens() {
  // Tokens like "L2.007" are 6 characters plus the separator, 1120 in all, leaving 4 blanks of the
  // 1124-character area, so a longer token needs others shortened.
  QStringList t;
  for (int g = 1; g <= 4; ++g)
    for (int k = 1; k <= 40; ++k) t << QStringLiteral("L%1.%2").arg(g).arg(k, 3, 10, QLatin1Char('0'));
  return t;
}

}  // namespace

TEST(HarmonicsBlock, DecodesFourGroupsOfFortyTokensAndTheMarks) {
  QByteArray marks(40, '0');
  marks[0] = '1';
  marks[5] = '2';
  marks[39] = '-';
  const QByteArray line = blockL(fullTokens(), 'R', marks);
  ASSERT_EQ(line.size(), 1274);
  HarmonicsBlock b;
  // The lead letter is dropped from the text, so "L1.001" reads "1.001" with value 1.001.
  ASSERT_EQ(analyser::decodeHarmonicsBlock(line, b), BlockLResult::Decoded);
  EXPECT_EQ(b.texts[0][0], QString("1.001"));
  EXPECT_FLOAT_EQ(b.values[0][0], 1.001f);
  EXPECT_EQ(b.texts[3][39], QString("4.040")) << "the 40th token of group 4";
  EXPECT_EQ(b.marks[0], '1');
  EXPECT_EQ(b.marks[5], '2');
  EXPECT_EQ(b.marks[39], '-');

  analyser::MeasurementModel m;
  // Stored with the group moved up one and the token up two: texts[3][39] lands at
  // HarmonicTexts[4][41] and marks[0] at HarmonicMarks[2], so index 1 of a group stays empty.
  analyser::storeHarmonicsBlock(b, m);
  EXPECT_EQ(m.HarmonicTexts[4][41], QString("4.040"));
  EXPECT_FLOAT_EQ(m.HarmonicValues[4][41], 4.04f);
  EXPECT_EQ(m.HarmonicValues[2][2], 2.001f);
  EXPECT_EQ(m.HarmonicMarks[2], '1');
  EXPECT_TRUE(m.HarmonicTexts[1][1].isEmpty()) << "order 1 is not in the block";
}

TEST(HarmonicsBlock, Tokens) {
  struct Case {
    const char* token;
    const char* text;
    float value;
  };
  // A rejected token reads as text "0.0" and value 0: lower case, "Z", a trailing blank, a second
  // point or letter, or a value beyond a float; leading blanks are kept, and 16777217 rounds to
  // the nearest float, 16777216.
  const Case cases[] = {
      {"L0.512", "0.512", 0.512f},
      {"X1.20", "1.20", 1.2f},
      {"G2", "2", 2.0f},
      {"N-0.5", "-0.5", -0.5f},
      {"Z1.0", "0.0", 0.0f},
      {"l0.5", "0.0", 0.0f},
      {"", "0.0", 0.0f},
      {"  0.3", "  0.3", 0.3f},
      {"nan", "0.0", 0.0f},
      {"1e999", "0.0", 0.0f},
      {"LL1", "0.0", 0.0f},
      {"1.5e2", "1.5e2", 150.0f},
      {"1.", "1.", 1.0f},
      {".5", ".5", 0.5f},
      {".", "0.0", 0.0f},
      {"1.2.3", "0.0", 0.0f},
      {"12a", "0.0", 0.0f},
      {"+1.5", "+1.5", 1.5f},
      {"1.5 ", "0.0", 0.0f},
      {"G", "0.0", 0.0f},
      {"0.1", "0.1", 0.1f},
      {"16777217", "16777217", 16777216.0f},
      {"999999999999999", "999999999999999", 1e15f},
      {"0.00000000000001", "0.00000000000001", 1e-14f},
      {"1234567890.123456", "1234567890.123456", 1234567890.0f},  // 16 digits: the general reader
      {"99999999999999999999", "99999999999999999999", 1e20f},
      {"3.4028236e38", "0.0", 0.0f},  // beyond a float
  };
  for (const auto& c : cases) {
    QStringList tokens = fullTokens();
    tokens[0] = c.token;
    // Three tokens cut to "1" free 15 characters for the long tokens.
    for (int k = 1; k <= 3; ++k) tokens[k] = "1";  // room in the area for a long token
    HarmonicsBlock b;
    ASSERT_EQ(analyser::decodeHarmonicsBlock(blockL(tokens), b), BlockLResult::Decoded) << c.token;
    EXPECT_EQ(b.texts[0][0], QString(c.text)) << c.token;
    EXPECT_EQ(b.values[0][0], c.value) << c.token;
  }
}

// Tokens of every length up to ten digits, a point at each place, and what may end the digits
// other than the separator: each reads as the general reader reads it, at the start of the
// area and as its last token.
TEST(HarmonicsBlock, TokensOfEveryShapeReadAsTheGeneralReaderReadsThem) {
  QList<QByteArray> forms;
  const QByteArray digits = "9081726354";
  // Runs of 0 to 10 digits, a point at each place, and each followed by letters, blanks, high
  // bytes, neighbours of the digits, ".." or an exponent.
  for (int n = 0; n <= 10; ++n) {
    const QByteArray run = digits.left(n);
    forms << run;
    for (int at = 0; at <= n; ++at) forms << run.left(at) + '.' + run.mid(at);
    for (const QByteArray& after : {QByteArray("a"), QByteArray(" "), QByteArray("\xb9"), QByteArray("\xff"),
                                    QByteArray("/"), QByteArray(":"), QByteArray(".."), QByteArray("e1")})
      forms << run + after << run.left(n / 2) + '.' + run.mid(n / 2) + after;
  }
  for (const QByteArray& form : forms) {
    const std::optional<float> value = platform::tolerantFloatLatin1(form);
    // The expectation is whatever platform::tolerantFloatLatin1 makes of the form, with "0.0" when
    // it rejects it.
    const QString text = value ? QString::fromLatin1(form) : QStringLiteral("0.0");
    for (const int slot : {0, 159}) {
      QStringList tokens = fullTokens();
      tokens[slot] = QString::fromLatin1(form);
      // Slot 0 is the first token and 159 the last; a digit-filled neighbour next to it shows if
      // the reader runs past the separator.
      tokens[slot + (slot == 0 ? 1 : -1)] = "0.00001";  // digits on either side
      tokens[80] = tokens[81] = "1";                    // room for the longest form
      HarmonicsBlock b;
      ASSERT_EQ(analyser::decodeHarmonicsBlock(blockL(tokens), b), BlockLResult::Decoded) << form.constData();
      EXPECT_EQ(b.texts[slot / 40][slot % 40], text) << form.constData() << " in slot " << slot;
      EXPECT_EQ(b.values[slot / 40][slot % 40], value.value_or(0.0f)) << form.constData() << " in slot " << slot;
    }
  }
}

TEST(HarmonicsBlock, MarksOnlyAfterACapitalR) {
  // Any flag but a capital 'R' leaves all 40 marks '-'.
  for (char flag : {'r', ' ', 'X'}) {
    HarmonicsBlock b;
    ASSERT_EQ(analyser::decodeHarmonicsBlock(blockL(fullTokens(), flag), b), BlockLResult::Decoded);
    for (char mark : b.marks) EXPECT_EQ(mark, '-') << flag;
  }
  // Marks the line does not reach are "no mark"; the line end is not read as one.
  HarmonicsBlock b;
  // Only five marks come before "\r\n", so mark 5 reads '-' rather than the carriage return.
  ASSERT_EQ(analyser::decodeHarmonicsBlock(blockL(fullTokens(), 'R', QByteArray(5, '1')), b), BlockLResult::Decoded);
  EXPECT_EQ(b.marks[4], '1');
  EXPECT_EQ(b.marks[5], '-');
  EXPECT_EQ(b.marks[39], '-');
}

TEST(HarmonicsBlock, ShortAndCutLines) {
  const QByteArray full = blockL(fullTokens());
  struct Case {
    const char* what;
    QByteArray line;
    BlockLResult result;
  };
  QStringList ninetyNine;
  for (int i = 0; i < 99; ++i) ninetyNine << "1.0";
  // 1231 characters lack the flag and are TooShort; from 1232 on the block decodes, and bytes past
  // 1272 are ignored; fewer than 160 separators, here 99 or none, are CutShort.
  const Case cases[] = {
      {"1231 characters", full.left(1231), BlockLResult::TooShort},
      {"1232 characters", full.left(1232), BlockLResult::Decoded},
      {"1271 characters", full.left(1271), BlockLResult::Decoded},
      {"1272 characters", full.left(1272), BlockLResult::Decoded},
      {"5000 characters", full.left(1272) + QByteArray(3728, 'x'), BlockLResult::Decoded},
      {"99 separators", blockL(ninetyNine), BlockLResult::CutShort},
      {"no separators", blockL({}), BlockLResult::CutShort},
  };
  for (const auto& c : cases) {
    HarmonicsBlock b;
    EXPECT_EQ(analyser::decodeHarmonicsBlock(c.line, b), c.result) << c.what;
  }
}

TEST(HarmonicsBlock, TheReplyProcessorKeepsTheTableWholeWhenTheBlockIsCut) {
  analyser::MeasurementModel model;
  testing_support::FakeReplyHost host;
  analyser::ReplyProcessor processor(model, host.hosts(), host);
  // HarmonicTexts[3][10] is token 9 of group 2, "3.009"; head "D0" reports the block without phase
  // data.
  processor.ProcessAnalyserReply(blockL(fullTokens()));
  EXPECT_EQ(model.HarmonicTexts[3][10], QString("3.009"));
  EXPECT_EQ(host.blocks, QStringList{"L"});
  EXPECT_EQ(host.classCBlocks, 0);
  EXPECT_EQ(host.classCBlocksWithoutPhase, 1) << "the class C tables judge its currents all the same";

  QStringList cut = fullTokens().mid(0, 99);
  for (QString& t : cut) t = "9.9";
  // A cut block changes no table entry and sends no harmonics notice.
  processor.ProcessAnalyserReply(blockL(cut));
  EXPECT_EQ(model.HarmonicTexts[1][2], QString("1.001")) << "no half-updated table";
  EXPECT_EQ(host.blocks, QStringList{"L"}) << "no report rows or display for a cut block";

  // The short line's notice moves neither class C counter, so it reaches the host with a third
  // kind of data.
  processor.ProcessAnalyserReply(blockL(fullTokens()).left(1231));
  EXPECT_EQ(host.blocks, (QStringList{"L", "L"})) << "a short block still refreshes the report and display";

  processor.ProcessAnalyserReply(blockL(fullTokens(), 'R', QByteArray(40, '0'), "D2"));
  EXPECT_EQ(host.classCBlocks, 1) << "column 3 \"2\" carries class C phase data";
  EXPECT_EQ(host.classCBlocksWithoutPhase, 1) << "a cut or short block is not judged";
}

TEST(HarmonicsBlock, TheSimulatorsBlockDecodesWithItsFailingOrders) {
  const QByteArray line = sim::AnalyserSimulator::statusFrame(sim::StatusFields{}, 'L',
                                                              sim::AnalyserSimulator::harmonicsBlock({3, 11}));
  // The simulator's line has the 'R' flag at index 1231 and at least 1274 characters.
  ASSERT_GE(line.size(), 1274);
  EXPECT_EQ(line[1231], 'R');
  HarmonicsBlock b;
  ASSERT_EQ(analyser::decodeHarmonicsBlock(line, b), BlockLResult::Decoded);
  EXPECT_EQ(b.values[0][1], 2300.0f) << "class A limit of order 3";
  // Token k is order k + 2; a failing order is marked '1' and its group 1 value exceeds the group
  // 0 limit.
  for (int k = 0; k < HarmonicsBlock::kTokens; ++k) {
    const int order = k + 2;
    const bool fails = order == 3 || order == 11;
    EXPECT_EQ(b.marks[k], fails ? '1' : '0') << order;
    EXPECT_EQ(b.values[1][k] > b.values[0][k], fails) << order;
  }
}

TEST(HarmonicsBlock, TokensDecodedAgainMatchAFreshDecodeOfEachBlock) {
  // One HarmonicsTokens through a run of blocks, as the reply processor keeps it: each block
  // must read as it does alone, whatever the block before it held.
  const auto with = [](std::initializer_list<std::pair<int, const char*>> changes) {
    QStringList t = fullTokens();
    for (const auto& [index, token] : changes) t[index] = token;
    return blockL(t);
  };
  QStringList cut = fullTokens().mid(0, 99);
  const struct {
    const char* what;
    QByteArray line;
  } run[] = {
      {"first block", blockL(fullTokens())},
      {"the same block", blockL(fullTokens())},
      {"one digit changed", with({{5, "L1.007"}})},
      {"a token not a number", with({{5, "abc"}})},
      {"the same block with it", with({{5, "abc"}})},
      {"the same bytes, now a number", with({{5, "1.007"}})},
      {"a longer token shifts the rest", with({{0, "L1.0011"}})},
      {"a lead letter added", with({{0, "1.0011"}, {1, "G1.002"}})},
      {"a cut block", blockL(cut)},
      {"the block before the cut one", with({{0, "1.0011"}, {1, "G1.002"}})},
      {"a too short line", blockL(fullTokens()).left(1231)},
      {"the first block again", blockL(fullTokens())},
      {"an empty token", with({{159, ""}})},
      {"a short token behind a lead letter", with({{0, "L2"}, {1, "5"}})},
      {"the next token where its digit was", with({{0, ""}, {1, "2"}})},
      {"a plain token", with({{7, "L12.3456"}, {8, "99"}})},
      {"its last digits changed", with({{7, "L12.3499"}, {8, "98"}})},
      {"a digit before its point", with({{7, "L13.3499"}, {8, "18"}})},
      {"the point moved", with({{7, "L133.499"}, {8, "1.8"}})},
      {"a digit into a point", with({{7, "L133.4.9"}, {8, "1.."}})},
      {"and back", with({{7, "L133.499"}, {8, "1.8"}})},
      {"a digit into a letter", with({{7, "L133.49x"}, {8, "1.x"}})},
      {"a digit into a separator", with({{7, "L133.4;9"}, {8, "1,8"}})},
      {"the lead letter changed", with({{7, "X133.499"}, {8, "1.8"}})},
      {"the point gone, the length the same", with({{7, "X1334999"}, {8, "128"}})},
      {"fifteen digits", with({{7, "123456789.012345"}, {3, "1"}, {4, "1"}})},
      {"the last of them changed", with({{7, "123456789.012349"}, {3, "1"}, {4, "1"}})},
      {"sixteen digits", with({{7, "1234567890.123456"}, {3, "1"}, {4, "1"}})},
      {"the last of them changed", with({{7, "1234567890.123459"}, {3, "1"}, {4, "1"}})},
  };
  // kept is reused across all lines, while fresh is new for each, so any state carried from the
  // previous line shows as a difference.
  analyser::HarmonicsTokens kept;
  for (const auto& step : run) {
    analyser::HarmonicsTokens fresh;
    const BlockLResult expected = analyser::decodeHarmonicsTokens(step.line, fresh);
    // Results must agree too; cut or short lines then skip the comparison, and the next line is
    // checked against the block before them.
    ASSERT_EQ(analyser::decodeHarmonicsTokens(step.line, kept), expected) << step.what;
    if (expected != BlockLResult::Decoded) continue;
    for (int g = 0; g < HarmonicsBlock::kGroups; ++g) {
      for (int k = 0; k < HarmonicsBlock::kTokens; ++k) {
        EXPECT_EQ(kept.texts[g][k], fresh.texts[g][k]) << step.what << " token " << g << "," << k;
        EXPECT_EQ(kept.values[g][k], fresh.values[g][k]) << step.what << " token " << g << "," << k;
      }
    }
    EXPECT_EQ(kept.marks, fresh.marks) << step.what;
  }
}
