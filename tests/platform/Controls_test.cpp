/*
 * Checks the control classes by way of the Qt widgets they create, looking at geometry, drawn
 * pixels, keyboard and mouse behaviour, and the events raised. The fixture opens one form per
 * test, and the controls are placed on it. Form and bound handlers write to the same log, so its
 * order shows whether a control or the window got an input and which changes raised an event.
 * Several tests make the same change once from code and once by simulated input, since both must
 * leave the control in a consistent state.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include "platform/Controls.h"
#include "platform/Window.h"
#include "platform/internal/WidgetImpl.h"
#include "tests/platform/LoopSupport.h"

namespace {

using Log = std::vector<std::string>;

// Logs the keys and presses that reach the window itself, so an entry here means that no control
// kept the input.
class Form : public Window {
 public:
  explicit Form(Log& log) : log(log) { SetSize(500, 465); }
  bool Event_KeyDown(const std::string& key) override {
    log.push_back("key " + key);
    return true;
  }
  bool Event_MouseDown(int x, int y) override {
    log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    return true;
  }
  Log& log;
};

// Coordinates are relative to the widget. The whole widget is rendered on each call.
QColor PixelOf(QWidget* widget, int x, int y) { return QColor(widget->grab().toImage().pixel(x, y)); }

class Controls : public ::testing::Test {
 protected:
  void SetUp() override { window->Open(); }
  // Runs after the test body, so controls local to a test are gone before the window closes;
  // members of a derived fixture are still alive.
  void TearDown() override { window->Close(); }

  template <class T>
  static T* W(Control& control) {
    // The cast is unchecked, so T must be the class the control really creates. A call without T
    // picks the plain overload below.
    return static_cast<T*>(control.impl().widget.data());
  }
  static QWidget* W(Control& control) { return control.impl().widget; }
  QWidget* Content() { return window->impl().content; }

  // Declared before the form, which keeps a reference to it.
  Log log;
  std::shared_ptr<Form> window = std::make_shared<Form>(log);
};

TEST_F(Controls, ARectangleIsASunkenFrameThatPassesPressesToTheWindow) {
  Rectangle frame(window.get());
  frame.SetBounds(422, 108, 36, 292);
  frame.SetFillColor(RGB(0x66, 0x33, 0x33));
  frame.SetBorderWidth(2);
  frame.SetTopLeftColor(RGB(0x66, 0x66, 0x66));
  frame.SetBottomRightColor(RGB(0xCC, 0xCC, 0xCC));
  // Disabled on purpose: the press further down must still reach the window.
  frame.SetEnabled(false);
  QWidget* widget = W(frame);
  EXPECT_EQ(widget->geometry(), QRect(422, 108, 36, 292));
  const QColor dark(0x66, 0x66, 0x66), light(0xCC, 0xCC, 0xCC), fill(0x66, 0x33, 0x33);
  // The border is 2 wide on a 36 by 292 frame: columns 0 and 1 are dark, 34 and 35 light, and rows
  // 290 and 291 light. The fill spans 2,2 to 33,289, and both of those corners are probed.
  EXPECT_EQ(PixelOf(widget, 0, 100), dark);
  EXPECT_EQ(PixelOf(widget, 1, 100), dark);
  EXPECT_EQ(PixelOf(widget, 17, 1), dark);
  EXPECT_EQ(PixelOf(widget, 35, 100), light);
  EXPECT_EQ(PixelOf(widget, 34, 100), light);
  EXPECT_EQ(PixelOf(widget, 17, 290), light);
  EXPECT_EQ(PixelOf(widget, 2, 2), fill);
  EXPECT_EQ(PixelOf(widget, 33, 289), fill);
  // The point lies inside the frame, which spans columns 422 to 457, and is logged in window
  // coordinates.
  QTest::mouseClick(Content(), Qt::LeftButton, Qt::NoModifier, QPoint(430, 200));
  EXPECT_EQ(log, (Log{"down 430,200"}));
}

TEST_F(Controls, ALineCoversItsPointsWithThePenBelowAndRightOfThem) {
  Line vertical(window.get());
  vertical.SetPoints(419, 30, 419, 450);
  vertical.SetBorderWidth(2);
  vertical.SetLineColor(RGB(0x99, 0x99, 0x99));
  Line horizontal(window.get());
  // Width before points here, the reverse of the vertical line, so either setter has to bring the
  // geometry up to date.
  horizontal.SetBorderWidth(2);
  horizontal.SetPoints(421, 99, 495, 99);
  // The pen width is added to the distance between the points: 450 - 30 + 2 = 422 high, and 495 -
  // 421 + 2 = 76 wide below.
  EXPECT_EQ(W(vertical)->geometry(), QRect(419, 30, 2, 422));
  EXPECT_EQ(W(horizontal)->geometry(), QRect(421, 99, 76, 2));
  EXPECT_EQ(PixelOf(W(vertical), 1, 420), QColor(0x99, 0x99, 0x99));
}

TEST_F(Controls, ALabelShowsItsTextInTheSystemFont) {
  Label name(window.get());
  name.SetBounds(64, 24, 120, 16);
  name.SetText("ぴよぷく 11.0.0");
  name.SetTextAlign(Label::AlignCenter);
  name.SetTextSize(12);
  name.SetBold(true);
  auto* label = W<QLabel>(name);
  EXPECT_EQ(label->text(), QString::fromUtf8("ぴよぷく 11.0.0"));
  // Tested as a bit, because a vertical alignment may be combined with it.
  EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
  // QFontInfo describes the font actually matched, not the one requested, so this check needs the
  // named font to be installed.
  const QFontInfo font(label->font());
  EXPECT_EQ(font.family(), "IPAGothic");
  EXPECT_EQ(font.pixelSize(), 12);
  EXPECT_TRUE(font.bold());
  // A press on a label is one on the window.
  QTest::mouseClick(Content(), Qt::LeftButton, Qt::NoModifier, QPoint(70, 30));
  EXPECT_EQ(log, (Log{"down 70,30"}));
}

TEST_F(Controls, ReturnPressesTheDefaultButtonAndEscapeTheCancelButton) {
  PushButton ok(window.get()), cancel(window.get());
  TextField comment(window.get());
  ok.SetCaption("変換");
  ok.SetDefault(true);
  cancel.SetCancel(true);
  ok.SetBounds(435, 40, 50, 20);
  cancel.SetBounds(435, 70, 50, 20);
  comment.SetBounds(10, 30, 400, 22);
  ok.Action.Bind([&](PushButton&) { log.push_back("ok"); });
  cancel.Action.Bind([&](PushButton&) { log.push_back("cancel"); });
  EXPECT_EQ(W<QAbstractButton>(ok)->text(), QString::fromUtf8("変換"));

  // The keys go to the field holding the focus and must find their way to the buttons from there.
  comment.SetFocus();
  QTest::keyClick(W(comment), Qt::Key_Return);
  QTest::keyClick(W(comment), Qt::Key_Escape);
  // A direct click, which gives the second "cancel" in the log.
  QTest::mouseClick(W(cancel), Qt::LeftButton);
  ok.SetEnabled(false);
  QTest::keyClick(W(comment), Qt::Key_Enter);  // no enabled default: the window's key
  ok.Push();                                      // disabled: nothing
  cancel.SetVisible(false);
  QTest::keyClick(W(comment), Qt::Key_Escape);  // unseen: the window's key
  // Return and Enter both arrive at the window as "\r", and Escape as "\x1b". Neither the disabled
  // button nor the hidden one leaves a line after being switched off.
  EXPECT_EQ(log, (Log{"ok", "cancel", "cancel", "key \r", "key \x1b"}));
}

TEST_F(Controls, ATextFieldHoldsOneLineOfText) {
  TextField field(window.get());
  field.SetText("コメント");
  EXPECT_EQ(field.Text(), "コメント");
  field.SetFocus();
  // Setting the text leaves the cursor at its end, so typing appends.
  QTest::keyClicks(W(field), "ab");
  EXPECT_EQ(field.Text(), "コメントab");
}

TEST_F(Controls, ACheckBoxActsOnEveryChangeOfItsValue) {
  CheckBox box(window.get());
  box.SetBounds(430, 110, 60, 20);
  box.SetCaption("混ぜる");
  box.Action.Bind([&](CheckBox& b) { log.push_back(b.Value() ? "on" : "off"); });
  // A change from code raises Action as well, unlike the later call that sets the value already
  // held.
  box.SetValue(true);
  QTest::mouseClick(W(box), Qt::LeftButton);
  box.SetValue(false);  // no change
  EXPECT_FALSE(box.Value());
  EXPECT_EQ(log, (Log{"on", "off"}));
}

TEST_F(Controls, RadioButtonsAreExclusiveWithinTheirArrayOnly) {
  // Held by pointers, so the buttons stay at their addresses while the vector grows.
  std::vector<std::unique_ptr<RadioButton>> buttons;
  for (const char* name : {"DepthButton", "TypeButton"}) {
    for (int i = 0; i < 3; ++i) {
      auto& button = buttons.emplace_back(std::make_unique<RadioButton>(window.get()));
      // Buttons with the same name form one array, and the index tells them apart. Exclusion
      // follows the name, although all six share one window.
      button->SetName(name);
      button->SetIndex(i);
      button->SetCaption(std::to_string(i));
      button->SetBounds(435, (name[0] == 'D' ? 155 : 255) + 20 * i, 50, 20);
      // Name and index are read from the argument, since the loop variables are gone when the
      // handler runs.
      button->Action.Bind([&](RadioButton& b) {
        log.push_back(b.Name() + " " + std::to_string(b.Index()));
      });
    }
  }
  auto depth = [&](int i) { return buttons[i].get(); };
  // The second array follows the first three buttons, so type(2) is element 5.
  auto type = [&](int i) { return buttons[3 + i].get(); };
  depth(0)->SetValue(true);
  type(0)->SetValue(true);
  QTest::mouseClick(W(*type(2)), Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
  // Already selected: it stays so, without an Action.
  QTest::mouseClick(W(*type(2)), Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
  EXPECT_TRUE(depth(0)->Value());
  EXPECT_FALSE(type(0)->Value());
  EXPECT_TRUE(type(2)->Value());
  depth(1)->SetValue(true);
  EXPECT_FALSE(depth(0)->Value());
  EXPECT_TRUE(type(2)->Value());
  depth(1)->SetValue(false);  // none selected is allowed from code
  EXPECT_FALSE(depth(1)->Value());
  // Becoming selected raises Action. Losing the selection, to another button or by
  // SetValue(false), does not.
  EXPECT_EQ(log, (Log{"DepthButton 0", "TypeButton 0", "TypeButton 2", "DepthButton 1"}));
}

TEST_F(Controls, AGroupBoxHidesTheControlsInIt) {
  GroupBox group(window.get());
  group.SetBounds(430, 335, 60, 90);
  group.SetCaption("画質");
  RadioButton best(window.get());
  best.SetBounds(435, 355, 50, 20);
  // Set after the bounds, which must not be taken as relative to the group: that would turn
  // 435,355 into 5,20.
  best.SetParent(&group);
  EXPECT_TRUE(W(best)->isVisible());
  // The radio button is not touched itself; it disappears through its parent.
  group.SetVisible(false);
  EXPECT_FALSE(W(group)->isVisible());
  EXPECT_FALSE(W(best)->isVisible());
  // Window coordinates all the same.
  EXPECT_EQ(W(best)->geometry(), QRect(435, 355, 50, 20));
}

// Adds a two-column list that logs its selection after each change, with -1 for none.
class ListboxTest : public Controls {
 protected:
  void SetUp() override {
    // The base opens the window first. The list already exists by then, as members are built
    // before SetUp.
    Controls::SetUp();
    list.SetBounds(15, 35, 400, 120);
    list.SetColumnCount(2);
    list.SetColumnWidths("300,85");
    list.Change.Bind([this](Listbox& l) { log.push_back("change " + std::to_string(l.ListIndex())); });
  }
  void ClickRow(int row) {
    auto* tree = W<QTreeWidget>(list);
    // The rectangle is in viewport coordinates, so the click goes to the viewport and not to the
    // tree. The row must exist.
    const QRect r = tree->visualItemRect(tree->topLevelItem(row));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  }
  Listbox list{window.get()};
};

TEST_F(ListboxTest, RowsAndCells) {
  auto* tree = W<QTreeWidget>(list);
  EXPECT_EQ(tree->columnWidth(0), 300);
  EXPECT_EQ(tree->columnWidth(1), 85);
  EXPECT_EQ(list.LastIndex(), -1);
  list.AddRow("＊標準の絵＊");
  list.AddRow("group");
  // LastIndex is the row just added, here 1.
  list.SetCell(list.LastIndex(), 1, "グループ");
  EXPECT_EQ(list.LastIndex(), 1);
  EXPECT_EQ(list.ListCount(), 2);
  EXPECT_EQ(list.Cell(1, 0), "group");
  EXPECT_EQ(list.Cell(1, 1), "グループ");
  // An unfilled cell, a row past the end and a column past the end all read as empty text.
  EXPECT_EQ(list.Cell(0, 1), "");
  EXPECT_EQ(list.Cell(2, 0), "");
  EXPECT_EQ(list.Cell(0, 2), "");
  // Writing to a missing row is ignored and does not grow the list.
  list.SetCell(5, 0, "nowhere");
  EXPECT_EQ(list.ListCount(), 2);
  EXPECT_EQ(list.Text(), "");
  list.DeleteAllRows();
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(list.LastIndex(), -1);
}

TEST_F(ListboxTest, ChangeFollowsEverySelectionChange) {
  for (const char* row : {"standard", "a.png", "b.png"}) list.AddRow(row);
  list.SetListIndex(0);
  list.SetListIndex(0);  // the same row: no change
  ClickRow(2);
  EXPECT_EQ(list.Text(), "b.png");
  // A press below the rows leaves none selected.
  QTest::mouseClick(W<QTreeWidget>(list)->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 110));
  // The press before this cleared the selection, so row 1 counts as a change again.
  list.SetListIndex(1);
  list.SetListIndex(7);  // no such row: none
  list.SetListIndex(1);
  // Row 1 is still selected, so emptying the list has to report -1.
  list.DeleteAllRows();
  EXPECT_EQ(log, (Log{"change 0", "change 2", "change -1", "change 1", "change -1", "change 1",
                      "change -1"}));
}

TEST_F(Controls, ATabPanelShowsOnlyTheControlsOfItsSelectedTab) {
  TabPanel panel(window.get());
  panel.SetBounds(0, 1, 400, 369);
  // The captions are separated by carriage returns, which gives three tabs.
  panel.SetTabDefinition("目的\r操作\r解説");
  std::vector<std::unique_ptr<TextArea>> areas;
  for (int tab = 1; tab <= 3; ++tab) {
    auto& area = areas.emplace_back(std::make_unique<TextArea>(window.get()));
    area->SetBounds(6, 23, 388, 342);
    // Tabs count from 1 here, while the panel's Value counts from 0: the area of tab 1 shows at
    // Value 0.
    area->SetParent(&panel, tab);
  }
  auto shown = [&] {
    std::vector<bool> seen;
    for (auto& area : areas) seen.push_back(W(*area)->isVisible());
    return seen;
  };
  auto* bar = W(panel)->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->count(), 3);
  EXPECT_EQ(bar->tabText(1), QString::fromUtf8("操作"));
  EXPECT_EQ(panel.Value(), 0);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
  EXPECT_EQ(panel.Value(), 2);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  // Switching from code must change the visible area just as a click does.
  panel.SetValue(1);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  // Its own flag off, a control stays hidden on its tab.
  areas[1]->SetVisible(false);
  // A control shows when its own flag is on and its tab is selected. Hiding it does not bring up
  // another tab's area.
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(Controls, AReadOnlyTextAreaScrollsVerticallyAndWrapsItsLines) {
  TextArea area(window.get());
  area.SetBounds(6, 23, 388, 342);
  area.SetReadOnly(true);
  area.SetScrollbarVertical(true);
  area.SetScrollbarHorizontal(false);
  std::string text;
  // Sixty lines, many more than fit into 342 pixels, so the scroll range checked at the end has to
  // be above zero.
  for (int i = 0; i < 60; ++i) text += "　ぴよぷくは、六かける六の枠の中のパネルを全部開けるゲームです。\n";
  area.SetText(text);
  auto* edit = W<QPlainTextEdit>(area);
  area.SetFocus();
  // With the focus on the area, typing and Backspace must leave the text as it was.
  QTest::keyClicks(edit, "xyz");
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(area.Text(), text);
  EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_GT(edit->verticalScrollBar()->maximum(), 0);
}

TEST_F(Controls, TabVisitsTheControlsByTabIndex) {
  TextField a(window.get()), b(window.get()), c(window.get());
  // Not the order they were made in.
  a.SetTabIndex(1);
  // The indexes give b, a, c, which differs from the order of creation, so following that order
  // would fail.
  b.SetTabIndex(0);
  c.SetTabIndex(2);
  Canvas canvas(window.get());  // takes no focus
  // Shares index 1 with a, yet Tab must go from b to a and on to c without stopping at the canvas.
  canvas.SetTabIndex(1);
  window->Show();  // the order is set as the window shows
  // Qt gives a widget the focus only in an active window, so the checks below would mean nothing
  // without this.
  ASSERT_TRUE(ActivateWindow(window->impl().widget.get()));
  b.SetFocus();
  EXPECT_TRUE(b.HasFocus());
  QTest::keyClick(W(b), Qt::Key_Tab);
  EXPECT_TRUE(a.HasFocus());
  QTest::keyClick(W(a), Qt::Key_Tab);
  EXPECT_TRUE(c.HasFocus());
}

}  // namespace
