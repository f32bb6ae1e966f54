#pragma once
// What the framing hands each complete reply line to, in arrival order.

#include <QByteArray>

namespace seriallink {

class ReplyReader {
public:
  virtual ~ReplyReader() = default;
  virtual void ProcessAnalyserReply(const QByteArray& replyLine) = 0;
};

}  // namespace seriallink
