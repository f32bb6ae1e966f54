/*
 * Tests ReplyFraming, which collects bytes in a ring through storeByte or storeBytes and, on
 * drain, assembles them into RxLine, handing each finished line to a callback. A table of streams
 * is fed in several chunk sizes to show the result does not depend on how bytes arrive. Further
 * tests cover the ten-byte limit on stray bytes, overlong lines, ring overrun, drains nested
 * inside the callback, a callback that throws, and startAfresh dropping whatever was left before a
 * new opening.
 */
#include "link/ReplyFraming.h"

#include <gtest/gtest.h>

#include <vector>

using seriallink::ReplyFraming;

namespace {

// For example lineOf(30) is "!", 27 fill bytes and CR LF: 30 bytes in all.
QByteArray lineOf(int length, char fill = 'a') {  // "!" + fill... + "\r\n", length in all
  QByteArray s = "!" + QByteArray(length - 3, fill) + "\r\n";
  return s;
}

struct Framed {
  std::vector<QByteArray> lines;
  QByteArray rest;
};

// Feeds the stream in chunks of the given size, draining after each chunk as the
// data-available event does.
Framed frame(const QByteArray& stream, int chunk) {
  ReplyFraming f;
  Framed out;
  for (qsizetype i = 0; i < stream.size(); i += chunk) {
    for (char c : stream.mid(i, chunk)) f.storeByte(std::uint8_t(c));
    // Draining after every chunk means one line may be assembled over many drains, as when bytes
    // trickle in.
    f.drain([&](const QByteArray& line) { out.lines.push_back(line); });
  }
  out.rest = f.RxLine;
  return out;
}

struct Case {
  const char* name;
  QByteArray stream;
  std::vector<QByteArray> lines;
  QByteArray rest;
};

// Each case gives the stream, the lines it must yield and what must stay in RxLine. Stray bytes
// are anything in front of a '!': an LF among them, or reached while they still lead the buffer,
// ends no line, and a CR without LF ends none either.
std::vector<Case> cases() {
  const QByteArray l120 = lineOf(120);
  const QByteArray l30 = lineOf(30, 'b');
  return {
      {"lines with CR LF go over whole", l120 + l30, {l120, l30}, ""},
      {"three stray bytes before a line are dropped", "xyz" + l120, {l120}, ""},
      {"a line feed before any ! ends nothing", "\n\n" + l30, {l30}, ""},
      {"LF inside stray bytes is not a line end", "ab\ncd" + l30, {l30}, ""},
      {"a short line behind stray bytes goes over with the next one", "xy!a\n" + l30, {"!a\n" + l30}, ""},
      {"a line whose LF was lost runs into the next", "!abcdef\r" + l30, {"!abcdef\r" + l30}, ""},
      {"bytes without ! are cut to the last ten", QByteArray("0123456789ABCDEFGHIJ"), {}, "ABCDEFGHIJ"},
      {"NUL and high bytes inside a line are kept",
       QByteArray("!\x00\x80\xff,1;\r\n", 9),
       {QByteArray("!\x00\x80\xff,1;\r\n", 9)},
       ""},
      {"NUL and high bytes between lines are dropped",
       QByteArray("\x00\x00\xfe\xff\x80\x81\x82\x83\x84\x85\x86\x87", 12) + l30,
       {l30},
       ""},
      {"a partial line stays for the next event", l30 + "!par", {l30}, "!par"},
      {"a lone ! line", "!\n", {"!\n"}, ""},
  };
}

}  // namespace

TEST(ReplyFraming, TableOfStreamsInAnyChunking) {
  for (const auto& c : cases()) {
    // Chunks of 1 and 2 split every line, 7 splits at odd offsets, and 4095 hands each stream of
    // the table over in one piece.
    for (int chunk : {1, 2, 7, 4095}) {
      const Framed got = frame(c.stream, chunk);
      EXPECT_EQ(got.lines, c.lines) << c.name << " (chunk " << chunk << ")";
      EXPECT_EQ(got.rest, c.rest) << c.name << " (chunk " << chunk << ")";
    }
  }
}

