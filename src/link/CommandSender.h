#pragma once
// What sends the analyser a command the way every command normally goes: only while it has
// answered, with a tick's wait after it (the link's SendCommand).

#include <QByteArray>

namespace seriallink {

class CommandSender {
public:
  virtual ~CommandSender() = default;
  virtual void SendCommand(const QByteArray& Cmd) = 0;
};

}  // namespace seriallink
