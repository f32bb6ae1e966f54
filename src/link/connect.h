#pragma once
// The settings dialog: port number, number of the next report, and a hidden free-command
// panel (a right click on the dialog's background shows it) for sending any text to the
// analyser as typed.

#include <QDialog>

#include <cstdint>
#include <memory>

namespace Ui {
class TConnectform;
}
namespace platform {
class EventGuard;
}

namespace seriallink {

class SerialLink;

class TConnectform : public QDialog {
  Q_OBJECT
public:
  TConnectform(SerialLink& link, std::int32_t& reportNumber, const platform::EventGuard& guard,
               QWidget* parent = nullptr);
  ~TConnectform() override;

  void FormActivate();
  void Button1Click();  // Accept
  void Button3Click();  // Transmit
  void FormMouseDown(Qt::MouseButton button);
  Ui::TConnectform& controls() { return *ui_; }

protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  SerialLink& link_;
  std::int32_t& reportNumber_;
  const platform::EventGuard& guard_;
  std::unique_ptr<Ui::TConnectform> ui_;
};

}  // namespace seriallink
