#include "platform/Window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/Controls.h"
#include "platform/FolderItem.h"
#include "platform/internal/ApplicationImpl.h"
#include "platform/internal/FontWarmUp.h"
#include "platform/internal/MenuImpl.h"
#include "platform/internal/WidgetImpl.h"

using State = Window::Impl::State;

namespace {
// These lists are never destroyed, so no window (and no widget) is torn down
// while the process ends.
// The open windows, front to back.
std::vector<Window*>& openWindows = *new std::vector<Window*>;
// Windows whose opening waits for Application::Run, in the order opened.
std::vector<Window*>& pendingWindows = *new std::vector<Window*>;
// The windows NewWindow made, held while they are open.
std::vector<std::shared_ptr<Window>>& heldWindows = *new std::vector<std::shared_ptr<Window>>;
// The windows in their modal loops, the innermost last.
std::vector<Window*>& modalWindows = *new std::vector<Window*>;

void Forget(std::vector<Window*>& list, Window* window) {
  list.erase(std::remove(list.begin(), list.end(), window), list.end());
}

// A closed window's last hold, deleted later.
class Release final : public QObject {
 public:
  explicit Release(std::shared_ptr<Window> window) : window_(std::move(window)) {}

 private:
  std::shared_ptr<Window> window_;
};

// Lets go of the platform's hold once control is back in the event loop that
// ran the close: the close may be running inside one of the window's own
// handlers, which may then wait in a loop of its own (a message box, a file
// dialog, a modal window) before it returns. A deferred delete waits for that
// handler; a queued call would run inside its loop.
void ReleaseLater(Window* window) {
  auto it = std::find_if(heldWindows.begin(), heldWindows.end(),
                         [window](const std::shared_ptr<Window>& held) { return held.get() == window; });
  if (it == heldWindows.end()) return;
  std::shared_ptr<Window> held = std::move(*it);
  heldWindows.erase(it);
  if (qApp == nullptr) return;
  (new Release(std::move(held)))->deleteLater();
}

// The text a key press stands for (see Window::Event_KeyDown); false for a
// modifier key on its own.
bool KeyText(const QKeyEvent& event, std::string& key) {
  // One character each; assigned by count, which GCC's -O3 does not mistake
  // for an overlapping copy as it does a literal's.
  char special = 0;
  switch (event.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
      return false;
    case Qt::Key_Return:
    case Qt::Key_Enter: special = '\r'; break;
    case Qt::Key_Tab: special = '\t'; break;
    case Qt::Key_Backspace: special = '\b'; break;
    case Qt::Key_Escape: special = '\x1b'; break;
    case Qt::Key_Delete: special = '\x7f'; break;
    case Qt::Key_Left: special = '\x1c'; break;
    case Qt::Key_Right: special = '\x1d'; break;
    case Qt::Key_Up: special = '\x1e'; break;
    case Qt::Key_Down: special = '\x1f'; break;
    default: key = event.text().toStdString(); return true;
  }
  key.assign(1, special);
  return true;
}
}  // namespace

WindowWidget::WindowWidget(Window* owner) : owner(owner) {}

bool WindowWidget::event(QEvent* event) {
  if (owner != nullptr && event->type() == QEvent::WindowActivate) BringWindowToFront(owner);
  // A key press that no control claimed for itself is about to be matched
  // against the menus' shortcuts (Ctrl and a key): the items must be current
  // first, so a shortcut works exactly while its item is enabled.
  if (owner != nullptr && event->type() == QEvent::ShortcutOverride &&
      owner->impl().menuBar != nullptr) {
    const auto* key = static_cast<QKeyEvent*>(event);
    std::string text;
    if (KeyText(*key, text) &&
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      BringWindowToFront(owner);
      UpdateMenus();
    }
  }
  return QWidget::event(event);
}

void WindowWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (owner == nullptr || event->spontaneous() || !owner->impl().placeWhenShown) return;
  owner->impl().placeWhenShown = false;
  owner->place();
}

