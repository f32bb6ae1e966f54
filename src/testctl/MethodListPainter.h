#pragma once
// The test-method list draws its item itself: on white, by the item's index (not its text),
// index 0 "EN61000-4-7:1993" in red, 1 "EN61000-4-7:2002" in bold blue, 2
// "EN61000-3-2:2019" in bold green; any other index draws only the white background.

#include <QObject>

class QComboBox;

namespace testctl {

class MethodListPainter : public QObject {
public:
  explicit MethodListPainter(QComboBox* list);
  bool eventFilter(QObject* watched, QEvent* event) override;

  struct Look {
    QString text;
    Qt::GlobalColor colour;
    bool bold;
  };
  // The text and look of an item index; an empty text draws nothing.
  static Look lookOf(int index);

private:
  QComboBox* list_;
};

}  // namespace testctl
