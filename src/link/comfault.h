#pragma once
// The no-response dialog: shown when the analyser has not answered, by the link watchdog
// and by Settings > Re-Connect. Retry reopens the port with the number in its field;
// Use Offline stops the checks until the analyser answers by itself.

#include <QDialog>

#include <memory>

namespace Ui {
class Tcomfaultform;
}
namespace platform {
class EventGuard;
}

namespace seriallink {

class SerialLink;

class Tcomfaultform : public QDialog {
  Q_OBJECT
public:
  Tcomfaultform(SerialLink& link, const platform::EventGuard& guard, QWidget* parent = nullptr);
  ~Tcomfaultform() override;

  void FormActivate();
  void Button1Click();  // Retry
  void Button3Click();  // Use Offline
  Ui::Tcomfaultform& controls() { return *ui_; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  SerialLink& link_;
  const platform::EventGuard& guard_;
  std::unique_ptr<Ui::Tcomfaultform> ui_;
};

}  // namespace seriallink