void WindowWidget::dragEnterEvent(QDragEnterEvent* event) {
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) {
      event->acceptProposedAction();
      return;
    }
  }
}

void WindowWidget::dropEvent(QDropEvent* event) {
  event->acceptProposedAction();
  std::vector<std::shared_ptr<FolderItem>> items;
  for (const QUrl& url : event->mimeData()->urls()) {
    // The path's percent-encoded bytes, not its decoded text: file names
    // are bytes, and one that is not UTF-8 would not survive the decoding.
    if (url.isLocalFile()) {
      items.push_back(FolderItem::FromPath(
          QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString()));
    }
  }
  // From the event loop: the drop ends first, so a message box that the
  // application shows does not hold up the drag's source.
  QMetaObject::invokeMethod(
      qApp, [items] { for (const auto& item : items) DeliverDocument(item); }, Qt::QueuedConnection);
}

void WindowWidget::closeEvent(QCloseEvent* event) {
  // The window hides itself when the close goes through.
  event->ignore();
  if (owner != nullptr) owner->close(false);
}

namespace {
// Return and Enter press the window's default button, Escape its cancel
// button, when it is enabled and seen; true when one was pressed.
bool PressRoleButton(Window& window, const QKeyEvent& event) {
  if (event.modifiers() & ~Qt::KeypadModifier) return false;
  const bool escape = event.key() == Qt::Key_Escape;
  if (!escape && event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) return false;
  for (Control* control : window.Controls()) {
    auto* button = dynamic_cast<PushButton*>(control);
    if (button == nullptr || !(escape ? button->Cancel() : button->Default())) continue;
    QWidget* widget = button->impl().widget;
    if (!button->Enabled() || widget == nullptr || !widget->isVisible()) continue;
    button->Push();
    return true;
  }
  return false;
}
}  // namespace

void WindowWidget::keyPressEvent(QKeyEvent* event) {
  std::string key;
  if (owner == nullptr || !KeyText(*event, key)) {
    event->ignore();
    return;
  }
  if (PressRoleButton(*owner, *event)) return;
  event->setAccepted(owner->Event_KeyDown(key));
}

ContentWidget::ContentWidget(Window* owner, QWidget* parent) : QWidget(parent), owner(owner) {}

void ContentWidget::paintEvent(QPaintEvent* event) {
  (void)event;
  if (owner == nullptr || !owner->HasBackColor()) return;
  const Color c = owner->BackColor();
  QPainter(this).fillRect(rect(), QColor(c.Red, c.Green, c.Blue));
}

void ContentWidget::mousePressEvent(QMouseEvent* event) {
  event->accept();
  const QPoint p = event->position().toPoint();
  // A press that a control passed on is not one on the background.
  if (owner == nullptr || event->button() != Qt::LeftButton || childAt(p) != nullptr) return;
  owner->Event_MouseDown(p.x(), p.y());
}

void BringWindowToFront(Window* window) {
  auto it = std::find(openWindows.begin(), openWindows.end(), window);
  if (it != openWindows.end()) std::rotate(openWindows.begin(), it, it + 1);
}

QWidget* ContentOf(Window* window) {
  return window != nullptr ? window->impl().content : nullptr;
}

Window::Window() : impl_(std::make_unique<Impl>()) {
  if (QCoreApplication::instance() == nullptr) return;
  impl_->widget = std::make_unique<WindowWidget>(this);
  impl_->content = new ContentWidget(this, impl_->widget.get());
  impl_->layout = new QVBoxLayout(impl_->widget.get());
  impl_->layout->setContentsMargins(0, 0, 0, 0);
  impl_->layout->setSpacing(0);
  // The window takes the size of its content (and menu bar), no other.
  impl_->layout->setSizeConstraint(QLayout::SetFixedSize);
  impl_->layout->addWidget(impl_->content);
  impl_->content->setFixedSize(0, 0);
  applyFlags();
}

