#pragma once
// A framed group of radio buttons chosen by an item index, -1 for none. Changing the index,
// by a click or from the program, runs onClick once when the index really changes; setting
// the index it already has runs nothing.

#include <QGroupBox>
#include <QStringList>

#include <functional>
#include <vector>

class QRadioButton;

namespace platform {

class RadioGroup : public QGroupBox {
  Q_OBJECT
  Q_PROPERTY(QStringList items READ items WRITE setItems)
  Q_PROPERTY(int columns READ columns WRITE setColumns)
  Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)
public:
  explicit RadioGroup(QWidget* parent = nullptr);

  QStringList items() const { return items_; }
  void setItems(const QStringList& items);
  int columns() const { return columns_; }
  void setColumns(int columns);
  int itemIndex() const { return index_; }
  void setItemIndex(int index);

  std::function<void()> onClick;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();
  void place();

  QStringList items_;
  int columns_ = 1;
  int index_ = -1;
  std::vector<QRadioButton*> buttons_;
};

}  // namespace platform
