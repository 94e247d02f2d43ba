/*
 * Checks how items on disk are named, listed, created, moved, deleted and marked with Mac type and
 * creator codes, and where the special folders lie. Many tests make a second item with FromPath
 * for the same path, to show that a change reached the disk and not just one object. A listing is
 * taken by Count and then read by number through Item, starting at 1. Scoped seam objects switch
 * the storage of the codes or move a special folder for as long as they live, so their scopes are
 * part of what is tested.
 */
#include "platform/FolderItem.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <optional>

#include "platform/TextStream.h"
#include "platform/TestSeams.h"
#include "tests/platform/NoHang.h"
#include "tests/support/TemporaryFolderCases.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

// Full paths of everything below the folder, hidden entries included. Compared before and after,
// the sets reveal an item added, removed or renamed, but not changed contents.
std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) names.insert(entry.path().string());
  return names;
}

std::vector<std::string> ListedNames(const FolderItem& folder) {
  std::vector<std::string> names;
  // Count is called once, before the loop: it takes a new listing each time, and the numbers must
  // all refer to the same one.
  int count = folder.Count();
  for (int i = 1; i <= count; ++i) names.push_back(folder.Item(i)->Name());
  return names;
}

}  // namespace

TEST(FolderItem, PathPartsOfAnItem) {
  // The slash at the end is dropped; otherwise the name would come out empty.
  auto item = FolderItem::FromPath("/usr/share/");
  EXPECT_EQ(item->Name(), "share");
  EXPECT_EQ(item->NativePath(), "/usr/share");
  EXPECT_EQ(item->Parent()->NativePath(), "/usr");
  EXPECT_EQ(item->Parent()->Parent()->NativePath(), "/");
  // The root is where the chain of parents ends, with null.
  EXPECT_EQ(FolderItem::FromPath("/")->Parent(), nullptr);
  EXPECT_EQ(item->Child("doc")->NativePath(), "/usr/share/doc");
  // Joining to the root must not double the slash.
  EXPECT_EQ(FolderItem::FromPath("/")->Child("usr")->NativePath(), "/usr");
  // An empty path stands for no item, not for the current folder.
  EXPECT_FALSE(FolderItem::FromPath("")->Exists());
}

// Each of these names would reach an existing item if it were joined to the
// path as it is: the folder itself, its parent, a grandchild, or (cut at the
// NUL) the sub-folder.
TEST(FolderItem, ChildRefusesNamesThatLeaveTheFolder) {
  TestFolder tmp;
  tmp.WriteFile("outside", "x");
  tmp.WriteFile("sub/a/b", "inner");
  auto sub = FolderItem::FromPath(tmp.PathOf("sub"));
  const std::set<std::string> before = Entries(tmp.Path());

  // The last name needs its length of 3, because a string built from the bare literal would stop
  // at the NUL and be just "a".
  const std::string names[] = {"", ".", "..", "a/b", "/", "../outside", "a/", std::string("a\0b", 3)};
  for (const std::string& name : names) {
    SCOPED_TRACE("name \"" + name + "\"");
    auto child = sub->Child(name);
    // A refused name still gives an object, one with an empty path, so chained calls need no null
    // check.
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->Exists());
    EXPECT_FALSE(child->Directory());
    EXPECT_EQ(child->NativePath(), "");
    EXPECT_EQ(TextInputStream::Open(child), nullptr);
    EXPECT_EQ(TextOutputStream::Create(child), nullptr);
    EXPECT_FALSE(child->SetMacType("TEXT"));
    EXPECT_FALSE(child->CreateAsFolder());
    EXPECT_FALSE(child->Delete());
    // Both directions are tried: the refused item as the source here, and as the destination of a
    // real file below.
    EXPECT_FALSE(child->MoveFileTo(sub->Child("moved")));
    EXPECT_FALSE(sub->Child("a")->Child("b")->MoveFileTo(child));
    EXPECT_EQ(child->Count(), 0);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(child->TemporaryFolder(), nullptr);
    // Nor does anything below such an item exist.
    EXPECT_FALSE(child->Child("b")->Exists());
    // For the name ".." this would be the real file next to sub if the parts were simply joined.
    EXPECT_FALSE(child->Child("outside")->Exists());
  }
  EXPECT_EQ(Entries(tmp.Path()), before);
  // The entry set cannot show a change of contents, so the one real file is read as well.
  EXPECT_EQ(TextInputStream::Open(sub->Child("a")->Child("b"))->ReadAll(), "inner");
}

