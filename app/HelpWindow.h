#pragma once
// The Help window: seven tabs of read-only text that explain the game. While
// it is the frontmost window it enables File > Close, which closes it.
#include <memory>

#include "platform/Window.h"

class TabPanel;
class TextArea;

class HelpWindow : public Window {
 public:
  // Lays the window out, makes its controls and binds its menu handler; the
  // accessor opens it.
  HelpWindow();
  ~HelpWindow() override;

  // Construction steps.
  virtual void Layout();
  virtual void CreateControls();
  virtual void _CreateControls0();

  // The controls: the tab panel, and the text area of each tab.
  virtual std::shared_ptr<TabPanel> TabPanel1();
  virtual std::shared_ptr<TextArea> EditField1();
  virtual std::shared_ptr<TextArea> EditField2();
  virtual std::shared_ptr<TextArea> EditField3();
  virtual std::shared_ptr<TextArea> EditField4();
  virtual std::shared_ptr<TextArea> EditField5();
  virtual std::shared_ptr<TextArea> EditField6();
  virtual std::shared_ptr<TextArea> EditField7();

  // Binds File > Close on window (this window).
  virtual void AddMenuHandlers(Window& window);
  // Enables File > Close in the application's menu bar.
  void Event_EnableMenuItems() override;
  // Closes the window and leaves the choice unhandled.
  virtual bool _FileClose_Action();

 private:
  std::shared_ptr<TabPanel> tabPanel1_;
  std::shared_ptr<TextArea> editFields_[7];
};

// The open Help window, or a new one, made and opened; a closed one is never
// reused. (The function hides the class's name where both are seen: the
// class is `class HelpWindow` there.)
std::shared_ptr<class HelpWindow> HelpWindow();
