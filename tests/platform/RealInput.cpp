#include "tests/platform/RealInput.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <QWidget>

#include "platform/Control.h"
#include "platform/Window.h"
#include "platform/internal/WidgetImpl.h"

bool MakeActive(Window& window) {
  window.Show();
  QWidget* widget = window.impl().widget.get();
  if (widget == nullptr) return false;
  QApplication::setActiveWindow(widget);
  return QTest::qWaitForWindowActive(widget);
}

void TypeKey(Window& window, char key, bool control) {
  QWidget* top = window.impl().widget.get();
  if (top == nullptr) return;
  QWidget* focus = QApplication::focusWidget();
  QWidget* target = focus != nullptr && top->isAncestorOf(focus) ? focus : top;
  QTest::keyClick(target, key, control ? Qt::ControlModifier : Qt::NoModifier);
}

void ClickAt(Window& window, int x, int y) {
  QWidget* content = window.impl().content;
  if (content == nullptr) return;
  const QPoint point(x, y);
  // Decorations that let presses through are not found here, as the window
  // system passes them over too.
  QWidget* target = content->childAt(point);
  if (target == nullptr) target = content;
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(content, point));
}

void PointerEnters(Control& control) {
  QWidget* widget = control.impl().widget;
  if (widget == nullptr) return;
  const QPointF local(widget->width() / 2.0, widget->height() / 2.0);
  QEnterEvent enter(local, widget->mapTo(widget->window(), local), widget->mapToGlobal(local));
  QApplication::sendEvent(widget, &enter);
}

void PointerLeaves(Control& control) {
  QWidget* widget = control.impl().widget;
  if (widget == nullptr) return;
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(widget, &leave);
}

bool IsShown(const Control& control) {
  const QWidget* widget = control.impl().widget;
  return widget != nullptr && widget->isVisible();
}