TEST(FolderItem, ListsInFileManagerOrder) {
  TestFolder tmp;
  // Written out of order so that the order of creation cannot pass for the sorted one. a02 and a2
  // both count as 2, and the byte 0 puts a02 first; B precedes b for the same reason. With the
  // folder there are nine entries, one of them hidden.
  for (const char* name : {"a10", "b", "Zed", "a2", "B", "a1", ".hidden", "a02"}) tmp.WriteFile(name, "");
  tmp.MakeFolder("folder");
  auto folder = tmp.Item();

  std::vector<std::string> visible;
  int count = folder->Count();
  ASSERT_EQ(count, 9);
  for (int i = 1; i <= count; ++i) {
    auto item = folder->Item(i);
    ASSERT_TRUE(item->Exists());
    EXPECT_EQ(item->Visible(), item->Name() != ".hidden") << item->Name();
    if (item->Visible()) visible.push_back(item->Name());
  }
  // Numbers by value, letter case ignored, ties in byte order.
  EXPECT_EQ(visible, (std::vector<std::string>{"a1", "a02", "a2", "a10", "B", "b", "folder", "Zed"}));
  // Numbers outside 1 to count give null.
  EXPECT_EQ(folder->Item(0), nullptr);
  EXPECT_EQ(folder->Item(count + 1), nullptr);
}

TEST(FolderItem, ListsInThePlayersOrderNotInTheProgramsJapaneseOne) {
  const QLocale::Language system = QLocale::system().language();
  if (system != QLocale::C && system != QLocale::English) GTEST_SKIP() << "the case is written for an English or C locale";
  // The program's locale has to differ from the system's, or the test could not tell which of them
  // orders the listing.
  ASSERT_EQ(QLocale().language(), QLocale::Japanese);
  TestFolder tmp;
  for (const char* name : {"亜", "一"}) tmp.WriteFile(name, "");
  // By radical and stroke, where a Japanese collation would take the JIS order.
  EXPECT_EQ(ListedNames(*tmp.Item()), (std::vector<std::string>{"一", "亜"}));
}

TEST(FolderItem, ListsManyItemsByNumber) {
  TestFolder tmp;
  std::vector<int> numbers(300);
  for (int i = 0; i < 300; ++i) numbers[static_cast<size_t>(i)] = i + 1;
  // The fixed seed keeps the shuffle repeatable from run to run.
  std::shuffle(numbers.begin(), numbers.end(), std::mt19937(7));
  for (int n : numbers) tmp.WriteFile("pict" + std::to_string(n) + ".png", "");

  std::vector<std::string> expected;
  for (int i = 1; i <= 300; ++i) expected.push_back("pict" + std::to_string(i) + ".png");
  // Plain text order would put pict10.png before pict2.png.
  EXPECT_EQ(ListedNames(*tmp.Item()), expected);
}

TEST(FolderItem, ItemUsesTheListingOfCount) {
  TestFolder tmp;
  tmp.WriteFile("b", "");
  auto folder = tmp.Item();
  // Without a Count first, Item lists on demand.
  EXPECT_EQ(folder->Item(1)->Name(), "b");

  ASSERT_EQ(folder->Count(), 1);
  tmp.WriteFile("a", "");
  // The listing from Count stays in force: "a" is on disk but has no number until Count is called
  // again, when it takes number 1 from "b".
  EXPECT_EQ(folder->Item(1)->Name(), "b");
  EXPECT_EQ(folder->Item(2), nullptr);
  ASSERT_EQ(folder->Count(), 2);
  EXPECT_EQ(folder->Item(1)->Name(), "a");

  // Neither a missing item nor a plain file can be listed; both count zero.
  EXPECT_EQ(FolderItem::FromPath(tmp.PathOf("missing"))->Count(), 0);
  EXPECT_EQ(FolderItem::FromPath(tmp.PathOf("a"))->Count(), 0);
}

