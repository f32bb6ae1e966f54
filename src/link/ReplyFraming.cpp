#include "link/ReplyFraming.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace seriallink {
namespace {

constexpr std::size_t kMaxSpareBuffers = 4;  // one per nesting level is plenty

}  // namespace

bool ReplyFraming::storeByte(std::uint8_t b) {
  RxRing[std::size_t(RxHead)] = b;
  RxHead = (RxHead + 1) % kRingSize;
  return RxHead != RxTail;
}

int ReplyFraming::storeBytes(const char* data, qsizetype n) {
  int overruns = 0;
  while (n > 0) {
    const int used = (RxHead - RxTail + kRingSize) % kRingSize;
    const qsizetype room = kRingSize - 1 - used;
    if (room == 0) {
      // This byte overruns the ring, exactly as storeByte does.
      if (!storeByte(std::uint8_t(*data))) ++overruns;
      ++data;
      --n;
      continue;
    }
    const qsizetype chunk = std::min({n, room, qsizetype(kRingSize - RxHead)});
    std::memcpy(RxRing.data() + RxHead, data, std::size_t(chunk));
    RxHead = int((RxHead + chunk) % kRingSize);
    data += chunk;
    n -= chunk;
  }
  return overruns;
}

bool ReplyFraming::ReadBufferedByte(std::uint8_t& b) {
  if (RxHead == RxTail) return false;
  b = RxRing[std::size_t(RxTail)];
  RxTail = (RxTail + 1) % kRingSize;
  return true;
}

void ReplyFraming::appendStrayByte(char b) {
  RxLine.append(b);
  while (!RxLine.startsWith('!') && RxLine.size() > kMaxStrayBytes) RxLine.remove(0, 1);
}

bool ReplyFraming::appendToLine(const char* data, qsizetype n, qsizetype& used) {
  // The byte that would take the line past the bound still counts when it is the line feed.
  const qsizetype room = kMaxLineLength - RxLine.size();
  const qsizetype span = std::min(n, room + 1);
  if (const void* lf = std::memchr(data, '\n', std::size_t(span))) {
    used = static_cast<const char*>(lf) - data + 1;
    RxLine.append(data, used);
    return true;
  }
  if (n <= room) {
    used = n;
    RxLine.append(data, n);
  } else {
    used = room + 1;
    RxLine.resize(0);  // too long: dropped, and framing resumes at the next "!"
  }
  return false;
}

void ReplyFraming::deliverLine(const std::function<void(const QByteArray&)>& deliver) {
  QByteArray next;
  if (!spare_.empty()) {
    next = std::move(spare_.back());
    spare_.pop_back();
  }
  QByteArray line = std::exchange(RxLine, std::move(next));
  // The buffer is kept for a later line however the decoding ends.
  struct Keep {
    QByteArray& line;
    std::vector<QByteArray>& spare;
    ~Keep() {
      if (spare.size() >= kMaxSpareBuffers) return;
      line.resize(0);
      spare.push_back(std::move(line));
    }
  } keep{line, spare_};
  deliver(line);
}

void ReplyFraming::drain(const std::function<void(const QByteArray&)>& deliver) {
  // The ring indexes are read afresh on every turn: a nested drain inside deliver may have
  // taken bytes meanwhile.
  while (RxHead != RxTail) {
    const char* run = reinterpret_cast<const char*>(RxRing.data()) + RxTail;
    if (!RxLine.startsWith('!')) {
      const char b = *run;
      RxTail = (RxTail + 1) % kRingSize;
      appendStrayByte(b);
      if (RxLine.startsWith('!') && b == '\n') deliverLine(deliver);
      continue;
    }
    const qsizetype n = (RxHead > RxTail ? RxHead : kRingSize) - RxTail;
    qsizetype used = 0;
    const bool ended = appendToLine(run, n, used);
    RxTail = int((RxTail + used) % kRingSize);
    if (ended) deliverLine(deliver);
  }
}

void ReplyFraming::startAfresh() {
  RxTail = RxHead;
  RxLine.resize(0);  // keeps its buffer for the next line
}

}  // namespace seriallink
