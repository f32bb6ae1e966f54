#pragma once
// Help > About: the maker's particulars and the software version, shown modally.

#include <QDialog>

#include <memory>

namespace Ui {
class TAboutBox;
}

namespace app {

class TAboutBox : public QDialog {
  Q_OBJECT
public:
  static constexpr auto kVersionLine = "Software Version " VELMORA_VERSION " October 2022";

  explicit TAboutBox(QWidget* parent = nullptr);
  ~TAboutBox() override;

  // Runs on each showing: the caption follows the application's title as it is then.
  void FormActivate();

  Ui::TAboutBox& controls() { return *ui_; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  std::unique_ptr<Ui::TAboutBox> ui_;
};

}  // namespace app
