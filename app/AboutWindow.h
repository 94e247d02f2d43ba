#pragma once
// The About window: the game's title and version, its rights notice, the
// icon that turns into the maker's logo while the pointer is over it, and the
// target-system badge. Any key or click that reaches it closes it.
#include <memory>
#include <string>

#include "platform/Window.h"

class Canvas;
class Label;
class TargetSystemDisplay;

class AboutWindow : public Window {
 public:
  // Lays the window out and makes its controls; the accessor opens it.
  AboutWindow();
  ~AboutWindow() override;

  // Construction steps.
  virtual void Layout();
  virtual void CreateControls();
  virtual void _CreateControls0();

  // The controls.
  virtual std::shared_ptr<Label> AppName();
  virtual std::shared_ptr<Label> AppCopy();
  virtual std::shared_ptr<Canvas> AppIcon();
  virtual std::shared_ptr<class TargetSystemDisplay> TheTargetSystemDisplay();

  // The icon while the pointer is outside it, the logo while it is over it.
  virtual void AppIcon_MouseExit(Canvas& control);
  virtual void AppIcon_MouseEnter(Canvas& control);

  // Both close the window and leave the event unhandled.
  bool Event_KeyDown(const std::string& key) override;
  bool Event_MouseDown(int x, int y) override;

 private:
  std::shared_ptr<Label> appName_;
  std::shared_ptr<Label> appCopy_;
  std::shared_ptr<Canvas> appIcon_;
  std::shared_ptr<class TargetSystemDisplay> theTargetSystemDisplay_;
};

// The open About window, or a new one, made and opened; a closed one is never
// reused. (The function hides the class's name where both are seen: the
// class is `class AboutWindow` there.)
std::shared_ptr<class AboutWindow> AboutWindow();
