#include "app/ReadingLabels.h"

#include <QLabel>
#include <QPalette>

namespace app {

namespace {

// The widget whose background shows through a transparent widget: its nearest ancestor that
// fills its own, or the window.
const QWidget* backdropOf(const QWidget& w) {
  const QWidget* p = w.parentWidget();
  while (p && !p->isWindow() && !p->autoFillBackground()) p = p->parentWidget();
  return p;
}

// Filling the label's rectangle with its palette's window colour paints what shows there now:
// the backdrop is that one plain colour, and no frame or sibling reaches into the rectangle.
bool fillingLooksTheSame(const QLabel& label) {
  const QWidget* parent = label.parentWidget();
  const QWidget* backdrop = backdropOf(label);
  if (!parent || !backdrop) return false;
  const QBrush& own = label.palette().window();
  if (own.style() != Qt::SolidPattern || own != backdrop->palette().window()) return false;
  // Between the label and its backdrop every palette follows the backdrop's, so a later
  // change of colour there (the supply panel's red) reaches the label as well.
  for (const QWidget* w = &label; w != backdrop; w = w->parentWidget())
    if (w->testAttribute(Qt::WA_SetPalette) || w->palette().window() != own) return false;
  const QRect place = label.geometry();
  if (auto* frame = qobject_cast<const QFrame*>(parent); frame && !frame->contentsRect().contains(place)) return false;
  for (const QObject* o : parent->children()) {
    const auto* sibling = qobject_cast<const QWidget*>(o);
    if (sibling && sibling != &label && !sibling->isWindow() && sibling->geometry().intersects(place)) return false;
  }
  return true;
}

}  // namespace

void settleReadingControl(QWidget& control) {
  control.setFixedSize(control.size());
  control.ensurePolished();  // a style sheet settles the palette
  auto* label = qobject_cast<QLabel*>(&control);
  if (!label) return;
  // A reading is shown as the analyser sent it, never read as markup; nor is every new text
  // searched for markup first.
  label->setTextFormat(Qt::PlainText);
  if (fillingLooksTheSame(*label)) label->setAutoFillBackground(true);
}

}  // namespace app