Window::~Window() {
  Forget(openWindows, this);
  Forget(pendingWindows, this);
  Forget(modalWindows, this);
  for (Control* control : controls_) control->detachFromWindow();
  if (impl_->modalLoop != nullptr) impl_->modalLoop->quit();
  if (impl_->widget) {
    impl_->widget->owner = nullptr;
    impl_->content->owner = nullptr;
  }
}

int Window::Width() const { return impl_->width; }
int Window::Height() const { return impl_->height; }

void Window::SetSize(int width, int height) {
  impl_->width = std::max(width, 0);
  impl_->height = std::max(height, 0);
  if (impl_->content != nullptr) impl_->content->setFixedSize(impl_->width, impl_->height);
}

std::string Window::Title() const { return impl_->title; }

void Window::SetTitle(const std::string& title) {
  impl_->title = title;
  if (impl_->widget) impl_->widget->setWindowTitle(QString::fromStdString(title));
}

int Window::Frame() const { return impl_->frame; }

void Window::SetFrame(int frame) {
  impl_->frame = frame == FrameModalDialog ? FrameModalDialog : FrameDocument;
  applyFlags();
}

int Window::Placement() const { return impl_->placement; }
void Window::SetPlacement(int placement) { impl_->placement = placement; }

bool Window::HasBackColor() const { return impl_->hasBackColor; }

void Window::SetHasBackColor(bool has) {
  impl_->hasBackColor = has;
  if (impl_->content != nullptr) impl_->content->update();
}

Color Window::BackColor() const { return impl_->backColor; }

void Window::SetBackColor(Color color) {
  impl_->backColor = color;
  if (impl_->content != nullptr) impl_->content->update();
}

bool Window::CloseButton() const { return impl_->closeButton; }
void Window::SetCloseButton(bool on) {
  impl_->closeButton = on;
  applyFlags();
}
bool Window::MinimizeButton() const { return impl_->minimizeButton; }
void Window::SetMinimizeButton(bool on) {
  impl_->minimizeButton = on;
  applyFlags();
}
bool Window::MaximizeButton() const { return impl_->maximizeButton; }
void Window::SetMaximizeButton(bool on) {
  impl_->maximizeButton = on;
  applyFlags();
}

void Window::applyFlags() {
  WindowWidget* widget = impl_->widget.get();
  if (widget == nullptr) return;
  Qt::WindowFlags flags = impl_->frame == FrameModalDialog ? Qt::Dialog : Qt::Window;
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (impl_->closeButton) flags |= Qt::WindowCloseButtonHint;
  if (impl_->minimizeButton) flags |= Qt::WindowMinimizeButtonHint;
  if (impl_->maximizeButton) flags |= Qt::WindowMaximizeButtonHint;
  // Files dropped on a document window are documents for the application.
  widget->setAcceptDrops(impl_->frame == FrameDocument);
  // A modal dialog frame holds the other windows whenever it is seen.
  const Qt::WindowModality modality =
      impl_->frame == FrameModalDialog ? Qt::ApplicationModal : Qt::NonModal;
  if (widget->windowFlags() == flags && widget->windowModality() == modality) return;
  // New flags, or a new modality, need a hidden window.
  const bool wasVisible = widget->isVisible();
  if (wasVisible) widget->hide();
  widget->setWindowFlags(flags);
  widget->setWindowModality(modality);
  if (wasVisible) widget->show();
}

bool Window::Visible() const { return impl_->visible; }

void Window::SetVisible(bool visible) {
  impl_->visible = visible;
  if (impl_->state != State::Open || !impl_->widget) return;
  if (visible) {
    showWidget();
  } else {
    impl_->widget->hide();
  }
}

bool Window::IsOpen() const {
  return impl_->state == State::Pending || impl_->state == State::Opening ||
         impl_->state == State::Open;
}

