/*
 * Sets up a small modal dialog in its constructor: Layout fixes the window's own properties, then
 * CreateControls makes two labels, the icon and the badge. Each control is held in a shared member
 * that an accessor hands out. Pointer events on the icon come back through callbacks that swap its
 * picture, while key and mouse events go to the window's own overrides.
 */
#include "app/AboutWindow.h"

#include "app/TargetSystemDisplay.h"
#include "components/Resources.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Controls.h"

namespace {
constexpr const char* kTitleAndVersion = "ぴよぷく 11.0.0";
constexpr const char* kRightsNotice = "© 2026 ぴよぷく開発チーム";

// Gives both labels the same look, so that they differ only in name, place, tab index and text.
void SetUpLabel(Label& label, const char* name, int left, int top, int width, int height,
                int tabIndex, const char* text) {
  label.SetTextSize(12);
  label.SetName(name);
  label.SetBounds(left, top, width, height);
  label.SetTabIndex(tabIndex);
  label.SetTextFont("System");
  label.SetBold(false);
  label.SetTextColor(RGB(0, 0, 0));
  label.SetTextAlign(Label::AlignLeft);
  label.SetText(text);
}
}  // namespace

AboutWindow::AboutWindow() {
  Layout();
  CreateControls();
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::Layout() {
  SetSize(200, 80);
  SetFrame(FrameModalDialog);
  SetPlacement(PlacementParent);
  SetTitle("ぴよぷくについて");
  SetHasBackColor(true);
  SetBackColor(RGB(255, 255, 255));
  // With no close button, the window relies on Event_KeyDown and Event_MouseDown to be dismissed.
  SetCloseButton(false);
  SetMinimizeButton(false);
  SetMaximizeButton(false);
  SetVisible(true);
}

void AboutWindow::CreateControls() { _CreateControls0(); }

void AboutWindow::_CreateControls0() {
  appName_ = std::make_shared<Label>(this);
  SetUpLabel(*appName_, "AppName", 64, 24, 120, 16, 0, kTitleAndVersion);

  appCopy_ = std::make_shared<Label>(this);
  SetUpLabel(*appCopy_, "AppCopy", 16, 56, 180, 16, 1, kRightsNotice);

  appIcon_ = std::make_shared<Canvas>(this);
  // The same picture that AppIcon_MouseExit puts back, so the icon looks the same before the first
  // pass of the pointer as after it.
  appIcon_->SetBackdrop(IconPict());
  appIcon_->SetName("AppIcon");
  appIcon_->SetBounds(16, 16, 32, 32);
  appIcon_->SetTabIndex(2);
  // Both callbacks hold a plain pointer to the window, so a canvas kept through AppIcon() must not
  // raise them once the window is gone.
  appIcon_->MouseExit.Bind([this](Canvas& control) { AppIcon_MouseExit(control); });
  appIcon_->MouseEnter.Bind([this](Canvas& control) { AppIcon_MouseEnter(control); });

  theTargetSystemDisplay_ = std::make_shared<class TargetSystemDisplay>(this);
  theTargetSystemDisplay_->SetName("TheTargetSystemDisplay");
  theTargetSystemDisplay_->SetBounds(180, 3, 16, 8);
  theTargetSystemDisplay_->SetTabIndex(3);
}

std::shared_ptr<Label> AboutWindow::AppName() { return appName_; }
std::shared_ptr<Label> AboutWindow::AppCopy() { return appCopy_; }
std::shared_ptr<Canvas> AboutWindow::AppIcon() { return appIcon_; }
std::shared_ptr<TargetSystemDisplay> AboutWindow::TheTargetSystemDisplay() {
  return theTargetSystemDisplay_;
}

void AboutWindow::AppIcon_MouseExit(Canvas& control) { control.SetBackdrop(IconPict()); }

void AboutWindow::AppIcon_MouseEnter(Canvas& control) { control.SetBackdrop(TalvimarkPict()); }

bool AboutWindow::Event_KeyDown(const std::string& key) {
  (void)key;
  Close();
  return false;
}

bool AboutWindow::Event_MouseDown(int x, int y) {
  (void)x;
  (void)y;
  Close();
  return false;
}

std::shared_ptr<class AboutWindow> AboutWindow() { return WindowInstance<class AboutWindow>(); }
