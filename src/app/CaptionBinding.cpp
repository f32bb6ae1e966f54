#include "app/CaptionBinding.h"

#include "app/ReadingLabels.h"
#include "platform/ScreenPacer.h"

#include "ui_KR5800main.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace app {

using analyser::Caption;

CaptionControls captionControlsOf(Ui::TKR5800form& u) {
  return {.Label26 = u.Label26,
          .Label27 = u.Label27,
          .Label79 = u.Label79,
          .Label94 = u.Label94,
          .Label81 = u.Label81,
          .Label58 = u.Label58,
          .Label31 = u.Label31,
          .Label42 = u.Label42,
          .Label83 = u.Label83,
          .Label91 = u.Label91,
          .Label5 = u.Label5,
          .Label17 = u.Label17,
          .Label93 = u.Label93,
          .Label85 = u.Label85,
          .Label80 = u.Label80,
          .Label57 = u.Label57,
          .Label96 = u.Label96,
          .Label97 = u.Label97,
          .Label3 = u.Label3,
          .Label78 = u.Label78,
          .Label2 = u.Label2,
          .Label63 = u.Label63,
          .Firstlabel = u.Firstlabel,
          .secondlabel = u.secondlabel,
          .thirdlabel = u.thirdlabel,
          .firstvalue = u.firstvalue,
          .fourthlabel = u.fourthlabel,
          .secondvalue = u.secondvalue,
          .Label59 = u.Label59,
          .Label43 = u.Label43,
          .Label87 = u.Label87,
          .Button5 = u.Button5,
          .Button13 = u.Button13,
          .Button1 = u.Button1,
          .Memo1 = u.Memo1,
          .Panel1 = u.Panel1,
          .Panel2 = u.Panel2};
}

CaptionBinding::CaptionBinding(CaptionControls controls) : ui_(controls) {
  for (int c = 0; c <= int(Caption::Button13); ++c) settleReadingControl(*CaptionWidget(Caption(c)));
}

QWidget* CaptionBinding::CaptionWidget(Caption control) const {
  auto& u = ui_;
  switch (control) {
    case Caption::Label26: return u.Label26;
    case Caption::Label27: return u.Label27;
    case Caption::Label79: return u.Label79;
    case Caption::Label94: return u.Label94;
    case Caption::Label81: return u.Label81;
    case Caption::Label58: return u.Label58;
    case Caption::Label31: return u.Label31;
    case Caption::Label42: return u.Label42;
    case Caption::Label83: return u.Label83;
    case Caption::Label91: return u.Label91;
    case Caption::Label5: return u.Label5;
    case Caption::Label17: return u.Label17;
    case Caption::Label93: return u.Label93;
    case Caption::Label85: return u.Label85;
    case Caption::Label80: return u.Label80;
    case Caption::Label57: return u.Label57;
    case Caption::Label96: return u.Label96;
    case Caption::Label97: return u.Label97;
    case Caption::Label3: return u.Label3;
    case Caption::Label78: return u.Label78;
    case Caption::Label2: return u.Label2;
    case Caption::Label63: return u.Label63;
    case Caption::Firstlabel: return u.Firstlabel;
    case Caption::secondlabel: return u.secondlabel;
    case Caption::thirdlabel: return u.thirdlabel;
    case Caption::firstvalue: return u.firstvalue;
    case Caption::fourthlabel: return u.fourthlabel;
    case Caption::secondvalue: return u.secondvalue;
    case Caption::Label59: return u.Label59;
    case Caption::Label43: return u.Label43;
    case Caption::Label87: return u.Label87;
    case Caption::Button5: return u.Button5;
    case Caption::Button13: return u.Button13;
  }
  return nullptr;
}

void CaptionBinding::SetCaption(Caption control, const QString& text) {
  QWidget* w = CaptionWidget(control);
  // Every frame sets every caption: only a change costs a paint.
  if (auto* l = qobject_cast<QLabel*>(w)) {
    if (l->text() == text) return;
    l->setText(text);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    if (b->text() == text) return;
    b->setText(text);
  }
  // The range caption is repainted at once.
  if (control == Caption::Label26) platform::repaintAtOnce(*w);
}

QString CaptionBinding::CaptionText(Caption control) const {
  QWidget* w = CaptionWidget(control);
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  return {};
}

void CaptionBinding::SetSupplyFaultLines(const QStringList& lines) {
  // Setting the same text again would reset the memo's scroll position and repaint it. Most
  // frames report no fault: an empty memo then needs no text built to know it.
  const QTextDocument& shown = *ui_.Memo1->document();
  if (lines.isEmpty() && shown.isEmpty()) return;
  const QString text = lines.join(QLatin1Char('\n'));
  if (shown.toPlainText() != text) ui_.Memo1->setPlainText(text);
}

void CaptionBinding::SetCountDownVisible(bool visible) { ui_.Label43->setVisible(visible); }

void CaptionBinding::SetAbortEnabled(bool enabled) { ui_.Button1->setEnabled(enabled); }

void CaptionBinding::EnableSettingsPanels() {
  ui_.Panel1->setEnabled(true);
  ui_.Panel2->setEnabled(true);
}

}  // namespace app
