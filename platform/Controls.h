#pragma once
// The native controls: each a thin wrapper over a toolkit widget, with the
// properties and events the windows use. The common ones (place, size,
// enabling, visibility, name, index, tab index, container, font, focus and
// the Open event) are Control's.
#include <string>

#include "platform/Color.h"
#include "platform/Control.h"
#include "platform/Event.h"

class Window;

// A filled rectangle with a border whose top and left edges take one colour
// and whose bottom and right edges another: a sunken frame when the first
// is the darker. A press on it counts as one on the window's background.
class Rectangle : public Control {
 public:
  explicit Rectangle(Window* window);
  Color FillColor() const { return fill_; }
  void SetFillColor(Color color);
  int BorderWidth() const { return border_; }
  void SetBorderWidth(int pixels);
  Color TopLeftColor() const { return topLeft_; }
  void SetTopLeftColor(Color color);
  Color BottomRightColor() const { return bottomRight_; }
  void SetBottomRightColor(Color color);

 private:
  Color fill_ = RGB(255, 255, 255);
  int border_ = 1;
  Color topLeft_ = RGB(0, 0, 0);
  Color bottomRight_ = RGB(0, 0, 0);
};

// A line from (X1, Y1) to (X2, Y2) in window coordinates, drawn with a
// square pen of BorderWidth that hangs right of and below the points. A
// press on it counts as one on the window's background.
class Line : public Control {
 public:
  explicit Line(Window* window);
  int X1() const { return x1_; }
  int Y1() const { return y1_; }
  int X2() const { return x2_; }
  int Y2() const { return y2_; }
  void SetPoints(int x1, int y1, int x2, int y2);
  int BorderWidth() const { return border_; }
  void SetBorderWidth(int pixels);
  Color LineColor() const { return color_; }
  void SetLineColor(Color color);

 private:
  void place();
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  int border_ = 1;
  Color color_ = RGB(0, 0, 0);
};

// One line of static text. A press on it counts as one on the window's
// background.
class Label : public Control {
 public:
  static constexpr int AlignLeft = 0;
  static constexpr int AlignCenter = 1;
  static constexpr int AlignRight = 2;

  explicit Label(Window* window);
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  int TextAlign() const { return align_; }
  void SetTextAlign(int align);
  Color TextColor() const { return color_; }
  void SetTextColor(Color color);

 private:
  std::string text_;
  int align_ = AlignLeft;
  Color color_ = RGB(0, 0, 0);
};

// A captioned frame. The controls placed in it (Control::SetParent) keep
// their window coordinates and are hidden with it. A press on it counts as
// one on the window's background.
class GroupBox : public Control {
 public:
  explicit GroupBox(Window* window);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

 private:
  std::string caption_;
};

// A push button. Return (or Enter) presses the window's enabled default
// button, Escape its enabled cancel button, wherever the focus is.
class PushButton : public Control {
 public:
  explicit PushButton(Window* window);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool Default() const { return default_; }
  void SetDefault(bool on);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool on);
  // Presses the button as a click would: Action, when it is enabled.
  void Push();

  // Raised when the button is pressed; the default raises Action.
  virtual void Event_Action() { Action.Raise(*this); }
  Event<PushButton&> Action;

 private:
  std::string caption_;
  bool default_ = false;
  bool cancel_ = false;
};

// A single line of editable text.
class TextField : public Control {
 public:
  explicit TextField(Window* window);
  std::string Text() const;
  void SetText(const std::string& text);
};

// A check box.
class CheckBox : public Control {
 public:
  explicit CheckBox(Window* window);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool Value() const;
  void SetValue(bool on);

  // Raised whenever Value changes, by a click or by SetValue; the default
  // raises Action.
  virtual void Event_Action() { Action.Raise(*this); }
  Event<CheckBox&> Action;

 private:
  std::string caption_;
};

// A radio button. The radio buttons of one window that share a name (a
// control array, told apart by Index) form one group: selecting one
// deselects the others of the group, and only those.
class RadioButton : public Control {
 public:
  explicit RadioButton(Window* window);
  ~RadioButton() override;
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // Selected.
  bool Value() const;
  void SetValue(bool on);
  void SetName(const std::string& name) override;

  // Raised when the button becomes selected, by a click or by SetValue; the
  // default raises Action.
  virtual void Event_Action() { Action.Raise(*this); }
  Event<RadioButton&> Action;

 private:
  void joinGroup();
  void leaveGroup();
  std::string caption_;
};

// A list of rows with one or more columns of text, one row selectable at a
// time; a selection is not required (a press below the rows clears it).
class Listbox : public Control {
 public:
  explicit Listbox(Window* window);
  int ColumnCount() const { return columns_; }
  void SetColumnCount(int count);
  // Pixel widths, left to right, separated by commas: "300,85".
  const std::string& ColumnWidths() const { return widths_; }
  void SetColumnWidths(const std::string& widths);

  // A row at the end, with text in column 0; it becomes LastIndex.
  void AddRow(const std::string& text);
  void DeleteAllRows();
  int ListCount() const;
  // The row added last; -1 before any.
  int LastIndex() const { return lastIndex_; }
  // Empty outside the rows and columns; writing there does nothing.
  std::string Cell(int row, int column) const;
  void SetCell(int row, int column, const std::string& text);
  // The selected row, -1 for none; setting it selects (-1: clears).
  int ListIndex() const;
  void SetListIndex(int row);
  // Column 0 of the selected row; empty when none is selected.
  std::string Text() const;

  // Raised whenever the selected row changes, by the player or by code
  // (SetListIndex, DeleteAllRows); the default raises Change.
  virtual void Event_Change() { Change.Raise(*this); }
  Event<Listbox&> Change;

 private:
  void selectionMaybeChanged();
  int columns_ = 1;
  std::string widths_;
  int lastIndex_ = -1;
  int selected_ = -1;
};

// Tabs over a panel. The controls placed on it (Control::SetParent with the
// tab's number counted from 1) are shown only while their tab is selected.
class TabPanel : public Control {
 public:
  explicit TabPanel(Window* window);
  // The tabs' titles, separated by "\r".
  const std::string& TabDefinition() const { return definition_; }
  void SetTabDefinition(const std::string& definition);
  // The selected tab, from 0.
  int Value() const;
  void SetValue(int tab);

 protected:
  bool ShowsTab(int tabPanelIndex) const override;

 private:
  std::string definition_;
};

// Multi-line text, plain and unstyled.
class TextArea : public Control {
 public:
  explicit TextArea(Window* window);
  std::string Text() const;
  void SetText(const std::string& text);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool on);
  bool ScrollbarVertical() const { return vertical_; }
  void SetScrollbarVertical(bool on);
  // Off: lines wrap at the width of the area.
  bool ScrollbarHorizontal() const { return horizontal_; }
  void SetScrollbarHorizontal(bool on);
  Color BackColor() const { return back_; }
  void SetBackColor(Color color);
  Color TextColor() const { return color_; }
  void SetTextColor(Color color);

 private:
  void applyColors();
  bool readOnly_ = false;
  bool vertical_ = true;
  bool horizontal_ = false;
  Color back_ = RGB(255, 255, 255);
  Color color_ = RGB(0, 0, 0);
};
