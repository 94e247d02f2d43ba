#include "platform/Control.h"

#include <QCoreApplication>
#include <QFont>
#include <algorithm>

#include "platform/Window.h"
#include "platform/internal/WidgetImpl.h"

namespace {
// Silences the widget for good: no signal and no event reaches the control
// from here on.
void Disown(QWidget* widget) {
  if (widget == nullptr) return;
  widget->blockSignals(true);
  if (auto* own = dynamic_cast<ControlWidget*>(widget)) own->owner = nullptr;
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

QString FontFamily(const std::string& name) {
  if (name.empty() || name == "System") return QStringLiteral("IPAGothic");
  return QString::fromStdString(name);
}

Control::Control(Window* window) : window_(window), impl_(std::make_unique<Impl>()) {
  if (window_ != nullptr) window_->controls_.push_back(this);
}

Control::~Control() {
  if (window_ != nullptr) Erase(window_->controls_, this);
  if (parent_ != nullptr) Erase(parent_->children_, this);
  for (Control* child : children_) child->parent_ = nullptr;
  QWidget* widget = impl_->widget;
  Disown(widget);
  delete widget;
}

void Control::attach() {
  QWidget* widget = impl_->widget;
  if (widget == nullptr) return;
  widget->setGeometry(left_, top_, width_, height_);
  widget->setEnabled(enabled_);
  applyFont();
  // A widget without a window would show as a window of its own.
  if (widget->parentWidget() == nullptr) return;
  updateShown();
  // A control made on a window that is already open opens too, from the
  // event loop: this runs inside the control's constructor, where its own
  // Event_Open cannot be reached yet.
  if (window_ != nullptr && window_->IsOpen() &&
      window_->impl().state != Window::Impl::State::Pending) {
    // The widget goes with the control or its window, and the call with it;
    // a window closed meanwhile opens nothing more.
    QMetaObject::invokeMethod(
        widget,
        [this] {
          if (window_ != nullptr && window_->IsOpen()) Event_Open();
        },
        Qt::QueuedConnection);
  }
}

void Control::detachFromWindow() {
  window_ = nullptr;
  Disown(impl_->widget);
}

void Control::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  if (impl_->widget) impl_->widget->setGeometry(left_, top_, width_, height_);
}

void Control::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (impl_->widget) impl_->widget->setEnabled(enabled_);
}

void Control::SetVisible(bool visible) {
  visible_ = visible;
  updateShown();
}

void Control::SetName(const std::string& name) { name_ = name; }
void Control::SetIndex(int index) { index_ = index; }
void Control::SetTabIndex(int index) { tabIndex_ = index; }

void Control::SetParent(Control* parent, int tabPanelIndex) {
  if (parent == this) return;
  if (parent_ != nullptr) Erase(parent_->children_, this);
  parent_ = parent;
  tabPanelIndex_ = tabPanelIndex;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  updateShown();
}

bool Control::ShowsTab(int tabPanelIndex) const {
  (void)tabPanelIndex;
  return true;
}

bool Control::shown() const {
  if (!visible_) return false;
  if (parent_ == nullptr) return true;
  return parent_->shown() && parent_->ShowsTab(tabPanelIndex_);
}

void Control::updateShown() {
  QWidget* widget = impl_->widget;
  if (widget != nullptr && widget->parentWidget() != nullptr) widget->setVisible(shown());
  for (Control* child : children_) child->updateShown();
}

void Control::SetTextFont(const std::string& font) {
  textFont_ = font;
  applyFont();
}

void Control::SetTextSize(int pixels) {
  textSize_ = pixels;
  applyFont();
}

void Control::SetBold(bool bold) {
  bold_ = bold;
  applyFont();
}

void Control::applyFont() {
  QWidget* widget = impl_->widget;
  if (widget == nullptr) return;
  QFont font(FontFamily(textFont_));
  // 0 stands for the platform's usual size.
  font.setPixelSize(textSize_ > 0 ? textSize_ : 12);
  font.setBold(bold_);
  widget->setFont(font);
}

void Control::SetFocus() {
  if (impl_->widget) impl_->widget->setFocus(Qt::OtherFocusReason);
}

bool Control::HasFocus() const { return impl_->widget && impl_->widget->hasFocus(); }
