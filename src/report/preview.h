#pragma once
// The report preview: the report lines in the report font, with buttons to print, save as
// text or CSV, choose the font, and close. What it shows and what the buttons do is the
// report session's.

#include <QDialog>

#include <memory>

namespace Ui {
class Tpreviewform;
}

namespace report {

class ReportSession;

class Tpreviewform : public QDialog {
  Q_OBJECT
public:
  explicit Tpreviewform(ReportSession& session, QWidget* parent = nullptr);
  ~Tpreviewform() override;

  // Fills the memo; run each time the window is shown.
  void FormActivate();
  Ui::Tpreviewform& controls() { return *ui_; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  ReportSession& session_;
  std::unique_ptr<Ui::Tpreviewform> ui_;
};

}  // namespace report
