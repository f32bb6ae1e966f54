/*
 * Builds the no-response dialog and sends its two buttons to the link. Retry passes the port
 * field's text to retryClick and closes with accept; Use Offline calls useOfflineClick and closes
 * with reject. The port field is filled from the link's current port number on construction and
 * again on each show.
 */
#include "link/comfault.h"

#include "link/SerialLink.h"
#include "platform/EventGuard.h"
#include "platform/SingleLineText.h"
#include "ui_comfault.h"

namespace seriallink {

Tcomfaultform::Tcomfaultform(SerialLink& link, const platform::EventGuard& guard, QWidget* parent)
    : QDialog(parent), link_(link), guard_(guard), ui_(std::make_unique<Ui::Tcomfaultform>()) {
  ui_->setupUi(this);
  platform::keepLineEditsSingleLine(*this);
  // Fixes the dialog at the size that setupUi gave it.
  setFixedSize(size());
  connect(ui_->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(ui_->Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  FormActivate();
}

Tcomfaultform::~Tcomfaultform() = default;

void Tcomfaultform::showEvent(QShowEvent* event) {
  FormActivate();
  QDialog::showEvent(event);
}

void Tcomfaultform::FormActivate() { ui_->Edit1->setText(QString::number(link_.ComPortNumber)); }

void Tcomfaultform::Button1Click() {
  // The dialog closes with OK whatever the retry came to.
  guard_.run([this] { link_.retryClick(ui_->Edit1->text()); });
  accept();
}

void Tcomfaultform::Button3Click() {
  guard_.run([this] { link_.useOfflineClick(); });
  reject();
}

}  // namespace seriallink