TEST(ReplyFraming, StrayBytesGoOneByOneAsTheLineGrowsPastTen) {
  ReplyFraming f;
  for (char c : QByteArray("xyz!234567")) f.storeByte(std::uint8_t(c));
  f.drain([](const QByteArray&) {});
  EXPECT_EQ(f.RxLine, QByteArray("xyz!234567"));  // ten characters: all wait
  f.storeByte('8');
  f.drain([](const QByteArray&) {});
  EXPECT_EQ(f.RxLine, QByteArray("yz!2345678"));  // the 11th drops x
  // Two more bytes drop y and z, leaving the '!' at the front.
  for (char c : QByteArray("9a")) f.storeByte(std::uint8_t(c));
  f.drain([](const QByteArray&) {});
  EXPECT_EQ(f.RxLine, QByteArray("!23456789a"));
}

TEST(ReplyFraming, AnEndlessLineIsDroppedAndTheNextGoodLineSurvives) {
  ReplyFraming f;
  std::vector<QByteArray> lines;
  qsizetype longest = 0;
  const auto deliver = [&](const QByteArray& l) { lines.push_back(l); };
  // 100 KiB of one line with no LF, fed in 3000-byte chunks so the ring never overruns and only
  // the length limit is tested.
  QByteArray noise = "!" + QByteArray(100 * 1024, 'Z');
  for (qsizetype i = 0; i < noise.size(); i += 3000) {
    for (char c : noise.mid(i, 3000)) f.storeByte(std::uint8_t(c));
    f.drain(deliver);
    longest = std::max(longest, f.RxLine.size());
  }
  EXPECT_LE(longest, ReplyFraming::kMaxLineLength);
  EXPECT_TRUE(lines.empty());
  // A 409-byte line right after the noise comes out whole, so nothing of the cut line is left in
  // front of it.
  const QByteArray good = lineOf(409, 'v');
  for (char c : good) f.storeByte(std::uint8_t(c));
  f.drain(deliver);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], good);
}

TEST(ReplyFraming, FullRingReadsAsEmpty) {
  ReplyFraming f;
  // The ring holds at most kRingSize - 1 unread bytes.
  for (int i = 0; i < ReplyFraming::kRingSize - 1; ++i) EXPECT_TRUE(f.storeByte('a'));
  EXPECT_FALSE(f.storeByte('a')) << "the 4096th unread byte overruns";
  std::uint8_t b;
  // After the overrun the ring reads as empty: the stored bytes are lost.
  EXPECT_FALSE(f.ReadBufferedByte(b));
  // The ring keeps working afterwards, and its indexes are never reset.
  f.storeByte('!');
  ASSERT_TRUE(f.ReadBufferedByte(b));
  EXPECT_EQ(b, '!');
  EXPECT_EQ(f.RxHead, f.RxTail);
}

TEST(ReplyFraming, NestedEventsHandEachLineOverOnceInArrivalOrder) {
  ReplyFraming f;
  std::vector<QByteArray> lines;
  const QByteArray first = lineOf(50, '1'), second = lineOf(60, '2'), third = lineOf(40, '3');
  const auto store = [&](const QByteArray& s) {
    for (char c : s) f.storeByte(std::uint8_t(c));
  };
  std::function<void(const QByteArray&)> deliver = [&](const QByteArray& line) {
    lines.push_back(line);
    if (line == first) {
      // While the first line is decoded, a nested event brings the second line whole and
      // the start of the third.
      store(second + third.left(10));
      // The nested drain delivers the second line and keeps the start of the third; the outer
      // drain, resumed after this callback returns, must not deliver the second again.
      f.drain(deliver);
      EXPECT_EQ(f.RxLine, third.left(10));
    }
  };
  store(first);
  f.drain(deliver);
  EXPECT_EQ(f.RxLine, third.left(10));
  store(third.mid(10));
  f.drain(deliver);
  EXPECT_EQ(lines, (std::vector<QByteArray>{first, second, third}));
  EXPECT_TRUE(f.RxLine.isEmpty());
}

