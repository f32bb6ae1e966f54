#pragma once
// The grid lines of a CellGrid's view, drawn over the cells once the view has painted them: one
// fill per line across the area being painted. The view's own lines are drawn as lines, which
// costs a span per pixel down each column. The view keeps its grid, so its cells still leave
// room for the lines, but with an invisible pen. A view given a visible pen again (or laid out
// right to left, or in a style that adds lines at its edges) draws its own lines.

#include <QObject>

class QRegion;
class QTableView;

namespace display {

class CellGridLines : public QObject {
public:
  explicit CellGridLines(QTableView* view);

  // True while the lines are drawn here, after the cells: a cell may then reach into the lines
  // right of it and below it, which cover what strayed there.
  static bool drawnOver(const QTableView& view);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void paint(const QRegion& region) const;

  QTableView* view_;
  bool forwarding_ = false;
};

}  // namespace display
