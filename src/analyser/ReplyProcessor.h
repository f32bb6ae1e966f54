#pragma once
// Decodes every reply line handed over by the framing: the firmware reply, and the status
// reply with its data block, in the fixed order the program relies on: status fields and
// captions, the actions of the state letter, the remaining fields and readings, the
// extremes, and last the block. Steps that wait (a command sent, a message box) let further
// replies be decoded inside them, so every step reads the model afresh.

#include "analyser/HarmonicsBlock.h"
#include "analyser/MeasurementModel.h"
#include "analyser/ReplyHosts.h"
#include "link/CommandSender.h"
#include "link/ReplyReader.h"

#include <QByteArray>

namespace analyser {

class ReplyFields;

class ReplyProcessor final : public seriallink::ReplyReader {
public:
  // A double, as the version is compared at double precision: exactly 2.89 passes.
  static constexpr double kMinimumFirmware = 2.89;

  ReplyProcessor(MeasurementModel& model, ReplyHosts hosts, seriallink::CommandSender& commands);

  void ProcessAnalyserReply(const QByteArray& ReplyLine) override;

private:
  void FirmwareReply(const ReplyFields& fields);
  void statusReply(const QByteArray& line, const ReplyFields& fields);
  void stateActions();
  void countDown();
  void testComplete();
  void readingsAndVerdicts(const ReplyFields& fields);
  void blockH(const QByteArray& line);
  void blockL(const QByteArray& line);
  void blockQ(const QByteArray& line);
  void blockV(const QByteArray& line);
  void blockI(const QByteArray& line);

  MeasurementModel& model_;
  ReplyHosts hosts_;
  seriallink::CommandSender& commands_;
  HarmonicsTokens harmonicsTokens_;  // the last harmonics block's, for the next one
};

// The data-block letter: column 108, or column 107 when column 108 is a blank; 0 when the
// line is shorter than 108 characters.
char blockCode(const QByteArray& line);

}  // namespace analyser
