#pragma once
// Internal to platform/: the Qt widgets behind Window and Canvas.
#include <QPointer>
#include <QWidget>
#include <string>

#include "platform/Canvas.h"
#include "platform/Window.h"

class WindowWidget final : public QWidget {
 public:
  explicit WindowWidget(Window* owner) : owner_(owner) {}

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Window* owner_;
};

struct Window::Impl {
  std::unique_ptr<WindowWidget> widget;  // null before the platform starts
  std::string title;
  int width = 0;
  int height = 0;
};

class CanvasWidget final : public QWidget {
 public:
  CanvasWidget(Canvas* owner, QWidget* parent);

  // Set by Refresh, cleared by the paint: what UpdateNow repaints.
  bool pending = false;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Canvas* owner_;
  // The press that MouseDown took: its drags and release are delivered.
  bool tracking_ = false;
};

struct Canvas::Impl {
  // Guarded: a window deletes its child widgets with it, and a control may
  // outlive its window.
  QPointer<CanvasWidget> widget;
};

// Quitting: asks every open window Event_CancelClose(true); when none
// refuses, closes them all and returns true.
bool CloseAllWindows(bool appQuitting);

class QPainter;
// The control's paint: its backdrop, then its Paint event, on the painter.
void PaintCanvas(Canvas& canvas, QPainter& painter);
