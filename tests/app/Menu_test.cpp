#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Menu.h"

namespace {

// One item as the tables give it, with its depth: 0 a menu's title, 1 an
// item of the menu, 2 an item of a submenu.
struct Row {
  int depth;
  std::string name, text, shortcut;
  bool autoEnable;
  int index;
  std::string kind;
  bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& r) {
  return out << r.depth << " " << r.name << " \"" << r.text << "\" " << r.shortcut << " "
             << r.autoEnable << " " << r.index << " " << r.kind;
}

void Flatten(const MenuItem& parent, int depth, std::vector<Row>& rows) {
  for (int i = 0; i < parent.Count(); ++i) {
    const MenuItem& item = *parent.Item(i);
    const std::string kind = dynamic_cast<const QuitMenuItem*>(&item)    ? "quit"
                             : dynamic_cast<const AppleMenuItem*>(&item) ? "apple"
                                                                         : "";
    rows.push_back({depth, item.Name, item.Text, item.KeyboardShortcut, item.AutoEnable, item.Index, kind});
    Flatten(item, depth + 1, rows);
  }
}

// The names are written out here, as the tables spell them; everything else
// finds the items through MenuItemName.
TEST(Menu, TheBarHoldsTheFourMenusAsTheTablesGiveThem) {
  // A bar as built: the accessor's one bar keeps what earlier tests of the
  // process checked and enabled.
  class Menu built;
  std::vector<Row> rows;
  Flatten(built, 0, rows);
  std::vector<Row> expected = {
      {0, "UntitledMenu6", "ファイル", "", true, -1, ""},
      {1, "FileClose", "閉じる", "Cmd+W", false, -1, ""},
      {1, "UntitledMenu7", "-", "", true, -1, ""},
      {1, "FileQuit", "終了", "Cmd+Q", true, -1, "quit"},
      {0, "UntitledMenu4", "編集", "", true, -1, ""},
      {1, "EditUndo", "取り消し", "Cmd+Z", false, -1, ""},
      {1, "UntitledMenu5", "-", "", true, -1, ""},
      {1, "EditCut", "カット", "Cmd+X", false, -1, ""},
      {1, "EditCopy", "コピー", "Cmd+C", false, -1, ""},
      {1, "EditPaste", "ペースト", "Cmd+V", false, -1, ""},
      {1, "EditClear", "消去", "", false, -1, ""},
      {0, "UntitledMenu1", "ゲーム", "", true, -1, ""},
      {1, "GameMenuStart", "開始", "Cmd+T", false, -1, ""},
      {1, "UntitledMenu3", "-", "", true, -1, ""},
      {1, "GameMenuTestLevel", "先読み判定", "", false, -1, ""},
      {1, "GameMenuCustom", "背景...", "", false, -1, ""},
      {1, "UntitledSeparator", "-", "", true, -1, ""},
      {1, "GameMenuPicture", "画像変換...", "", false, -1, ""},
      {1, "UntitledMenu2", "-", "", true, -1, ""},
      {1, "GameMenuSound", "効果音", "", true, -1, ""},
      {2, "GameMenuSoundVol", "■■■■■■■■■", "", false, 0, ""},
      {2, "GameMenuSoundVol", "■■■■■■■■", "", false, 1, ""},
      {2, "GameMenuSoundVol", "■■■■■■■", "", false, 2, ""},
      {2, "GameMenuSoundVol", "■■■■■■", "", false, 3, ""},
      {2, "GameMenuSoundVol", "■■■■■", "", false, 4, ""},
      {2, "GameMenuSoundVol", "■■■■", "", false, 5, ""},
      {2, "GameMenuSoundVol", "■■■", "", false, 6, ""},
      {2, "GameMenuSoundVol", "■■", "", false, 7, ""},
      {2, "GameMenuSoundVol", "■", "", false, 8, ""},
      {2, "GameMenuSoundVol", "消音", "", false, 9, ""},
      {0, "UntitledMenu0", "help", "", true, -1, ""},
      {1, "AppleAbout", "ぴよぷくについて...", "", true, -1, "apple"},
      {1, "HelpApp", "ぴよぷくの説明...", "", true, -1, ""},
  };
  EXPECT_EQ(rows, expected);
  // Check marks and enabling keep their defaults until the menu updates.
  EXPECT_FALSE(built.FindItem(MenuItemName::GameMenuTestLevel)->Checked);
  EXPECT_TRUE(built.FindItem(MenuItemName::GameMenuTestLevel)->Enabled);
}

TEST(Menu, TheAccessorBuildsOneBarAndTheVolumeItemsAreFoundByIndex) {
  auto bar = Menu();
  EXPECT_EQ(Menu(), bar);
  EXPECT_EQ(bar->Count(), 4);
  for (int index = 0; index <= 9; ++index) {
    auto item = bar->FindItem(MenuItemName::GameMenuSoundVol, index);
    ASSERT_NE(item, nullptr) << index;
    EXPECT_EQ(item->Index, index);
  }
  // U+25A0 is three bytes in UTF-8: 9 - n squares for step n.
  EXPECT_EQ(bar->FindItem(MenuItemName::GameMenuSoundVol, 3)->Text.size(), 6u * 3u);
}

}  // namespace
