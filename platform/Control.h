#pragma once
#include <string>
#include <memory>
#include <vector>

#include "platform/Event.h"

class Window;

// What every control on a window shares: its window, its place and size, its
// state, its name and its Open event.
//
// Positions are pixels from the top-left corner of the window's content area,
// also for a control that lies on a tab panel or in a group box: such a
// control stays a control of the window, and its container only decides when
// it is shown. A window keeps its controls in the order they were made, which
// is the order of their Open events and their stacking (a later control lies
// above an earlier one).
class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // nullptr for a control made without a window, or once its window is gone.
  Window* ParentWindow() const { return window_; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  virtual void SetBounds(int left, int top, int width, int height);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // The control's own flag; it is seen only while its container shows it too.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  // Controls sharing a name on one window form a control array, each member
  // told apart by its Index (-1: not a member of an array).
  const std::string& Name() const { return name_; }
  virtual void SetName(const std::string& name);
  int Index() const { return index_; }
  virtual void SetIndex(int index);

  // The keyboard's Tab key visits the controls in ascending TabIndex (equal
  // ones in the order they were made).
  int TabIndex() const { return tabIndex_; }
  void SetTabIndex(int index);

  // The container the control lies on: a group box, or a tab panel, where
  // tabPanelIndex names the tab counted from 1 (tab panel Value 0 shows the
  // controls of tab 1). A control is hidden while its container is hidden or,
  // on a tab panel, while another tab is selected. nullptr: the window itself.
  Control* Parent() const { return parent_; }
  int TabPanelIndex() const { return tabPanelIndex_; }
  void SetParent(Control* parent, int tabPanelIndex = 0);

  // The font of a control that shows text. "System" is the platform's
  // Japanese font, IPAGothic; the size is in pixels.
  const std::string& TextFont() const { return textFont_; }
  void SetTextFont(const std::string& font);
  int TextSize() const { return textSize_; }
  void SetTextSize(int pixels);
  bool Bold() const { return bold_; }
  void SetBold(bool bold);

  // The keyboard focus.
  void SetFocus();
  bool HasFocus() const;

  // Raised once when the window opens, before the window's own Open, in the
  // order the controls were made. The default raises Open.
  virtual void Event_Open() { Open.Raise(*this); }
  Event<Control&> Open;

  struct Impl;
  Impl& impl() { return *impl_; }
  const Impl& impl() const { return *impl_; }

 protected:
  // With a window the control lives on it; without one it stands alone (its
  // events can still be driven directly).
  explicit Control(Window* window);
  // Each kind of control calls this once it has put its widget in impl():
  // the widget joins the window and takes the control's state.
  void attach();
  // Whether a control on this container, on that tab, is shown now.
  virtual bool ShowsTab(int tabPanelIndex) const;
  // Brings the widget's visibility in line, and that of the controls on it.
  void updateShown();

 private:
  friend class Window;
  bool shown() const;
  void applyFont();
  // The window is going: the widget goes with it, the control stays.
  void detachFromWindow();

  Window* window_;
  std::unique_ptr<Impl> impl_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool enabled_ = true;
  bool visible_ = true;
  std::string name_;
  int index_ = -1;
  int tabIndex_ = 0;
  Control* parent_ = nullptr;
  int tabPanelIndex_ = 0;
  std::vector<Control*> children_;
  std::string textFont_ = "System";
  int textSize_ = 12;
  bool bold_ = false;
};