bool Window::IsShown() const {
  return impl_->state == State::Open && impl_->widget && impl_->widget->isVisible();
}

void Window::Open() {
  if (impl_->state != State::New) return;
  openWindows.insert(openWindows.begin(), this);
  if (auto self = weak_from_this().lock()) heldWindows.push_back(std::move(self));
  if (WindowOpensWait()) {
    impl_->state = State::Pending;
    pendingWindows.push_back(this);
    return;
  }
  runOpen();
}

void Window::runOpen() {
  impl_->state = State::Opening;
  // Copied: an Open handler may add or remove controls.
  const std::vector<Control*> controls = controls_;
  for (Control* control : controls) {
    if (std::find(controls_.begin(), controls_.end(), control) == controls_.end()) continue;
    control->Event_Open();
    if (impl_->state == State::Closed) return;
  }
  Event_Open();
  // A window that closed itself in its Open is never seen.
  if (impl_->state == State::Closed) return;
  impl_->state = State::Open;
  if (impl_->visible) showWidget();
}

void OpenPendingWindows() {
  while (!pendingWindows.empty()) {
    Window* window = pendingWindows.front();
    pendingWindows.erase(pendingWindows.begin());
    if (window->impl().state == State::Pending) window->runOpen();
  }
}

QWidget* SeenFrontWidget(const QWidget* except) {
  auto seen = [except](QWidget* widget) {
    return widget != nullptr && widget != except && widget->isVisible();
  };
  QWidget* active = QApplication::activeWindow();
  for (Window* window : openWindows) {
    if (window->impl().widget.get() == active && seen(active)) return active;
  }
  for (Window* window : openWindows) {
    QWidget* widget = window->impl().widget.get();
    if (seen(widget)) return widget;
  }
  return nullptr;
}

namespace {
// Centres a top-level widget over area, kept whole on the screen's
// available area where it fits (else at its top-left corner).
void CentreOver(QWidget& widget, const QRect& area, QScreen* screen, const QWidget* front) {
  // The frame the window system will put round it; until it is known, as
  // around the window in front.
  QMargins frame;
  if (const QWindow* handle = widget.windowHandle()) frame = handle->frameMargins();
  if (frame.isNull() && front != nullptr && front->windowHandle() != nullptr) {
    frame = front->windowHandle()->frameMargins();
  }
  const QSize size = widget.size().grownBy(frame);
  int x = area.x() + (area.width() - size.width()) / 2;
  int y = area.y() + (area.height() - size.height()) / 2;
  if (screen != nullptr) {
    const QRect avail = screen->availableGeometry();
    x = std::max(avail.x(), std::min(x, avail.x() + avail.width() - size.width()));
    y = std::max(avail.y(), std::min(y, avail.y() + avail.height() - size.height()));
  }
  // Set before the window is mapped: a window manager takes it as the
  // program's own position; without one it is where the window appears.
  // Qt moves a window's frame by the margins it knows; once the window is
  // made and they are not known yet, it moves the window inside the frame.
  QPoint at(x, y);
  if (widget.testAttribute(Qt::WA_WState_Created)) {
    at += QPoint(frame.left(), frame.top()) - (widget.geometry().topLeft() - widget.pos());
  }
  widget.move(at);
}
}  // namespace

void PlaceOverSeenFront(QWidget& widget) {
  QWidget* front = SeenFrontWidget(&widget);
  QScreen* screen = front != nullptr ? front->screen() : QGuiApplication::primaryScreen();
  if (front != nullptr) {
    CentreOver(widget, front->frameGeometry(), screen, front);
  } else if (screen != nullptr) {
    CentreOver(widget, screen->availableGeometry(), screen, nullptr);
  }
}