TEST(FolderItem, CreateAndDelete) {
  TestFolder tmp;
  auto folder = tmp.Item()->Child("new");
  EXPECT_FALSE(folder->Exists());
  EXPECT_TRUE(folder->CreateAsFolder());
  EXPECT_TRUE(folder->Directory());
  EXPECT_TRUE(folder->CreateAsFolder());  // already there
  // Only the last level is created, so a missing parent makes the call fail.
  EXPECT_FALSE(tmp.Item()->Child("missing")->Child("x")->CreateAsFolder());

  tmp.WriteFile("new/file", "x");
  EXPECT_FALSE(folder->Delete());  // not empty
  EXPECT_TRUE(folder->Child("file")->Delete());
  EXPECT_FALSE(folder->Child("file")->Exists());
  EXPECT_FALSE(folder->Child("file")->Delete());
  EXPECT_TRUE(folder->Delete());
  EXPECT_FALSE(folder->Exists());
}

TEST(FolderItem, MoveReplacesTheDestination) {
  TestFolder tmp;
  tmp.WriteFile("from", "new");
  tmp.WriteFile("to", "old");
  auto from = tmp.Item()->Child("from");
  auto to = tmp.Item()->Child("to");
  ASSERT_TRUE(from->MoveFileTo(to));
  EXPECT_FALSE(from->Exists());
  EXPECT_EQ(TextInputStream::Open(to)->ReadAll(), "new");
  EXPECT_FALSE(from->MoveFileTo(to));  // gone
  // A null destination is refused, not followed.
  EXPECT_FALSE(to->MoveFileTo(nullptr));
}

class MacCodes : public testing::TestWithParam<bool> {
 protected:
  // The parameter picks the storage: true puts the codes into side files. The framework sets it
  // before it builds the fixture, so it can be read here.
  ScopedMacCodeSideFiles sideFiles_{GetParam()};
  TestFolder tmp;
};

TEST_P(MacCodes, KeptWithTheFile) {
  std::string path = tmp.WriteFile("ぴよぷくの設定", "00");
  auto file = FolderItem::FromPath(path);
  EXPECT_EQ(file->MacType(), "");
  ASSERT_TRUE(file->SetMacType("PREF"));
  ASSERT_TRUE(file->SetMacCreator("Mupo"));

  // A second object for the same path can know the codes only from the disk.
  auto fresh = FolderItem::FromPath(path);
  EXPECT_EQ(fresh->MacType(), "PREF");
  EXPECT_EQ(fresh->MacCreator(), "Mupo");

  // Only four-byte codes; a refused one leaves the code as it was.
  EXPECT_FALSE(fresh->SetMacType("ABC"));
  EXPECT_FALSE(fresh->SetMacType("ABCDE"));
  EXPECT_EQ(file->MacType(), "PREF");
  EXPECT_FALSE(tmp.Item()->Child("missing")->SetMacType("PREF"));

  // An empty code clears the type and leaves the creator alone. The older object "fresh" sees this
  // at once, so the code is read anew on each call.
  ASSERT_TRUE(file->SetMacType(""));
  EXPECT_EQ(fresh->MacType(), "");
  EXPECT_EQ(fresh->MacCreator(), "Mupo");
}

