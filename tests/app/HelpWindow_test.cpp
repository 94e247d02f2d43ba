#include "app/HelpWindow.h"

#include <gtest/gtest.h>

#include <string>

#include "app/HelpTexts.h"
#include "app/Menu.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/TestSeams.h"
#include "tests/platform/RealInput.h"
#include "tests/support/LeftoverWindows.h"

namespace {

// The application with the game's menu bar, as the start-up installs it.
class BarApp : public Application {
 public:
  BarApp() { SetMenuBar(Menu()); }
};

// A document window standing in for the main window: it shows the bar and
// owns none of its items.
class OtherWindow : public Window {
 public:
  OtherWindow() {
    SetSize(200, 100);
    SetTitle("other");
    SetMenuBar(Menu());
  }
};

class HelpWindowTest : public ::testing::Test {
 protected:
  BarApp app;
  ScopedApplication registered{&app};
  ClosesLeftoverWindows leftovers;

  std::shared_ptr<TextArea> Field(class HelpWindow& help, int tab) {
    switch (tab) {
      case 1: return help.EditField1();
      case 2: return help.EditField2();
      case 3: return help.EditField3();
      case 4: return help.EditField4();
      case 5: return help.EditField5();
      case 6: return help.EditField6();
      case 7: return help.EditField7();
      default: return nullptr;
    }
  }
};

TEST_F(HelpWindowTest, LaidOutWithSevenReadOnlyTextsOnItsTabs) {
  auto help = HelpWindow();
  EXPECT_EQ(help->Width(), 400);
  EXPECT_EQ(help->Height(), 370);
  EXPECT_EQ(help->Frame(), Window::FrameDocument);
  EXPECT_EQ(help->Placement(), Window::PlacementParent);
  EXPECT_EQ(help->Title(), "ぴよぷくの説明");
  EXPECT_TRUE(help->HasBackColor());
  EXPECT_EQ(help->BackColor(), RGB(255, 255, 255));
  EXPECT_TRUE(help->CloseButton());
  EXPECT_TRUE(help->MinimizeButton());
  EXPECT_FALSE(help->MaximizeButton());

  TabPanel& tabs = *help->TabPanel1();
  ASSERT_EQ(help->Controls().size(), 8u);
  EXPECT_EQ(help->Controls()[0], &tabs);
  EXPECT_EQ(tabs.Name(), "TabPanel1");
  EXPECT_EQ((std::vector<int>{tabs.Left(), tabs.Top(), tabs.Width(), tabs.Height()}),
            (std::vector<int>{0, 1, 400, 369}));
  EXPECT_EQ(tabs.TabDefinition(), "目的\r操作\r解説\r履歴\r使用条件\r感謝\r大感謝");
  EXPECT_EQ(tabs.TextSize(), 9);

  for (int tab = 1; tab <= 7; ++tab) {
    SCOPED_TRACE(tab);
    TextArea& field = *Field(*help, tab);
    EXPECT_EQ(help->Controls()[tab], &field);
    EXPECT_EQ(field.Name(), "EditField" + std::to_string(tab));
    EXPECT_EQ((std::vector<int>{field.Left(), field.Top(), field.Width(), field.Height()}),
              (std::vector<int>{6, 23, 388, 342}));
    EXPECT_EQ(field.Parent(), &tabs);
    EXPECT_EQ(field.TabPanelIndex(), tab);
    EXPECT_TRUE(field.ReadOnly());
    EXPECT_TRUE(field.ScrollbarVertical());
    EXPECT_FALSE(field.ScrollbarHorizontal());  // so long lines wrap
    EXPECT_EQ(field.BackColor(), RGB(255, 255, 255));
    EXPECT_EQ(field.TextColor(), RGB(0, 0, 0));
    EXPECT_EQ(field.TextSize(), 12);
    EXPECT_EQ(field.Text(), HelpText(tab));
  }
}

TEST_F(HelpWindowTest, OpensOnTheGoalAndEachTabShowsOnlyItsOwnText) {
  auto help = HelpWindow();
  ASSERT_TRUE(MakeActive(*help));
  EXPECT_EQ(help->TabPanel1()->Value(), 0);
  // From the last tab back to the first, so the opening state is not what
  // makes the first one pass.
  for (int selected = 7; selected >= 1; --selected) {
    help->TabPanel1()->SetValue(selected - 1);
    for (int tab = 1; tab <= 7; ++tab) {
      EXPECT_EQ(IsShown(*Field(*help, tab)), tab == selected) << "tab " << selected << ", text " << tab;
    }
  }
}

TEST_F(HelpWindowTest, TheTextsCannotBeEdited) {
  auto help = HelpWindow();
  ASSERT_TRUE(MakeActive(*help));
  help->TabPanel1()->SetValue(2);
  TextArea& field = *help->EditField3();
  field.SetFocus();
  ASSERT_TRUE(field.HasFocus());
  TypeKey(*help, 'x');
  TypeKey(*help, ' ');
  EXPECT_EQ(field.Text(), HelpText(3));
  EXPECT_TRUE(help->IsOpen());
}

TEST_F(HelpWindowTest, OneWindowHoweverOftenItIsAskedFor) {
  auto help = HelpWindow();
  help->TabPanel1()->SetValue(3);
  // Asked for again while open: the same window, on the tab last chosen.
  auto again = HelpWindow();
  again->Show();
  EXPECT_EQ(again, help);
  EXPECT_EQ(WindowCount(), 1);
  EXPECT_EQ(again->TabPanel1()->Value(), 3);

  // Once closed, a new one on the first tab.
  help->Close();
  auto fresh = HelpWindow();
  EXPECT_NE(fresh, help);
  EXPECT_EQ(WindowCount(), 1);
  EXPECT_EQ(fresh->TabPanel1()->Value(), 0);
}

TEST_F(HelpWindowTest, CtrlWClosesItOnlyWhileItIsInFront) {
  auto help = HelpWindow();
  auto other = NewWindow<OtherWindow>();

  // Another window in front: File > Close stays disabled and Ctrl+W does
  // nothing.
  ASSERT_TRUE(MakeActive(*other));
  TypeKey(*other, 'w', true);
  EXPECT_TRUE(help->IsOpen());
  EXPECT_TRUE(other->IsOpen());
  ASSERT_NE(FileClose(), nullptr);
  EXPECT_FALSE(FileClose()->Enabled);

  // The Help window in front: the menu update enables the item, and Ctrl+W
  // closes the Help window alone, also from its focused text.
  ASSERT_TRUE(MakeActive(*help));
  help->EditField1()->SetFocus();
  TypeKey(*help, 'w', true);
  EXPECT_FALSE(help->IsOpen());
  EXPECT_TRUE(other->IsOpen());
  EXPECT_TRUE(FileClose()->Enabled);
}

}  // namespace
