#include "platform/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <algorithm>

#include "platform/Application.h"
#include "platform/internal/WidgetImpl.h"

namespace {
// The windows shown and not yet closed, in the order they opened.
std::vector<Window*> openWindows;

void Forget(Window* window) {
  openWindows.erase(std::remove(openWindows.begin(), openWindows.end(), window),
                    openWindows.end());
}
}  // namespace

void WindowWidget::closeEvent(QCloseEvent* event) {
  // The window hides itself when the close goes through.
  event->ignore();
  owner_->close(false);
}

Window::Window() : impl_(std::make_unique<Impl>()) {
  if (QCoreApplication::instance() != nullptr) {
    impl_->widget = std::make_unique<WindowWidget>(this);
  }
}

Window::~Window() {
  Forget(this);
  for (Canvas* control : controls_) control->window_ = nullptr;
}

int Window::Width() const { return impl_->width; }
int Window::Height() const { return impl_->height; }

void Window::SetSize(int width, int height) {
  impl_->width = std::max(width, 0);
  impl_->height = std::max(height, 0);
  if (impl_->widget) impl_->widget->setFixedSize(impl_->width, impl_->height);
}

std::string Window::Title() const { return impl_->title; }

void Window::SetTitle(const std::string& title) {
  impl_->title = title;
  if (impl_->widget) impl_->widget->setWindowTitle(QString::fromStdString(title));
}

void Window::Show() {
  if (closed_) return;  // a closed window is not reused
  if (!opened_) {
    opened_ = true;
    openWindows.push_back(this);
    // Copied: an Open handler may add controls.
    const std::vector<Canvas*> controls = controls_;
    for (Canvas* control : controls) control->Event_Open();
    Event_Open();
    if (closed_) return;  // closed from its own Open
  }
  if (impl_->widget) {
    if (impl_->widget->isVisible()) impl_->widget->raise();
    impl_->widget->show();
  }
}

void Window::Close() { close(false); }

bool Window::close(bool appQuitting) {
  if (closed_) return true;
  if (Event_CancelClose(appQuitting)) return false;
  closed_ = true;
  const bool wasOpen = opened_;
  Forget(this);
  if (impl_->widget) impl_->widget->hide();
  Event_Close();
  // The last window closing ends the run when the application asks for it;
  // quitting itself is already on its way out.
  if (wasOpen && !appQuitting && openWindows.empty()) {
    Application* app = Application::Current();
    if (app != nullptr && app->AutoQuit) QCoreApplication::quit();
  }
  return true;
}

void Window::UpdateNow() {
  for (Canvas* control : controls_) {
    CanvasWidget* widget = control->impl().widget;
    if (widget != nullptr && widget->pending) widget->repaint();
  }
}

void Window::AddControl(Canvas* control) {
  if (control == nullptr) return;
  if (std::find(controls_.begin(), controls_.end(), control) != controls_.end()) return;
  controls_.push_back(control);
  // A control made on a window that is already open opens too, from the
  // event loop: this runs inside the Canvas constructor, where the control's
  // own Event_Open cannot be reached yet.
  CanvasWidget* widget = control->impl().widget;
  if (opened_ && !closed_ && widget != nullptr) {
    widget->show();
    QMetaObject::invokeMethod(widget, [control] { control->Event_Open(); }, Qt::QueuedConnection);
  }
}

bool CloseAllWindows(bool appQuitting) {
  const std::vector<Window*> windows = openWindows;
  for (Window* window : windows) {
    // A handler may have closed or destroyed a later window meanwhile.
    if (std::find(openWindows.begin(), openWindows.end(), window) == openWindows.end()) continue;
    if (window->Event_CancelClose(appQuitting)) return false;
  }
  // Asked already: close each without asking again.
  while (!openWindows.empty()) {
    Window* window = openWindows.front();
    Forget(window);
    window->closed_ = true;
    if (window->impl_->widget) window->impl_->widget->hide();
    window->Event_Close();
  }
  return true;
}
