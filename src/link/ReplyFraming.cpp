#include "link/ReplyFraming.h"

#include <utility>

namespace analyser {

bool ReplyFraming::StoreByte(std::uint8_t b) {
  RxRing[std::size_t(RxHead)] = b;
  RxHead = (RxHead + 1) % kRingSize;
  return RxHead != RxTail;
}

bool ReplyFraming::ReadBufferedByte(std::uint8_t& b) {
  if (RxHead == RxTail) return false;
  b = RxRing[std::size_t(RxTail)];
  RxTail = (RxTail + 1) % kRingSize;
  return true;
}

void ReplyFraming::Drain(const std::function<void(const QByteArray&)>& deliver) {
  std::uint8_t b;
  while (ReadBufferedByte(b)) {
    RxLine.append(char(b));
    while (!RxLine.startsWith('!') && RxLine.size() > kMaxStrayBytes) RxLine.remove(0, 1);
    if (RxLine.startsWith('!') && b == '\n') {
      const QByteArray line = std::exchange(RxLine, QByteArray());
      deliver(line);
    } else if (RxLine.size() > kMaxLineLength) {
      RxLine.clear();
    }
  }
}

}  // namespace analyser
