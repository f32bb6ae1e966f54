#pragma once
// The one place that knows which control shows which reading: the reply processor's readings
// view over the window's labels and buttons.

#include "analyser/ReplyHosts.h"

#include <QString>

#include <array>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;
namespace Ui {
class TKR5800form;
}

namespace app {

struct CaptionControls {
  std::array<QWidget*, analyser::kCaptions> shown;  // by caption
  QPushButton* Button1;                             // Abort Test
  QPlainTextEdit* Memo1;                            // supply faults
  QFrame *Panel1, *Panel2;                          // the settings panels
};

// The window's controls that show the captions, and the others the readings view changes.
CaptionControls captionControlsOf(Ui::TKR5800form& ui);

class CaptionBinding final : public analyser::ReadingsView {
public:
  explicit CaptionBinding(CaptionControls controls);

  void setCaption(analyser::Caption control, const QString& text) override;
  void setSupplyFaultLines(const QStringList& lines) override;
  void setCountDownVisible(bool visible) override;
  void setAbortEnabled(bool enabled) override;
  void enableSettingsPanels() override;

  // What a caption shows now.
  QString captionText(analyser::Caption control) const;

private:
  QWidget* captionWidget(analyser::Caption control) const;

  CaptionControls ui_;
};

}  // namespace app
