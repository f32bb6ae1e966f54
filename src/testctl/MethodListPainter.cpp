/*
 * Replaces the test-method list's own painting. The event filter draws the combo box frame with no
 * item text, fills the edit field with white, and writes the current index's text from lookOf in
 * that entry's colour and weight.
 */
#include "testctl/MethodListPainter.h"

#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace testctl {

// Making the list the parent deletes the painter together with the list.
MethodListPainter::MethodListPainter(QComboBox* list) : QObject(list), list_(list) { list->installEventFilter(this); }

MethodListPainter::Look MethodListPainter::lookOf(int index) {
  switch (index) {
    case 0: return {QStringLiteral("EN61000-4-7:1993"), Qt::red, false};
    case 1: return {QStringLiteral("EN61000-4-7:2002"), Qt::blue, true};
    case 2: return {QStringLiteral("EN61000-3-2:2019"), Qt::darkGreen, true};
    default: return {QString(), Qt::black, false};
  }
}

bool MethodListPainter::eventFilter(QObject* watched, QEvent* event) {
  // Events for other objects, and non-paint events, pass on untouched.
  if (watched != list_ || event->type() != QEvent::Paint) return false;
  QStylePainter painter(list_);
  QStyleOptionComboBox option;
  option.initFrom(list_);
  // With the text cleared and editing off, the style draws no item text under the custom text.
  option.editable = false;
  option.currentText.clear();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field = list_->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list_);
  painter.fillRect(field, Qt::white);
  const Look look = lookOf(list_->currentIndex());
  if (!look.text.isEmpty()) {
    QFont font = list_->font();
    font.setBold(look.bold);
    painter.setFont(font);
    painter.setPen(QColor(look.colour));
    painter.drawText(field, Qt::AlignLeft | Qt::AlignTop, look.text);
  }
  // Returning true stops the list's own paint from drawing over this one.
  return true;
}

}  // namespace testctl
