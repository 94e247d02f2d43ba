#include "platform/Canvas.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/Graphics.h"
#include "platform/internal/GraphicsTarget.h"
#include "platform/MouseCursor.h"
#include "platform/internal/MouseCursorImpl.h"
#include "platform/internal/WidgetImpl.h"
#include "platform/Window.h"

CanvasWidget::CanvasWidget(Canvas* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
  // Moves without a button are events of their own.
  setMouseTracking(true);
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  (void)event;
  pending = false;
  QPainter painter(this);
  PaintCanvas(*owner_, painter);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  tracking_ = owner_->Event_MouseDown(p.x(), p.y());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  const QPoint p = event->position().toPoint();
  if (event->buttons() == Qt::NoButton) {
    owner_->Event_MouseMove(p.x(), p.y());
  } else if (tracking_ && (event->buttons() & Qt::LeftButton)) {
    owner_->Event_MouseDrag(p.x(), p.y());
  }
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || !tracking_) return;
  tracking_ = false;
  const QPoint p = event->position().toPoint();
  owner_->Event_MouseUp(p.x(), p.y());
}

void CanvasWidget::enterEvent(QEnterEvent* event) {
  (void)event;
  owner_->Event_MouseEnter();
}

void CanvasWidget::leaveEvent(QEvent* event) {
  (void)event;
  owner_->Event_MouseExit();
}

Canvas::Canvas(Window* window) : window_(window), impl_(std::make_unique<Impl>()) {
  if (QCoreApplication::instance() != nullptr) {
    QWidget* parent = window != nullptr ? window->impl().widget.get() : nullptr;
    impl_->widget = new CanvasWidget(this, parent);
  }
  if (window != nullptr) window->AddControl(this);
}

Canvas::~Canvas() {
  if (window_ != nullptr) {
    auto& controls = window_->controls_;
    controls.erase(std::remove(controls.begin(), controls.end(), this), controls.end());
  }
  delete impl_->widget.data();
}

void Canvas::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  if (impl_->widget) impl_->widget->setGeometry(left_, top_, width_, height_);
}

void Canvas::SetBackdrop(std::shared_ptr<Picture> picture) {
  backdrop_ = std::move(picture);
  Refresh(false);
}

void Canvas::SetMouseCursor(std::shared_ptr<class MouseCursor> cursor) {
  cursor_ = std::move(cursor);
  if (!impl_->widget) return;
  if (cursor_) {
    impl_->widget->setCursor(ToQCursor(*cursor_));
  } else {
    impl_->widget->unsetCursor();
  }
}

namespace {
// The pointer in the coordinates of the control's window; a control
// without one counts from its own top-left corner placed at Left, Top.
QPoint PointerInWindow(const Canvas& canvas, const CanvasWidget* widget) {
  Window* window = canvas.ParentWindow();
  if (window != nullptr && window->impl().widget) {
    return window->impl().widget->mapFromGlobal(QCursor::pos());
  }
  if (widget == nullptr) return QPoint(canvas.Left(), canvas.Top());
  return widget->mapFromGlobal(QCursor::pos()) + QPoint(canvas.Left(), canvas.Top());
}
}  // namespace

int Canvas::MouseX() const { return PointerInWindow(*this, impl_->widget).x(); }
int Canvas::MouseY() const { return PointerInWindow(*this, impl_->widget).y(); }

void Canvas::Refresh(bool eraseBackground) {
  // Qt composes a child over its parent's background on every paint, so the
  // erase choice makes no difference to what is seen.
  (void)eraseBackground;
  if (!impl_->widget) return;
  impl_->widget->pending = true;
  impl_->widget->update();
}

void PaintCanvas(Canvas& canvas, QPainter& painter) {
  std::unique_ptr<Graphics> g = MakePainterGraphics(painter, canvas.Width(), canvas.Height());
  if (canvas.Backdrop()) g->DrawPicture(canvas.Backdrop(), 0, 0);
  canvas.Event_Paint(*g);
}