void Window::place() {
  WindowWidget* widget = impl_->widget.get();
  impl_->layout->activate();
  if (impl_->placement == PlacementMainScreen) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      CentreOver(*widget, screen->availableGeometry(), screen, nullptr);
    }
    return;
  }
  // Here the platform's own placement is the one over the parent: left to
  // itself, Qt puts a window in the screen's corner when there is no window
  // manager.
  PlaceOverSeenFront(*widget);
}

void Window::applyTabOrder() {
  std::vector<Control*> stops;
  for (Control* control : controls_) {
    QWidget* widget = control->impl().widget;
    if (widget != nullptr && (widget->focusPolicy() & Qt::TabFocus)) stops.push_back(control);
  }
  std::stable_sort(stops.begin(), stops.end(),
                   [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
  for (size_t i = 1; i < stops.size(); ++i) {
    QWidget::setTabOrder(stops[i - 1]->impl().widget, stops[i]->impl().widget);
  }
}

void Window::showWidget() {
  WindowWidget* widget = impl_->widget.get();
  if (widget == nullptr) return;
  if (!impl_->placed) {
    impl_->placed = true;
    // The first layout of text needs the fonts.
    FinishFontWarmUp();
    installMenuBar();
    // Placed as it is shown, when its frame may be known.
    impl_->placeWhenShown = true;
  }
  applyTabOrder();
  if (widget->isVisible()) {
    widget->raise();
  } else {
    widget->show();
  }
  widget->activateWindow();
  BringWindowToFront(this);
}

void Window::Show() {
  if (impl_->state == State::Closed) return;  // a closed window is not reused
  impl_->visible = true;
  if (impl_->state == State::New) {
    Open();
  } else if (impl_->state == State::Open) {
    showWidget();
  }
  // Waiting or opening: shown when its opening ends.
}

std::shared_ptr<MenuBar> Window::MenuBar() const {
  if (menuBar_) return menuBar_;
  Application* app = Application::Current();
  return app != nullptr ? app->MenuBar() : nullptr;
}

void Window::SetMenuBar(std::shared_ptr<class MenuBar> bar) {
  menuBar_ = std::move(bar);
  if (impl_->placed) installMenuBar();
}

void Window::AddMenuHandler(const std::string& name, std::function<bool()> handler) {
  menuHandlers_.Add(name, [handler = std::move(handler)](int) { return handler && handler(); });
}

void Window::AddMenuHandler(const std::string& name, std::function<bool(int)> handler) {
  menuHandlers_.Add(name, std::move(handler));
}

void Window::installMenuBar() {
  if (!impl_->widget) return;
  std::shared_ptr<class MenuBar> model =
      impl_->frame == FrameDocument ? MenuBar() : std::shared_ptr<class MenuBar>();
  delete impl_->menuBar;
  impl_->menuBar = nullptr;
  if (model != nullptr) impl_->menuBar = MakeMenuBar(model, this, impl_->widget.get());
  // Above the content, which keeps its size.
  impl_->layout->setMenuBar(impl_->menuBar);
}

void RefreshMenuBars() {
  for (Window* window : openWindows) {
    if (window->impl().placed) window->installMenuBar();
  }
}

namespace {
// The open window of ours that an object receiving an event belongs to:
// the window of a widget, or of the menu that it lies in; the window whose
// native window it is; the window of a menu action. nullptr for others,
// such as Qt's own dialogs.
Window* InputOwner(QObject* object) {
  if (auto* action = qobject_cast<QAction*>(object)) {
    for (QObject* associated : action->associatedObjects()) {
      if (Window* owner = InputOwner(associated)) return owner;
    }
    return nullptr;
  }
  if (auto* handle = qobject_cast<QWindow*>(object)) {
    for (Window* window : openWindows) {
      QWidget* widget = window->impl().widget.get();
      if (widget != nullptr && widget->windowHandle() == handle) return window;
    }
    return nullptr;
  }
  for (auto* widget = qobject_cast<QWidget*>(object); widget != nullptr;) {
    QWidget* top = widget->window();
    if (auto* window = dynamic_cast<WindowWidget*>(top)) return window->owner;
    if (top->windowType() != Qt::Popup) return nullptr;
    widget = top->parentWidget();
  }
  return nullptr;
}

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

// While a window runs its modal loop, the player's input reaches no other
// window of ours. Qt's modality does this only for a modal window that is
// seen; a window may run its loop before it shows itself.
class ModalInputBlock final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (modalWindows.empty() || !IsInput(event->type())) return false;
    Window* owner = InputOwner(watched);
    if (owner == nullptr || owner == modalWindows.back()) return false;
    if (event->type() == QEvent::ShortcutOverride) {
      event->accept();  // taken: no menu shortcut is tried for it
    } else {
      event->ignore();  // a drag is refused, not taken
    }
    return true;
  }
};

ModalInputBlock& TheModalInputBlock() {
  static ModalInputBlock& block = *new ModalInputBlock;
  return block;
}
}  // namespace

