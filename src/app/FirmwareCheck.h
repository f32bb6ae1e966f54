#pragma once
// The firmware-check window. It is created at start-up and never shown: a firmware that is
// too old is reported by a message box instead. Its Exit button does nothing.

#include <QDialog>

#include <memory>

namespace Ui {
class TFirmwareForm;
}

namespace app {

class TFirmwareForm : public QDialog {
  Q_OBJECT
public:
  // Give the main window as parent: a dialog centres itself on its parent.
  explicit TFirmwareForm(QWidget* parent = nullptr);
  ~TFirmwareForm() override;

  Ui::TFirmwareForm& controls() { return *ui_; }

private:
  std::unique_ptr<Ui::TFirmwareForm> ui_;
};

}  // namespace app
