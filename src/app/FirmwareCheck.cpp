#include "app/FirmwareCheck.h"

#include "ui_FirmwareCheck.h"

namespace app {

TFirmwareForm::TFirmwareForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TFirmwareForm>()) {
  ui_->setupUi(this);
  // The layout's size is the client area of a 374 x 148 window with a dialog frame.
  setFixedSize(size());
}

TFirmwareForm::~TFirmwareForm() = default;

}  // namespace app
