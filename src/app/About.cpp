#include "app/About.h"

#include "app/Resources.h"

#include "ui_About.h"

#include <QApplication>

// The about box's pictures come from the core library's resources; see splash.cpp.

namespace app {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TAboutBox>()) {
  app::registerResources();  // before setupUi, which loads the pictures
  ui_->setupUi(this);
  setFixedSize(size());
  connect(ui_->OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::FormActivate() {
  setWindowTitle(QStringLiteral("About ") + QApplication::applicationDisplayName());
  ui_->Version->setText(QString::fromLatin1(kVersionLine));
}

void TAboutBox::showEvent(QShowEvent* event) {
  FormActivate();
  QDialog::showEvent(event);
}

}  // namespace app
