#pragma once
// The report preview: the report lines in the report font, with buttons to print, save as
// text or CSV, choose the font, and close. The buttons call back into the main window.

#include <QDialog>
#include <QFont>

#include <functional>
#include <memory>

namespace Ui {
class Tpreviewform;
}

namespace report {

class Tpreviewform : public QDialog {
  Q_OBJECT
public:
  explicit Tpreviewform(QWidget* parent = nullptr);
  ~Tpreviewform() override;

  // Fills the memo; run each time the window is shown.
  void FormActivate();
  Ui::Tpreviewform& Controls() { return *ui_; }

  std::function<QStringList()> reportLines;  // the lines to show
  std::function<QString()> note;             // what the lines leave out; empty: nothing
  std::function<QFont()> reportFont;
  std::function<void()> onPrint, onSaveText, onSaveCsv, onFont;

protected:
  void showEvent(QShowEvent* event) override;

private:
  std::unique_ptr<Ui::Tpreviewform> ui_;
};

}  // namespace report
