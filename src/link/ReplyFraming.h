#pragma once
// Turns received bytes into reply lines: "!" ... line feed.
// Bytes go into a 4096-byte ring first and are then assembled into RxLine. Up to ten stray
// bytes may wait in front of a "!"; past that they are dropped one by one until the line
// begins with "!". A line is handed over once, whole, when it begins with "!" and its last
// byte is a line feed; it is taken out of RxLine before it is handed over, so a line whose
// decoding fails is gone all the same, and bytes that a nested event appends during the
// decoding begin the next line. A line that grows past kMaxLineLength without a line feed
// is dropped, which keeps memory bounded against a stream that never ends a line.
// Inside a line the bytes are moved in runs up to the next line feed, and the buffers of
// handed-over lines are kept for the lines that follow, so a steady stream allocates nothing.
// Every opening of the port starts at a fresh line (startAfresh): what is left of the stream
// before it, a half-received line, stray bytes or unread bytes in the ring, is dropped, so it
// can never run into the next analyser's first reply.

#include <QByteArray>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace seriallink {

class ReplyFraming {
public:
  static constexpr int kRingSize = 4096;
  static constexpr qsizetype kMaxLineLength = 8192;
  static constexpr qsizetype kMaxStrayBytes = 10;

  // Stores one received byte. False when the ring overran: it then reads as empty and the
  // unread bytes are lost.
  bool storeByte(std::uint8_t b);
  // Stores n received bytes as n storeByte calls would; returns how many times the ring overran.
  int storeBytes(const char* data, qsizetype n);
  bool ReadBufferedByte(std::uint8_t& b);
  // Assembles every buffered byte, calling deliver for each complete line. deliver may
  // re-enter drain (a nested data-available event); each line still goes over once.
  void drain(const std::function<void(const QByteArray&)>& deliver);
  // Drops the line being assembled and every unread byte of the ring; the indexes are not
  // reset, the tail only catches up with the head. Safe inside deliver (a port reopened
  // under a nested event): the line being decoded is already out of RxLine, and drain reads
  // the ring afresh on every turn, so the outer drain carries on with the new bytes alone.
  void startAfresh();

  std::array<std::uint8_t, kRingSize> RxRing{};
  int RxHead = 0;
  int RxTail = 0;
  QByteArray RxLine;

private:
  // Takes up to n bytes of a line in progress; true when they ended the line.
  bool appendToLine(const char* data, qsizetype n, qsizetype& used);
  void appendStrayByte(char b);
  void deliverLine(const std::function<void(const QByteArray&)>& deliver);

  std::vector<QByteArray> spare_;  // emptied buffers of lines already handed over
};

}  // namespace seriallink
