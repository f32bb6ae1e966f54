#pragma once
// The report font dialog: the installed fixed-pitch faces and the report sizes, 6 to 10
// points, with a sample line. Only choices the program keeps are offered, so none is
// silently replaced afterwards (a proportional face or a size of 14 would be).

#include <QDialog>
#include <QFont>

class QLabel;
class QListWidget;

namespace platform {

class FontChoiceDialog : public QDialog {
  Q_OBJECT
public:
  static constexpr int kSmallestPoints = 6;
  static constexpr int kLargestPoints = 10;

  // Starts on `initial`: its face as the fixed-pitch rule takes it, its size held to 6 to 10.
  explicit FontChoiceDialog(const QFont& initial, QWidget* parent = nullptr);

  QFont selectedFont() const;
  QListWidget* families() const { return families_; }
  QListWidget* sizes() const { return sizes_; }

private:
  void showSample();

  QListWidget* families_;
  QListWidget* sizes_;
  QLabel* sample_;
};

}  // namespace platform