TEST_P(MacCodes, TravelWithAMove) {
  auto folder = tmp.Item();
  tmp.WriteFile("shadow", "new");
  tmp.WriteFile("base", "old");
  tmp.WriteFile("plain", "plain");
  auto shadow = folder->Child("shadow");
  auto base = folder->Child("base");
  ASSERT_TRUE(shadow->SetMacType("PREF") && shadow->SetMacCreator("Mupo"));
  ASSERT_TRUE(base->SetMacType("OLD1") && base->SetMacCreator("OLD2"));

  ASSERT_TRUE(shadow->MoveFileTo(base));
  EXPECT_EQ(FolderItem::FromPath(tmp.PathOf("base"))->MacType(), "PREF");
  EXPECT_EQ(FolderItem::FromPath(tmp.PathOf("base"))->MacCreator(), "Mupo");

  // A file without codes moved over one with codes leaves none behind.
  ASSERT_TRUE(folder->Child("plain")->MoveFileTo(base));
  // With side files, those of the replaced file have to go as well, or "plain" would inherit PREF
  // and Mupo.
  EXPECT_EQ(base->MacType(), "");
  EXPECT_EQ(base->MacCreator(), "");

  // Deleting takes the codes along: nothing is left in the folder.
  ASSERT_TRUE(base->SetMacType("PREF"));
  ASSERT_TRUE(base->Delete());
  // Count includes hidden items, so a side file left behind would show up here.
  EXPECT_EQ(folder->Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Storage, MacCodes, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           // Ends the test's name, as in
                           // Storage/MacCodes.KeptWithTheFile/SideFiles.
                           return info.param ? "SideFiles" : "ExtendedAttributes";
                         });

TEST(MacCodeSideFiles, HiddenAndReadWithoutTheSeam) {
  TestFolder tmp;
  std::string path = tmp.WriteFile("picture.png", "");
  // Held in an optional so that reset can end the seam halfway through the test.
  std::optional<ScopedMacCodeSideFiles> sideFiles(std::in_place);
  bool set = FolderItem::FromPath(path)->SetMacType("PNGf");
  sideFiles.reset();
  ASSERT_TRUE(set);

  char value[8];
  // -1 shows that the code is not in an extended attribute, so the read further down has to come
  // from the side file.
  EXPECT_EQ(getxattr(path.c_str(), "user.mac.type", value, sizeof value), -1);
  auto folder = tmp.Item();
  // The picture and its side file, which must be hidden.
  ASSERT_EQ(folder->Count(), 2);
  for (int i = 1; i <= 2; ++i) {
    auto item = folder->Item(i);
    EXPECT_EQ(item->Visible(), item->Name() == "picture.png") << item->Name();
  }
  // A later run on a file system that takes extended attributes still finds it.
  EXPECT_EQ(FolderItem::FromPath(path)->MacType(), "PNGf");
  // Clearing it where extended attributes work clears the side file too.
  ASSERT_TRUE(FolderItem::FromPath(path)->SetMacType(""));
  EXPECT_EQ(FolderItem::FromPath(path)->MacType(), "");
  EXPECT_EQ(folder->Count(), 1);
}

// Leftovers of an interrupted write, whatever they are, never block or stop
// the next one: a FIFO there would hold an ordinary open for ever.
TEST(MacCodeSideFiles, WrittenPastALeftoverOfAnyKind) {
  TestFolder tmp;
  std::string path = tmp.WriteFile("ぴよぷくの設定", "00");
  const std::string leftover = tmp.PathOf(".ぴよぷくの設定.maccodes.tmp");
  ScopedMacCodeSideFiles sideFiles;
  // The plain file comes first, and the write has to clear it away: mkfifo fails if the name is
  // still taken.
  for (bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "FIFO" : "file");
    if (fifo) {
      ASSERT_EQ(mkfifo(leftover.c_str(), 0600), 0);
    } else {
      tmp.WriteFile(".ぴよぷくの設定.maccodes.tmp", "stale");
    }
    // A different code in each round, so that the second read cannot be satisfied by what the
    // first one wrote.
    const std::string code = fifo ? "FIFO" : "FILE";
    EXPECT_TRUE(WithoutBlockingOnFifo(leftover, [&] { return FolderItem::FromPath(path)->SetMacType(code); }));
    EXPECT_EQ(FolderItem::FromPath(path)->MacType(), code);
  }
}

