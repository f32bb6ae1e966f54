/*
 * Builds the preview dialog at a fixed size and passes each button except Close to the report
 * session. Each time the dialog is shown, FormActivate copies the session's font, lines and note
 * into the memo and the note label. The dialog keeps no report state of its own, so it shows what
 * the session gives at that moment.
 */
#include "report/preview.h"

#include "report/ReportSession.h"
#include "ui_preview.h"

namespace report {

Tpreviewform::Tpreviewform(ReportSession& session, QWidget* parent)
    : QDialog(parent), session_(session), ui_(std::make_unique<Ui::Tpreviewform>()) {
  ui_->setupUi(this);
  // Fixed at the size the layout gave it, so the user cannot resize the dialog.
  setFixedSize(size());
  connect(ui_->Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->Button2, &QPushButton::clicked, this, [this] { session_.printPreviewed(); });
  connect(ui_->Button3, &QPushButton::clicked, this, [this] { session_.savePreviewedText(); });
  connect(ui_->Button4, &QPushButton::clicked, this, [this] { session_.savePreviewedCsv(); });
  // The memo keeps its font until the preview is next shown.
  connect(ui_->Button5, &QPushButton::clicked, this, [this] {
    if (session_.choosePreviewFont()) update();
  });
}

Tpreviewform::~Tpreviewform() = default;

void Tpreviewform::showEvent(QShowEvent* event) {
  // The memo is filled before the base show event runs, so the dialog appears with its lines
  // already in place.
  FormActivate();
  QDialog::showEvent(event);
}

void Tpreviewform::FormActivate() {
  QFont font = ui_->Memo1->font();
  const QFont chosen = session_.previewFont();
  // Only the family and point size come from the chosen font; the memo keeps its own weight, style
  // and other attributes.
  font.setFamily(chosen.family());
  font.setPointSize(chosen.pointSize());
  ui_->Memo1->setFont(font);
  ui_->Memo1->setPlainText(session_.previewLines().join(QLatin1Char('\n')));
  const QString said = session_.previewNote();
  ui_->CutNote->setText(said);
  // The note label is hidden when the session's note is empty.
  ui_->CutNote->setVisible(!said.isEmpty());
}

}  // namespace report
