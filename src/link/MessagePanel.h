#pragma once
// The red message banner, as the link, the reply processor and test control use it.

#include <QColor>
#include <QString>

namespace seriallink {

class MessagePanel {
public:
  virtual ~MessagePanel() = default;
  virtual void ShowMessagePanel(const QString& msg) = 0;
  virtual void hideMessagePanel() = 0;
  // An operator prompt in its own colour: it stays until the next prompt.
  virtual void showPrompt(const QString& text, const QColor& colour) = 0;
};

}  // namespace seriallink