TEST(FolderItem, VolumeAndFolderIdentifiers) {
  TestFolder tmp;
  tmp.WriteFile("one/a", "");
  tmp.WriteFile("one/b", "");
  tmp.WriteFile("two/c", "");
  auto a = FolderItem::FromPath(tmp.PathOf("one/a"));
  auto b = FolderItem::FromPath(tmp.PathOf("one/b"));
  auto c = FolderItem::FromPath(tmp.PathOf("two/c"));
  EXPECT_NE(a->MacVRefNum(), 0);
  // The volume is the same for both folders, while the folder number below belongs to the item's
  // parent: a and b share one, c has another.
  EXPECT_EQ(a->MacVRefNum(), c->MacVRefNum());
  EXPECT_NE(a->MacDirID(), 0);
  EXPECT_EQ(a->MacDirID(), b->MacDirID());
  EXPECT_NE(a->MacDirID(), c->MacDirID());
  // Zero means no number, here because the parent does not exist.
  EXPECT_EQ(FolderItem::FromPath(tmp.PathOf("missing/x"))->MacDirID(), 0);
}

TEST(FolderItem, TemporaryFolderIsHiddenBesideTheItem) {
  TestFolder tmp;
  std::string path = tmp.WriteFile("prefs/ぴよぷくの設定", "00");
  auto temporary = FolderItem::FromPath(path)->TemporaryFolder();
  ASSERT_NE(temporary, nullptr);
  EXPECT_TRUE(temporary->Directory());
  EXPECT_FALSE(temporary->Visible());
  EXPECT_EQ(temporary->Parent()->NativePath(), tmp.PathOf("prefs"));

  struct stat folderStat, fileStat;
  ASSERT_EQ(stat(temporary->NativePath().c_str(), &folderStat), 0);
  ASSERT_EQ(stat(path.c_str(), &fileStat), 0);
  // On the same device a file can be renamed out of the temporary folder into place; rename does
  // not work across file systems.
  EXPECT_EQ(folderStat.st_dev, fileStat.st_dev);
  // The mask drops the bits for the kind of file and leaves the permissions: the owner alone may
  // enter.
  EXPECT_EQ(folderStat.st_mode & 0777, 0700u);
  // Found again, not made anew.
  EXPECT_EQ(FolderItem::FromPath(path)->TemporaryFolder()->NativePath(), temporary->NativePath());
}

TEST(FolderItem, TemporaryFolderRefusesWhatItCannotTrust) {
  TestFolder tmp;
  tmp.WriteFile("linked/file", "");
  tmp.MakeFolder("elsewhere");
  // The link leads to a real folder that could be used, yet it has to be refused because it is a
  // link.
  ASSERT_EQ(symlink(tmp.PathOf("elsewhere").c_str(), tmp.PathOf("linked/.Temporary Items").c_str()), 0);
  EXPECT_EQ(FolderItem::FromPath(tmp.PathOf("linked/file"))->TemporaryFolder(), nullptr);

  tmp.WriteFile("blocked/file", "");
  // A plain file already has the name, so no folder can be made there.
  tmp.WriteFile("blocked/.Temporary Items", "a file");
  EXPECT_EQ(FolderItem::FromPath(tmp.PathOf("blocked/file"))->TemporaryFolder(), nullptr);

  EXPECT_EQ(FolderItem::FromPath(tmp.PathOf("missing/file"))->TemporaryFolder(), nullptr);
}

class UnusableTemporaryFolder : public testing::TestWithParam<TemporaryFolderCase> {};

