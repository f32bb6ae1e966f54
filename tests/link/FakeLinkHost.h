/*
 * Stands in for all three link hosts in one object and keeps what the link hands it: banner texts,
 * each reply line in order and a count of mode resets; prompts and hiding the panel are ignored.
 */
#pragma once
// A link host that records what the link asks of the rest of the program.

#include "link/SerialLink.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace testing_support {

class FakeLinkHost final : public seriallink::MessagePanel,
                           public seriallink::ReplyReader,
                           public seriallink::ModeReset {
public:
  seriallink::LinkHosts hosts() { return {*this, *this, *this}; }

  void ShowMessagePanel(const QString& msg) override { banners << msg; }
  void hideMessagePanel() override {}
  void showPrompt(const QString&, const QColor&) override {}
  // The line is stored before onReply runs, so it stays recorded even when onReply throws.
  void ProcessAnalyserReply(const QByteArray& line) override {
    replies.push_back(line);
    if (onReply) onReply(line);
  }
  void ResetMeasurementMode() override { ++modeResets; }

  QStringList banners;
  std::vector<QByteArray> replies;
  int modeResets = 0;
  std::function<void(const QByteArray&)> onReply;
};

}  // namespace testing_support
