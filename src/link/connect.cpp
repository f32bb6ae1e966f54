/*
 * A settings dialog that shows the link's port number and the next report number, and reads them
 * back when Button1 is pressed. Button1 opens that port and stores the number minus one into the
 * caller's report counter, then closes the dialog with OK. Button3 sends Edit6's text through the
 * link, and a right click reveals the panel that holds Edit6. Handlers run through the event
 * guard, so their errors end in the error box. FormActivate refills both fields at each show.
 */
#include "link/connect.h"

#include "link/SerialLink.h"
#include "platform/EventGuard.h"
#include "platform/Numbers.h"
#include "platform/SingleLineText.h"
#include "ui_connect.h"

#include <QMouseEvent>

namespace seriallink {

TConnectform::TConnectform(SerialLink& link, std::int32_t& reportNumber, const platform::EventGuard& guard,
                           QWidget* parent)
    : QDialog(parent),
      link_(link),
      reportNumber_(reportNumber),
      guard_(guard),
      ui_(std::make_unique<Ui::TConnectform>()) {
  ui_->setupUi(this);
  platform::keepLineEditsSingleLine(*this);
  // Locks the dialog at the size the loaded layout gave it.
  setFixedSize(size());
  connect(ui_->Button1, &QPushButton::clicked, this, [this] {
    guard_.run([this] { Button1Click(); });
    // Runs after the guard returns, whether Button1Click finished or threw.
    accept();  // closes with OK also when a number did not convert
  });
  connect(ui_->Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->Button3, &QPushButton::clicked, this, [this] { guard_.run([this] { Button3Click(); }); });
  FormActivate();
}

TConnectform::~TConnectform() = default;

void TConnectform::showEvent(QShowEvent* event) {
  FormActivate();
  QDialog::showEvent(event);
}

void TConnectform::FormActivate() {
  ui_->Panel11->hide();
  ui_->LabeledEdit1->setText(QString::number(link_.ComPortNumber));
  // The next report carries the last number plus one; wrapping keeps the limits defined.
  ui_->LabeledEdit2->setText(QString::number(std::int32_t(std::uint32_t(reportNumber_) + 1u)));
}

void TConnectform::Button1Click() {
  const std::int32_t port = platform::strictWholeNumber(ui_->LabeledEdit1->text());
  // Only the low byte reaches the port, so 257 opens port 1.
  link_.OpenComPort(std::uint8_t(port & 0xFF));
  // This is read after the port is opened, so a bad number here leaves the port open but the
  // counter unchanged.
  const std::int32_t next = platform::strictWholeNumber(ui_->LabeledEdit2->text());
  // Stores one less than typed, which FormActivate adds back: typing 5 stores 4. The unsigned step
  // wraps the lowest int32 to the highest rather than overflowing.
  reportNumber_ = std::int32_t(std::uint32_t(next) - 1u);
}

void TConnectform::Button3Click() { link_.SendCommand(ui_->Edit6->text().toLatin1()); }

void TConnectform::FormMouseDown(Qt::MouseButton button) {
  if (button == Qt::RightButton) ui_->Panel11->show();
}

void TConnectform::mousePressEvent(QMouseEvent* event) {
  FormMouseDown(event->button());
  QDialog::mousePressEvent(event);
}

}  // namespace seriallink