TEST_P(UnusableTemporaryFolder, IsNotHandedOut) {
  TestFolder tmp;
  const std::string file = tmp.WriteFile("ぴよぷくの設定", "00");
  // Sets up the case inside the folder and returns an empty text, or the reason why it cannot be
  // set up here, which skips the test.
  const std::string why = GetParam().arrange(tmp.Path());
  if (!why.empty()) GTEST_SKIP() << why;
  EXPECT_EQ(FolderItem::FromPath(file)->TemporaryFolder(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableTemporaryFolder, testing::ValuesIn(UnusableTemporaryFolders()),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(SpecialFolder, ApplicationAndResourcesBesideTheExecutable) {
  // The system's own link to the running program gives an answer that does not depend on the code
  // under test.
  std::string executable = fs::read_symlink("/proc/self/exe").string();
  std::string folder = fs::path(executable).parent_path().string();
  EXPECT_EQ(SpecialFolder::ApplicationFolder()->NativePath(), folder);
  EXPECT_EQ(GetFolderItem("")->NativePath(), folder);
  EXPECT_EQ(GetFolderItem("picts")->NativePath(), folder + "/picts");
  // Names that climb out of the application folder are refused here just as Child refuses them.
  EXPECT_FALSE(GetFolderItem("../picts")->Exists());
  EXPECT_EQ(SpecialFolder::Resources()->NativePath(), folder + "/resources");

  TestFolder tmp;
  {
    ScopedSpecialFolder application(ScopedSpecialFolder::Which::Application, tmp.Path());
    ScopedSpecialFolder resources(ScopedSpecialFolder::Which::Resources, tmp.PathOf("res"));
    EXPECT_EQ(GetFolderItem("")->NativePath(), tmp.Path());
    EXPECT_EQ(SpecialFolder::Resources()->NativePath(), tmp.PathOf("res"));
  }
  // With the overrides out of scope, both folders must be back beside the executable.
  EXPECT_EQ(GetFolderItem("")->NativePath(), folder);
  EXPECT_EQ(SpecialFolder::Resources()->NativePath(), folder + "/resources");
}

TEST(SpecialFolder, PreferencesFollowTheEnvironment) {
  TestFolder tmp;
  // Copied before setenv, which may make the pointer from getenv invalid. savedConfig is later
  // tested for null only, and its text comes from the copy.
  std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
  const char* savedConfig = getenv("XDG_CONFIG_HOME");
  std::string savedConfigValue = savedConfig ? savedConfig : "";
  setenv("HOME", tmp.PathOf("home").c_str(), 1);

  setenv("XDG_CONFIG_HOME", tmp.PathOf("config/deep").c_str(), 1);
  EXPECT_EQ(SpecialFolder::Preferences()->NativePath(), tmp.PathOf("config/deep"));
  // Neither config nor deep existed before, so Preferences creates the whole path, unlike
  // CreateAsFolder.
  EXPECT_TRUE(SpecialFolder::Preferences()->Directory());

  // A relative setting is not to be trusted: the default is used.
  setenv("XDG_CONFIG_HOME", "relative/config", 1);
  EXPECT_EQ(SpecialFolder::Preferences()->NativePath(), tmp.PathOf("home/.config"));
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SpecialFolder::Preferences()->NativePath(), tmp.PathOf("home/.config"));
  EXPECT_TRUE(SpecialFolder::Preferences()->Directory());

  {
    ScopedSpecialFolder preferences(ScopedSpecialFolder::Which::Preferences, tmp.PathOf("seam"));
    EXPECT_EQ(SpecialFolder::Preferences()->NativePath(), tmp.PathOf("seam"));
    // A folder given by the seam is reported as it stands and not created.
    EXPECT_FALSE(SpecialFolder::Preferences()->Exists());
  }
  EXPECT_EQ(SpecialFolder::Preferences()->NativePath(), tmp.PathOf("home/.config"));

  setenv("HOME", savedHome.c_str(), 1);
  // The variable is unset by now, so it is put back only if it was there at the start.
  if (savedConfig) setenv("XDG_CONFIG_HOME", savedConfigValue.c_str(), 1);
}
