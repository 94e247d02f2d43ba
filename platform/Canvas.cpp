/*
 * Ties a self-painting control to a Qt widget. Qt's paint and mouse events arrive at CanvasWidget,
 * which passes them to its Canvas as Event_ calls in control-local coordinates, while Refresh and
 * the cursor setter go the other way, from the Canvas to the widget. What Event_MouseDown returns
 * is kept in tracking_ and decides whether that press's drags and release are delivered.
 */
#include "platform/Canvas.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include "platform/Graphics.h"
#include "platform/MouseCursor.h"
#include "platform/Window.h"
#include "platform/internal/GraphicsTarget.h"
#include "platform/internal/MouseCursorImpl.h"
#include "platform/internal/WidgetImpl.h"

CanvasWidget::CanvasWidget(Canvas* owner, QWidget* parent) : ControlWidget(owner, parent) {
  // Moves without a button are events of their own.
  setMouseTracking(true);
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  (void)event;
  // Cleared before painting, so a Refresh made from within Event_Paint leaves the mark set for
  // another paint.
  pending = false;
  if (owner == nullptr) return;
  QPainter painter(this);
  PaintCanvas(*canvas(), painter);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  // Accepting keeps Qt from passing the press on to the parent widget too; the window gets a
  // declined one only through the call below.
  event->accept();
  if (owner == nullptr || event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  Canvas* target = canvas();
  tracking_ = target->Event_MouseDown(p.x(), p.y());
  // Declined: the press is the window's, as one on its background.
  Window* window = target->ParentWindow();
  if (!tracking_ && owner != nullptr && window != nullptr) {
    // The window counts from its own corner: a press at (5, 7) on a canvas at Left 100, Top 20
    // arrives as (105, 27).
    window->Event_MouseDown(target->Left() + p.x(), target->Top() + p.y());
  }
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (owner == nullptr) return;
  const QPoint p = event->position().toPoint();
  if (event->buttons() == Qt::NoButton) {
    // Moves with a button held never come here: they are drags if the left press was taken, and
    // otherwise are dropped.
    canvas()->Event_MouseMove(p.x(), p.y());
  } else if (tracking_ && (event->buttons() & Qt::LeftButton)) {
    canvas()->Event_MouseDrag(p.x(), p.y());
  }
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (owner == nullptr || event->button() != Qt::LeftButton || !tracking_) return;
  tracking_ = false;
  const QPoint p = event->position().toPoint();
  canvas()->Event_MouseUp(p.x(), p.y());
}

void CanvasWidget::enterEvent(QEnterEvent* event) {
  (void)event;
  if (owner != nullptr) canvas()->Event_MouseEnter();
}

void CanvasWidget::leaveEvent(QEvent* event) {
  (void)event;
  if (owner != nullptr) canvas()->Event_MouseExit();
}

Canvas::Canvas(Window* window) : Control(window) {
  // Qt cannot make a widget before its application object exists; the canvas then has none, and
  // Refresh and SetMouseCursor do without it.
  if (QCoreApplication::instance() != nullptr) {
    auto* widget = new CanvasWidget(this, ContentOf(window));
    widget->setFocusPolicy(Qt::NoFocus);
    impl().widget = widget;
  }
  attach();
}

Canvas::~Canvas() = default;

void Canvas::SetBackdrop(std::shared_ptr<Picture> picture) {
  backdrop_ = std::move(picture);
  Refresh(false);
}

void Canvas::SetMouseCursor(std::shared_ptr<class MouseCursor> cursor) {
  cursor_ = std::move(cursor);
  QWidget* widget = impl().widget;
  if (widget == nullptr) return;
  if (cursor_) {
    widget->setCursor(ToQCursor(*cursor_));
  } else {
    // Without a cursor of its own, the widget shows its parent's again.
    widget->unsetCursor();
  }
}

namespace {
// The pointer in the coordinates of the control's window; a control
// without one counts from its own top-left corner placed at Left, Top.
QPoint PointerInWindow(const Canvas& canvas) {
  if (QWidget* content = ContentOf(canvas.ParentWindow())) {
    return content->mapFromGlobal(QCursor::pos());
  }
  const QWidget* widget = canvas.impl().widget;
  if (widget == nullptr) return QPoint(canvas.Left(), canvas.Top());
  return widget->mapFromGlobal(QCursor::pos()) + QPoint(canvas.Left(), canvas.Top());
}
}  // namespace

int Canvas::MouseX() const { return PointerInWindow(*this).x(); }
int Canvas::MouseY() const { return PointerInWindow(*this).y(); }

void Canvas::Refresh(bool eraseBackground) {
  // Qt composes a child over its parent's background on every paint, so the
  // erase choice makes no difference to what is seen.
  (void)eraseBackground;
  // The cast holds because the constructor stores a CanvasWidget here.
  auto* widget = static_cast<CanvasWidget*>(impl().widget.data());
  if (widget == nullptr) return;
  widget->pending = true;
  // Qt merges updates, so several calls before the next paint event cost one paint.
  widget->update();
}

void PaintCanvas(Canvas& canvas, QPainter& painter) {
  std::unique_ptr<Graphics> g = MakePainterGraphics(painter, canvas.Width(), canvas.Height());
  // The backdrop goes first, so what Event_Paint draws lies over it.
  if (canvas.Backdrop()) g->DrawPicture(canvas.Backdrop(), 0, 0);
  canvas.Event_Paint(*g);
}
