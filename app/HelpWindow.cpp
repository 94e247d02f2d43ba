/*
 * Builds one tab panel and, for each of its tabs, a read-only text area filled from HelpText. The
 * constructor runs Layout, CreateControls and AddMenuHandlers in that order, and all the texts are
 * loaded then, not when a tab is chosen. The File > Close item is made disabled, so
 * Event_EnableMenuItems has to turn it on before _FileClose_Action can be reached from the menu.
 */
#include "app/HelpWindow.h"

#include "app/HelpTexts.h"
#include "app/Menu.h"
#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/Menu.h"

// editFields_ has seven slots and the loop below writes HelpTextCount of them, so a larger count
// would write past the array. The tab titles and the EditField accessors are also written out for
// seven.
static_assert(HelpTextCount == 7, "one text area for each of the seven tabs");

HelpWindow::HelpWindow() {
  Layout();
  CreateControls();
  AddMenuHandlers(*this);
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::Layout() {
  SetSize(400, 370);
  SetFrame(FrameDocument);
  SetPlacement(PlacementParent);
  SetTitle("ぴよぷくの説明");
  SetHasBackColor(true);
  SetBackColor(RGB(255, 255, 255));
  SetCloseButton(true);
  SetMinimizeButton(true);
  SetMaximizeButton(false);
  SetVisible(true);
}

void HelpWindow::CreateControls() { _CreateControls0(); }

void HelpWindow::_CreateControls0() {
  tabPanel1_ = std::make_shared<TabPanel>(this);
  tabPanel1_->SetTextSize(9);
  tabPanel1_->SetName("TabPanel1");
  tabPanel1_->SetBounds(0, 1, 400, 369);
  tabPanel1_->SetTabIndex(0);
  // Titles are separated by "\r" and stand in the order of the HelpText numbers.
  tabPanel1_->SetTabDefinition("目的\r操作\r解説\r履歴\r使用条件\r感謝\r大感謝");
  tabPanel1_->SetValue(0);
  tabPanel1_->SetTextFont("System");

  // Tabs count from 1 but the array from 0: the text of tab 3 goes to editFields_[2], which
  // EditField3 returns.
  for (int tab = 1; tab <= HelpTextCount; ++tab) {
    auto field = std::make_shared<TextArea>(this);
    field->SetTextSize(12);
    field->SetName("EditField" + std::to_string(tab));
    // The areas share one rectangle inside the panel, 6 from either side (6 + 388 = 394 of 400);
    // the tab number given to SetParent is what tells them apart.
    field->SetBounds(6, 23, 388, 342);
    field->SetTabIndex(0);
    field->SetParent(tabPanel1_.get(), tab);
    field->SetReadOnly(true);
    field->SetScrollbarVertical(true);
    field->SetScrollbarHorizontal(false);
    field->SetBackColor(RGB(255, 255, 255));
    field->SetTextColor(RGB(0, 0, 0));
    field->SetTextFont("System");
    field->SetText(HelpText(tab));
    editFields_[tab - 1] = field;
  }
}

std::shared_ptr<TabPanel> HelpWindow::TabPanel1() { return tabPanel1_; }
std::shared_ptr<TextArea> HelpWindow::EditField1() { return editFields_[0]; }
std::shared_ptr<TextArea> HelpWindow::EditField2() { return editFields_[1]; }
std::shared_ptr<TextArea> HelpWindow::EditField3() { return editFields_[2]; }
std::shared_ptr<TextArea> HelpWindow::EditField4() { return editFields_[3]; }
std::shared_ptr<TextArea> HelpWindow::EditField5() { return editFields_[4]; }
std::shared_ptr<TextArea> HelpWindow::EditField6() { return editFields_[5]; }
std::shared_ptr<TextArea> HelpWindow::EditField7() { return editFields_[6]; }

void HelpWindow::AddMenuHandlers(Window& window) {
  window.AddMenuHandler(MenuItemName::FileClose,
                        std::function<bool()>([this] { return _FileClose_Action(); }));
}

void HelpWindow::Event_EnableMenuItems() {
  // The lookup gives null when there is no application or menu bar.
  if (auto item = FileClose()) item->Enabled = true;
}

bool HelpWindow::_FileClose_Action() {
  Close();
  return false;
}

std::shared_ptr<class HelpWindow> HelpWindow() { return WindowInstance<class HelpWindow>(); }
