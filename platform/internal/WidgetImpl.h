#pragma once
// Internal to platform/: the Qt widgets behind Window and the controls.
#include <QButtonGroup>
#include <QPointer>
#include <QShowEvent>
#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Control.h"
#include "platform/Window.h"

class QEventLoop;
class QVBoxLayout;

// The top-level widget: the menu bar (document windows) above the content.
class WindowWidget final : public QWidget {
 public:
  explicit WindowWidget(Window* owner);
  // Cleared when the window goes: nothing reaches it from then on.
  Window* owner;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

// The content area, exactly Width x Height; the controls' widgets are its
// children.
class ContentWidget final : public QWidget {
 public:
  ContentWidget(Window* owner, QWidget* parent);
  Window* owner;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

struct Window::Impl {
  enum class State { New, Pending, Opening, Open, Closed };
  State state = State::New;
  std::unique_ptr<WindowWidget> widget;  // null before the platform starts
  ContentWidget* content = nullptr;      // owned by widget
  QVBoxLayout* layout = nullptr;
  QWidget* menuBar = nullptr;              // owned by widget
  QEventLoop* modalLoop = nullptr;
  // The radio groups, one per control array (name).
  std::map<std::string, QPointer<QButtonGroup>> radioGroups;
  bool placed = false;
  bool placeWhenShown = false;  // its first showing is on its way
  std::string title;
  int width = 0;
  int height = 0;
  int frame = Window::FrameDocument;
  int placement = Window::PlacementDefault;
  bool hasBackColor = false;
  Color backColor = RGB(255, 255, 255);
  bool closeButton = true;
  bool minimizeButton = true;
  bool maximizeButton = true;
  bool visible = true;
};

// The base of the platform's own widgets behind a control; owner is cleared
// when the control goes, so late events from Qt reach nothing.
class ControlWidget : public QWidget {
 public:
  ControlWidget(Control* owner, QWidget* parent) : QWidget(parent), owner(owner) {}
  Control* owner;
};

struct Control::Impl {
  // Guarded: a window deletes its child widgets with it, and a control may
  // outlive its window.
  QPointer<QWidget> widget;
};

class CanvasWidget final : public ControlWidget {
 public:
  CanvasWidget(Canvas* owner, QWidget* parent);
  Canvas* canvas() const { return static_cast<Canvas*>(owner); }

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
  // The press that MouseDown took: its drags and release are delivered.
  bool tracking_ = false;
};

// The content widget a control of this window puts its widget in; nullptr
// without a window or before the platform starts.
QWidget* ContentOf(Window* window);

// Quitting: asks every open window Event_CancelClose(true); when none
// refuses, closes them all and returns true.
bool CloseAllWindows(bool appQuitting);
// The window comes to the front of the list of open windows.
void BringWindowToFront(Window* window);
// The top-level widget of the window of ours that the player sees in front:
// the active one, else the frontmost one shown (a window not yet shown, or
// hidden, does not count); except is passed over. nullptr when none is seen.
QWidget* SeenFrontWidget(const QWidget* except = nullptr);
// Moves a top-level widget that is about to be shown so that it is centred
// over that window, or on the main screen when none is seen, and lies
// wholly on the screen's available area.
void PlaceOverSeenFront(QWidget& widget);
// One of Qt's own dialogs, placed so when it is first shown.
template <class Dialog>
class PlacedOverSeenFront final : public Dialog {
 public:
  using Dialog::Dialog;

 protected:
  void showEvent(QShowEvent* event) override {
    Dialog::showEvent(event);
    if (!event->spontaneous()) PlaceOverSeenFront(*this);
  }
};
// The shown document windows build their menu bars again (the
// application's bar changed).
void RefreshMenuBars();
// Run's step after the application's Open: the waiting windows open.
void OpenPendingWindows();

class QPainter;
// The control's paint: its backdrop, then its Paint event, on the painter.
void PaintCanvas(Canvas& canvas, QPainter& painter);

// "System" and the empty name are the platform's Japanese font.
QString FontFamily(const std::string& name);
