#include "report/preview.h"

#include "ui_preview.h"

namespace report {

Tpreviewform::Tpreviewform(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::Tpreviewform>()) {
  ui_->setupUi(this);
  setFixedSize(size());
  const auto call = [](const std::function<void()>& f) {
    if (f) f();
  };
  connect(ui_->Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->Button2, &QPushButton::clicked, this, [this, call] { call(onPrint); });
  connect(ui_->Button3, &QPushButton::clicked, this, [this, call] { call(onSaveText); });
  connect(ui_->Button4, &QPushButton::clicked, this, [this, call] { call(onSaveCsv); });
  connect(ui_->Button5, &QPushButton::clicked, this, [this, call] { call(onFont); });
}

Tpreviewform::~Tpreviewform() = default;

void Tpreviewform::showEvent(QShowEvent* event) {
  FormActivate();
  QDialog::showEvent(event);
}

void Tpreviewform::FormActivate() {
  if (reportFont) {
    QFont font = ui_->Memo1->font();
    const QFont chosen = reportFont();
    font.setFamily(chosen.family());
    font.setPointSize(chosen.pointSize());
    ui_->Memo1->setFont(font);
  }
  ui_->Memo1->setPlainText(reportLines ? reportLines().join(QLatin1Char('\n')) : QString());
  const QString said = note ? note() : QString();
  ui_->CutNote->setText(said);
  ui_->CutNote->setVisible(!said.isEmpty());
}

}  // namespace report
