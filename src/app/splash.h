#pragma once
// The splash window: on screen from the very start until start-up takes it down, or until
// the user presses Accept.

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class Tsplashform;
}

namespace app {

class Tsplashform : public QDialog {
  Q_OBJECT
public:
  static constexpr auto kTitle = "Velmora Plus v " VELMORA_VERSION;
  static constexpr auto kPicture = ":/pictures/splash.jpg";

  explicit Tsplashform(QWidget* parent = nullptr);
  // With the picture read from picturePath; a missing or unreadable file leaves Image1 empty.
  explicit Tsplashform(const QString& picturePath, QWidget* parent = nullptr);
  ~Tsplashform() override;

  // Accept, and start-up's own take-down: hides the window; when it is hidden already
  // nothing happens.
  void Button1Click();

  Ui::Tsplashform& controls() { return *ui_; }

private:
  std::unique_ptr<Ui::Tsplashform> ui_;
};

}  // namespace app
