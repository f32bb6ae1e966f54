#pragma once
// The one place that knows which control shows which reading: the reply processor's readings
// view over the window's labels and buttons.

#include "analyser/ReplyHosts.h"

#include <QString>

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
  QLabel *Label26, *Label27, *Label79, *Label94, *Label81, *Label58, *Label31;
  QLabel *Label42, *Label83, *Label91, *Label5, *Label17, *Label93, *Label85, *Label80, *Label57, *Label96;
  QLabel *Label97, *Label3, *Label78, *Label2, *Label63;
  QLabel *Firstlabel, *secondlabel, *thirdlabel, *firstvalue, *fourthlabel, *secondvalue;
  QLabel *Label59, *Label43, *Label87;
  QPushButton* Button5;     // Start Timed Test
  QPushButton* Button13;    // Hold / Release
  QPushButton* Button1;     // Abort Test
  QPlainTextEdit* Memo1;    // supply faults
  QFrame *Panel1, *Panel2;  // the settings panels
};

// The window's controls by their names.
CaptionControls captionControlsOf(Ui::TKR5800form& ui);

class CaptionBinding final : public analyser::ReadingsView {
public:
  explicit CaptionBinding(CaptionControls controls);

  void SetCaption(analyser::Caption control, const QString& text) override;
  void SetSupplyFaultLines(const QStringList& lines) override;
  void SetCountDownVisible(bool visible) override;
  void SetAbortEnabled(bool enabled) override;
  void EnableSettingsPanels() override;

  // What a caption shows now.
  QString CaptionText(analyser::Caption control) const;

private:
  QWidget* CaptionWidget(analyser::Caption control) const;

  CaptionControls ui_;
};

}  // namespace app
