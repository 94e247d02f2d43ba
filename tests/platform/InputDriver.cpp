/*
 * Turns test calls into Qt input by reaching through a Control or Window to the widget behind it.
 * The mouse calls share one helper that builds the event and delivers it; the menu calls look an
 * action up by its text and work on the menu around it. When the widget or action is missing, a
 * call does nothing or reports false. No state is kept between calls, so the caller has to issue
 * press, drag and release in that order.
 */
#include "tests/platform/InputDriver.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include "platform/Control.h"
#include "platform/Window.h"
#include "platform/internal/WidgetImpl.h"

namespace InputDriver {
namespace {

// button is the one that changed and buttons the set held after the event: a press passes left and
// left, a drag none and left, a release left and none. sendEvent runs the handlers before it
// returns, so the event can live on the stack.
void Send(Control& control, QEvent::Type type, int x, int y, Qt::MouseButton button,
          Qt::MouseButtons buttons) {
  QWidget* widget = control.impl().widget;
  if (widget == nullptr) return;
  const QPointF local(x, y);
  QMouseEvent event(type, local, widget->mapToGlobal(local), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// Searches all descendants for an exact match, so a mnemonic & in the text counts, and the first
// of several equal texts wins. Menu titles are found too, since a menu's own action is its child.
QAction* ActionFor(Window& window, const std::string& text) {
  QWidget* top = window.impl().widget.get();
  if (top == nullptr) return nullptr;
  const QString wanted = QString::fromStdString(text);
  for (QAction* action : top->findChildren<QAction*>()) {
    if (action->text() == wanted) return action;
  }
  return nullptr;
}

}  // namespace

void Press(Control& control, int x, int y) {
  Send(control, QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton);
}

void Drag(Control& control, int x, int y) {
  Send(control, QEvent::MouseMove, x, y, Qt::NoButton, Qt::LeftButton);
}

void Release(Control& control, int x, int y) {
  Send(control, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton);
}

void Click(Control& control, int x, int y) {
  Press(control, x, y);
  Release(control, x, y);
}

void Hover(Control& control, int x, int y) {
  // The pointer moves first, so a handler that asks for the cursor position during the event
  // already sees the new place.
  if (QWidget* widget = control.impl().widget) QCursor::setPos(widget->mapToGlobal(QPoint(x, y)));
  Send(control, QEvent::MouseMove, x, y, Qt::NoButton, Qt::NoButton);
}

bool RepaintPending(Control& canvas) {
  // The cast gives null for a missing widget and for one that is not a canvas, so both read as not
  // pending.
  auto* widget = dynamic_cast<CanvasWidget*>(canvas.impl().widget.data());
  return widget != nullptr && widget->pending;
}

bool WaitExposed(Window& window) {
  QWidget* top = window.impl().widget.get();
  return top != nullptr && QTest::qWaitForWindowExposed(top, 1000);
}

void CloseFromTitleBar(Window& window) {
  if (QWidget* top = window.impl().widget.get()) top->close();
}

bool Activate(Window& window) {
  QWidget* top = window.impl().widget.get();
  if (top == nullptr) return false;
  // Through the window system too: a window closed or a menu shut just
  // before may still hold the activation there.
  if (QWindow* handle = top->windowHandle()) handle->requestActivate();
  QApplication::setActiveWindow(top);
  return QTest::qWaitForWindowActive(top, 1000);
}

void TypeShortcut(Window& window, char letter) {
  QWidget* target = window.impl().content;
  if (target == nullptr) return;
  const char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
  // Counts from A: 's' becomes 'S', 18 past 'A', which gives Key_S.
  QTest::keyClick(target, static_cast<Qt::Key>(Qt::Key_A + (upper - 'A')), Qt::ControlModifier);
}

void PeekMenu(Window& window, const std::string& title) {
  QAction* action = ActionFor(window, title);
  if (action == nullptr || action->menu() == nullptr) return;
  // popup() returns at once, where exec() would block until the menu closed.
  action->menu()->popup(QPoint(0, 0));
  action->menu()->hide();
}

// Leaves the menu closed, so states refreshed on opening are current only after a PeekMenu.
ShownItem Shown(Window& window, const std::string& text) {
  ShownItem shown;
  if (QAction* action = ActionFor(window, text)) {
    shown.found = true;
    shown.enabled = action->isEnabled();
    shown.checked = action->isChecked();
  }
  return shown;
}

bool Choose(Window& window, const std::string& text) {
  QAction* action = ActionFor(window, text);
  if (action == nullptr) return false;
  // The menu holding the item opens first, so the items are brought up to
  // date as the player would see them.
  QMenu* menu = nullptr;
  for (QObject* object : action->associatedObjects()) {
    if ((menu = qobject_cast<QMenu*>(object)) != nullptr) break;
  }
  if (menu != nullptr) menu->popup(QPoint(0, 0));
  // Read before trigger(), whose handlers may change it.
  const bool enabled = action->isEnabled();
  if (enabled) action->trigger();
  if (menu != nullptr) menu->hide();
  return enabled;
}

}  // namespace InputDriver
