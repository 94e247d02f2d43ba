/*
 * Acts on windows and controls by reaching through impl() to their Qt widgets and sending those
 * widgets events or calling them directly. No state is kept here: the widget is looked up anew on
 * each call, and when it is null nothing is sent and a function with a result reports false or not
 * found. Pointer input by coordinates goes through WidgetAt, and menu work through ActionFor.
 * Shortcuts depend on the active window, so MakeActive belongs before TypeKey.
 */
#include "tests/platform/RealInput.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/Control.h"
#include "platform/Window.h"
#include "platform/internal/WidgetImpl.h"

bool MakeActive(Window& window) {
  // Shown first, because a widget has no window handle until its native window exists.
  window.Show();
  QWidget* widget = window.impl().widget.get();
  if (widget == nullptr) return false;
  // Through the window system too: a window closed or a menu shut just
  // before may still hold the activation there.
  if (QWindow* handle = widget->windowHandle()) handle->requestActivate();
  QApplication::setActiveWindow(widget);
  return QTest::qWaitForWindowActive(widget);
}

void TypeKey(Window& window, char key, bool control) {
  QWidget* top = window.impl().widget.get();
  if (top == nullptr) return;
  QWidget* focus = QApplication::focusWidget();
  // Focus in another window, or none at all, falls back to the top widget, so the key never goes
  // to a different window.
  QWidget* target = focus != nullptr && top->isAncestorOf(focus) ? focus : top;
  QTest::keyClick(target, key, control ? Qt::ControlModifier : Qt::NoModifier);
}

namespace {
// What lies at (x, y) of the window's content area, a control that takes
// presses or else the content itself, and the point in its coordinates.
// Decorations that let presses through are not found here, as the window
// system passes them over too.
QWidget* WidgetAt(Window& window, int x, int y, QPoint& local) {
  QWidget* content = window.impl().content;
  if (content == nullptr) return nullptr;
  const QPoint point(x, y);
  QWidget* target = content->childAt(point);
  // childAt() gives null over bare background. For a child at (30, 20), the point (35, 28) becomes
  // (5, 8) in local.
  if (target == nullptr) target = content;
  local = target->mapFrom(content, point);
  return target;
}
}  // namespace

void ClickAt(Window& window, int x, int y) {
  QPoint local;
  if (QWidget* target = WidgetAt(window, x, y, local)) {
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local);
  }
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

void MovePointerTo(Window& window, int x, int y) {
  QPoint local;
  QWidget* target = WidgetAt(window, x, y, local);
  if (target == nullptr) return;
  QCursor::setPos(target->mapToGlobal(local));
  // Moving the cursor need not bring the widget an event, so one is sent by hand, after the cursor
  // is in place for handlers that read it.
  QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
}

bool WaitExposed(Window& window) {
  QWidget* widget = window.impl().widget.get();
  return widget != nullptr && QTest::qWaitForWindowExposed(widget);
}

bool RepaintPending(const Control& canvas) {
  // The cast gives null for a missing widget and for one that is no canvas, so both answer false.
  const auto* widget = dynamic_cast<const CanvasWidget*>(canvas.impl().widget.data());
  return widget != nullptr && widget->pending;
}

void CloseFromTitleBar(Window& window) {
  if (QWidget* widget = window.impl().widget.get()) widget->close();
}

namespace {
QAction* ActionFor(Window& window, const std::string& text) {
  QWidget* top = window.impl().widget.get();
  if (top == nullptr) return nullptr;
  const QString wanted = QString::fromStdString(text);
  // The search goes down through submenus and compares the whole text, including any & mnemonic;
  // of several equal texts the first found wins.
  for (QAction* action : top->findChildren<QAction*>()) {
    if (action->text() == wanted) return action;
  }
  return nullptr;
}
}  // namespace

void PeekMenu(Window& window, const std::string& title) {
  QAction* action = ActionFor(window, title);
  if (action == nullptr || action->menu() == nullptr) return;
  action->menu()->popup(QPoint(0, 0));
  action->menu()->hide();
}

// Reads the action without opening its menu, so state that is refreshed on opening is current only
// after PeekMenu.
ShownMenuItem MenuItemShown(Window& window, const std::string& text) {
  ShownMenuItem shown;
  if (QAction* action = ActionFor(window, text)) {
    shown.found = true;
    shown.enabled = action->isEnabled();
    shown.checked = action->isChecked();
  }
  return shown;
}

bool ChooseFromMenu(Window& window, const std::string& text) {
  QAction* action = ActionFor(window, text);
  if (action == nullptr) return false;
  QMenu* menu = nullptr;
  for (QObject* object : action->associatedObjects()) {
    // An action may also sit in widgets that are not menus; if no menu holds it, it is triggered
    // without opening one.
    if ((menu = qobject_cast<QMenu*>(object)) != nullptr) break;
  }
  // Opening the menu brings its items up to date.
  if (menu != nullptr) menu->popup(QPoint(0, 0));
  // Read while the menu is open, after its update. The menu is hidden before trigger(), which runs
  // the handlers before returning, so a dialog they open does not meet an open menu.
  const bool enabled = action->isEnabled();
  if (menu != nullptr) menu->hide();
  if (enabled) action->trigger();
  return enabled;
}