void Window::ShowModal() {
  if (impl_->state == State::Closed) return;
  // Already in its loop: a loop inside it would keep the first one from
  // ending when the window closes.
  if (impl_->modalLoop != nullptr) return;
  // Held for the loop: the window may be closed and let go meanwhile.
  std::shared_ptr<Window> keep = weak_from_this().lock();
  WindowWidget* widget = impl_->widget.get();
  if (widget != nullptr && widget->windowModality() != Qt::ApplicationModal) {
    // A document window shown modally; modality is set while it is hidden.
    const bool wasVisible = widget->isVisible();
    if (wasVisible) widget->hide();
    widget->setWindowModality(Qt::ApplicationModal);
    if (wasVisible) widget->show();
  }
  if (impl_->state == State::New) {
    Open();
  } else if (impl_->state == State::Open && impl_->visible) {
    showWidget();
  }
  // Closed in its own Open, or waiting for Run (no modal loop before it).
  if (impl_->state != State::Open || !impl_->widget) return;
  QEventLoop loop;
  impl_->modalLoop = &loop;
  if (modalWindows.empty()) qApp->installEventFilter(&TheModalInputBlock());
  modalWindows.push_back(this);
  loop.exec();
  Forget(modalWindows, this);
  if (modalWindows.empty()) qApp->removeEventFilter(&TheModalInputBlock());
  impl_->modalLoop = nullptr;
}

void Window::Close() { close(false); }

bool Window::close(bool appQuitting) {
  if (impl_->state == State::Closed) return true;
  if (impl_->state == State::New) {
    impl_->state = State::Closed;  // never opened: nothing to tell
    return true;
  }
  if (Event_CancelClose(appQuitting)) return false;
  if (impl_->state == State::Closed) return true;  // closed by its own handler
  finishClose();
  // The last window closing ends the run when the application asks for it;
  // quitting itself is already on its way out.
  if (!appQuitting && openWindows.empty()) {
    Application* app = Application::Current();
    if (app != nullptr && app->AutoQuit) EndRun();
  }
  return true;
}

void Window::finishClose() {
  impl_->state = State::Closed;
  Forget(openWindows, this);
  Forget(pendingWindows, this);
  if (impl_->widget) impl_->widget->hide();
  if (impl_->modalLoop != nullptr) impl_->modalLoop->quit();
  Event_Close();
  ReleaseLater(this);
}

void Window::UpdateNow() {
  for (Control* control : controls_) {
    auto* widget = dynamic_cast<CanvasWidget*>(control->impl().widget.data());
    if (widget != nullptr && widget->pending) widget->repaint();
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
  while (!openWindows.empty()) openWindows.front()->finishClose();
  return true;
}

int WindowCount() { return static_cast<int>(openWindows.size()); }

Window* WindowAt(int index) {
  if (index < 0 || index >= WindowCount()) return nullptr;
  return openWindows[index];
}

Window* FrontWindow() { return WindowAt(0); }