TEST(ReplyFraming, ALineWhoseDecodingFailsIsRemovedAllTheSame) {
  ReplyFraming f;
  std::vector<QByteArray> lines;
  const QByteArray bad = lineOf(30, 'x'), good = lineOf(30, 'g');
  for (char c : bad + good) f.storeByte(std::uint8_t(c));
  // The exception leaves drain, but the failing line has already been taken out, so the next drain
  // starts at the good line.
  EXPECT_THROW(f.drain([&](const QByteArray& l) {
    lines.push_back(l);
    if (l == bad) throw std::runtime_error("decode");
  }),
               std::runtime_error);
  f.drain([&](const QByteArray& l) { lines.push_back(l); });
  EXPECT_EQ(lines, (std::vector<QByteArray>{bad, good}));
}

TEST(ReplyFraming, StartingAfreshDropsWhatWasLeftBeforeTheOpening) {
  const QByteArray firmware = "!r,2.50\r\n";  // shorter than ten: stray bytes in front would hold it back
  const QByteArray frameLine = lineOf(120, 'f');
  struct Leftover {
    const char* name;
    QByteArray drained;  // bytes already assembled into RxLine
    QByteArray unread;   // bytes still waiting in the ring
  };
  // Each leftover mixes bytes already drained into RxLine with bytes still unread in the ring;
  // after startAfresh a firmware reply and a frame must come out as exactly those two lines.
  const Leftover leftovers[] = {
      {"half a line", "!D0,U,5,0,V23", ""},
      {"stray bytes only", QByteArray("\x01\x02xyz", 5), ""},
      {"stray bytes and half a line", "xy!D0,U", ""},
      {"a whole line and half a line unread in the ring", "", lineOf(30, 'o') + "!D0,U,5"},
      {"half a line assembled, its rest unread", "!D0,U,5", ",0,V230.0"},
      {"nothing left", lineOf(30, 'o'), ""},
  };
  for (const auto& c : leftovers) {
    SCOPED_TRACE(c.name);
    ReplyFraming f;
    std::vector<QByteArray> lines;
    const auto deliver = [&](const QByteArray& l) { lines.push_back(l); };
    // Draining the first part moves it into RxLine before the rest is stored, so the two kinds of
    // leftover sit in different places.
    f.storeBytes(c.drained.constData(), c.drained.size());
    f.drain(deliver);
    f.storeBytes(c.unread.constData(), c.unread.size());
    lines.clear();
    const int head = f.RxHead;

    f.startAfresh();
    EXPECT_TRUE(f.RxLine.isEmpty());
    EXPECT_EQ(f.RxHead, head) << "the indexes are not reset";
    EXPECT_EQ(f.RxTail, head) << "the unread bytes are dropped";

    const QByteArray fresh = firmware + frameLine;
    f.storeBytes(fresh.constData(), fresh.size());
    f.drain(deliver);
    EXPECT_EQ(lines, (std::vector<QByteArray>{firmware, frameLine}));
    EXPECT_TRUE(f.RxLine.isEmpty());
  }
}

TEST(ReplyFraming, StartingAfreshInsideADecodingLeavesTheOuterDrainTheNewBytesAlone) {
  // One event brought a whole line, another and half a third. While the first is decoded,
  // the port is reopened on another analyser, whose replies arrive in nested events.
  ReplyFraming f;
  std::vector<QByteArray> lines;
  const QByteArray first = lineOf(50, '1'), second = lineOf(60, '2'), half = lineOf(40, '3').left(15);
  const QByteArray firmware = "!r,2.50\r\n", next = lineOf(80, 'n');
  const auto store = [&](const QByteArray& s) { f.storeBytes(s.constData(), s.size()); };
  std::function<void(const QByteArray&)> deliver = [&](const QByteArray& line) {
    lines.push_back(line);
    if (line != first) return;
    // Drops the second line and the half line still unread in the ring, then stores the new
    // analyser's first bytes.
    f.startAfresh();
    store(firmware + next.left(20));
    f.drain(deliver);
    EXPECT_EQ(f.RxLine, next.left(20));
  };
  store(first + second + half);
  f.drain(deliver);
  // Back in the outer drain nothing of the old stream comes out: the second line is never
  // delivered and the rest of next completes the nested partial line.
  store(next.mid(20));
  f.drain(deliver);
  EXPECT_EQ(lines, (std::vector<QByteArray>{first, firmware, next}));
  EXPECT_TRUE(f.RxLine.isEmpty());
}
