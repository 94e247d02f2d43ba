// The background picture model: the choice by name or file, groups, the
// statuses, the random picks and the fallbacks at a game start.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/game/BackPictureTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Drives the background picture model through choosing, starting and clearing, and checks both its
// state and the pixels it shows. A choice by name or by file only lists candidates and sets the
// status to Changed; GameStart then picks one, renders it into the buffer and sets InUse.
// GameClear turns InUse into Cleared, which lets the next start move to another candidate, while a
// start without a clear keeps the picture. The tests write small solid pictures below "picts" in a
// fresh application folder, so a single pixel tells which file was picked. Random picks are
// steered through FixRnd, which must be called before the start it is meant to govern.
constexpr Color kRed = RGB(200, 0, 0);
constexpr Color kGreen = RGB(0, 180, 0);
constexpr Color kBlue = RGB(0, 0, 190);

// Gives each file of a group its own colour, so a pixel identifies the index: Shade(16) is RGB(26,
// 100, 239). The channels stay in range for i from 0 to 245; the groups here need no more than 17.
Color Shade(int i) { return RGB(10 + i, 100, 255 - i); }

// Fixture for the tests that need one model. The application and resources folders belong to the
// base class, so they are already redirected when the model is built and draws its standard
// picture.
class BackPictureModel : public AppFolderTest {
 protected:
  // One pixel near the centre is enough where the candidates are solid colours; ShowsOnly is for
  // proving that nothing of an earlier picture is left.
  Color Shown() const { return PixelOf(model.GetPicture(), 200, 200); }
  // The whole buffer shows one colour.
  bool ShowsOnly(Color color) const { return CountNot(model.GetPicture(), color) == 0; }

  BackPictureProbe model;
};

// Fixes the state the other tests start from: InUse with no candidates, and a current index of -1,
// which stands for the standard picture rather than a file.
TEST_F(BackPictureModel, StartsWithTheStandardPictureAndNoChoice) {
  EXPECT_TRUE(ShowsOnly(kBackColor));
  EXPECT_EQ(model.ItsPictureStatus, BackPicture::PictureStatusInUse);
  EXPECT_EQ(model.ItsFileCount, 0);
  EXPECT_EQ(model.ItsFileCurrent, -1);
  EXPECT_EQ(model.ItsFileArrey.size(), 16u);
  EXPECT_EQ(model.ItsPictureName, "");
  EXPECT_EQ(model.ItsPictureFile, nullptr);
  // Nothing chosen: a start keeps the standard picture in the same buffer.
  auto buffer = model.GetPicture();
  model.GameStart();
  // Compares the pointers, not the pixels: callers that hold the buffer must still hold the right
  // one after a start.
  EXPECT_EQ(model.GetPicture(), buffer);
  EXPECT_TRUE(ShowsOnly(kBackColor));
}

TEST_F(BackPictureModel, SingleFileByNameIsRenderedAtTheNextStart) {
  PictFile("red.png", kRed);
  // Kept to prove that the later start draws into this same picture object instead of replacing
  // it.
  auto buffer = model.GetPicture();
  model.SetPictureName("red.png");
  EXPECT_EQ(model.ItsPictureStatus, BackPicture::PictureStatusChanged);
  EXPECT_EQ(model.ItsPictureName, "red.png");
  EXPECT_EQ(model.ItsFileCount, 1);
  EXPECT_EQ(model.ItsFileArrey[0]->Name(), "red.png");
  EXPECT_TRUE(ShowsOnly(kBackColor)) << "the choice waits for the start";

  model.GameStart();
  EXPECT_EQ(model.ItsPictureStatus, BackPicture::PictureStatusInUse);
  EXPECT_EQ(model.ItsFileCurrent, 0);
  EXPECT_EQ(model.GetPicture(), buffer);
  EXPECT_TRUE(ShowsOnly(kRed));

  // Back to the standard picture.
  model.SetPictureName("");
  // The empty name is a choice like any other: it sets Changed with no candidates, and the repaint
  // waits for the next start.
  EXPECT_EQ(model.ItsPictureStatus, BackPicture::PictureStatusChanged);
  EXPECT_EQ(model.ItsFileCount, 0);
  model.GameStart();
  EXPECT_EQ(model.ItsFileCurrent, -1);
  EXPECT_TRUE(ShowsOnly(kBackColor));
}

TEST_F(BackPictureModel, FileChosenDirectly) {
  PictFile("red.png", kRed);
  model.SetPictureName("red.png");
  // Saved outside "picts" on purpose: a file given directly is not bound to that folder, as a name
  // is.
  const std::string elsewhere = SavePicture(app_, "elsewhere/green.png", Solid(400, 400, kGreen));
  auto file = FolderItem::FromPath(elsewhere);
  model.SetPictureFile(file);
  EXPECT_EQ(model.ItsPictureFile, file);
  // Name and file exclude each other. Choosing a file empties the name set just before, and the
  // last line of the test checks the opposite direction.
  EXPECT_EQ(model.ItsPictureName, "");
  EXPECT_EQ(model.ItsFileCount, 1);
  // The only candidate is the very item passed in, not a second one made from its path.
  EXPECT_EQ(model.ItsFileArrey[0], file);
  EXPECT_EQ(model.ItsPictureStatus, BackPicture::PictureStatusChanged);
  model.GameStart();
  EXPECT_TRUE(ShowsOnly(kGreen));

  // A name afterwards forgets the file.
  model.SetPictureName("red.png");
  EXPECT_EQ(model.ItsPictureFile, nullptr);
}

TEST_F(BackPictureModel, GroupOfOneKeepsItsPictureAfterAClearWithoutReadingAgain) {
  PictFile("solo/red.png", kRed);
  model.SetPictureName("solo");
  EXPECT_EQ(model.ItsFileCount, 1);
  model.GameStart();
  EXPECT_TRUE(ShowsOnly(kRed));
  // With one candidate there is no other to move to, so the start after this clear only has to
  // return the status to InUse.
  model.GameClear();
  EXPECT_EQ(model.ItsPictureStatus, BackPicture::PictureStatusCleared);
  fs::remove(app_.PathOf("picts/solo/red.png"));  // reading it now would give OopsPict
  model.GameStart();
  EXPECT_EQ(model.ItsPictureStatus, BackPicture::PictureStatusInUse);
  EXPECT_TRUE(ShowsOnly(kRed));
}

TEST_F(BackPictureModel, GroupOfTwoTakesTheOtherFileAfterEachClear) {
  PictFile("pair/a.png", kRed);
  PictFile("pair/b.png", kGreen);
  model.SetPictureName("pair");
  ASSERT_EQ(model.ItsFileCount, 2);
  EXPECT_EQ(model.ItsFileArrey[0]->Name(), "a.png");
  EXPECT_EQ(model.ItsFileArrey[1]->Name(), "b.png");
  // The fresh pick takes 300 mod 2 = 0. Fixing it here gives the loop below a known first file.
  FixRnd(0.3);  // r = 300: the first pick is index 0
  model.GameStart();
  EXPECT_EQ(Shown(), kRed);
  for (int round = 0; round < 4; ++round) {
    // After a clear the step is 1 + r mod (count - 1). With two files that is 1 + r mod 1 = 1
    // whatever r is, so the picks must alternate.
    FixRnd(0.001 * (round * 7 + 1));  // any r: the other one each time
    // Must be read before the start, which overwrites the index.
    const int before = model.ItsFileCurrent;
    model.GameClear();
    model.GameStart();
    EXPECT_EQ(model.ItsFileCurrent, 1 - before);
    EXPECT_EQ(Shown(), model.ItsFileCurrent == 0 ? kRed : kGreen);
  }
}

TEST_F(BackPictureModel, DeadEndKeepsThePictureInUse) {
  PictFile("pair/a.png", kRed);
  PictFile("pair/b.png", kGreen);
  model.SetPictureName("pair");
  FixRnd(0.0);
  model.GameStart();
  EXPECT_EQ(Shown(), kRed);
  // No GameClear: the next games show the same picture, without reading it.
  fs::remove(app_.PathOf("picts/pair/a.png"));
  // r = 999 would give 999 mod 2 = 1 on a fresh pick, so an index that stays 0 shows that these
  // starts made no pick at all.
  FixRnd(0.999);
  model.GameStart();
  model.GameStart();
  EXPECT_EQ(model.ItsPictureStatus, BackPicture::PictureStatusInUse);
  EXPECT_EQ(model.ItsFileCurrent, 0);
  EXPECT_TRUE(ShowsOnly(kRed));
}

// A clear must not touch a choice that is still waiting. If Changed became Cleared here, the next
// start would step on from an index that belongs to the earlier choice.
TEST_F(BackPictureModel, GameClearActsOnlyOnAPictureInUse) {
  PictFile("red.png", kRed);
  model.SetPictureName("red.png");
  model.GameClear();
  EXPECT_EQ(model.ItsPictureStatus, BackPicture::PictureStatusChanged);
  model.GameStart();
  model.GameClear();
  // The second clear in a row finds the status already Cleared and leaves it so.
  model.GameClear();
  EXPECT_EQ(model.ItsPictureStatus, BackPicture::PictureStatusCleared);
}

// Picks: r = Rnd * 1000 truncated; a fresh start takes r mod count, a start
// after a clear never the index in use.
struct PickCase {
  // What the fixed random source returns during the start under test.
  double rnd;
  // Stays below ten in the cases, so that f0, f1 and so on sort by name in the order of their
  // numbers and the index equals the number in the name.
  int count;
  int before;  // -1: a fresh choice; otherwise the index in use before a clear
  // Expected index, which also gives the expected colour through Shade.
  int picked;
};

class BackPicturePick : public AppFolderTest, public testing::WithParamInterface<PickCase> {};

TEST_P(BackPicturePick, PicksByRnd) {
  const PickCase c = GetParam();
  for (int i = 0; i < c.count; ++i) PictFile("group/f" + std::to_string(i) + ".png", Shade(i));
  BackPictureProbe model;
  model.SetPictureName("group");
  ASSERT_EQ(model.ItsFileCount, c.count);
  // Prepares a start after a clear. The first start is needed because GameClear acts only on a
  // picture in use; whatever it picked is then replaced by the index the case asks for.
  if (c.before >= 0) {
    model.GameStart();
    model.ItsFileCurrent = c.before;
    model.GameClear();
  }
  // Set after the preparation, so the value governs only the start being tested.
  FixRnd(c.rnd);
  model.GameStart();
  EXPECT_EQ(model.ItsFileCurrent, c.picked);
  // Checks the picture as well as the index, since the right index with the wrong file rendered
  // would pass the line above.
  EXPECT_EQ(PixelOf(model.GetPicture(), 10, 10), Shade(c.picked));
}

// The last number in each sum below is r mod (count - 1). For 0.5 with five files and index 4 in
// use, 500 mod 4 = 0, so the pick is (4 + 1 + 0) mod 5 = 0. The step lies between 1 and count - 1,
// which is why it cannot land on the index in use.
INSTANTIATE_TEST_SUITE_P(Picks, BackPicturePick,
                         testing::Values(PickCase{0.0, 3, -1, 0}, PickCase{0.5, 3, -1, 2},    // 500 mod 3
                                         PickCase{0.9999999, 3, -1, 0},                      // r = 999
                                         PickCase{0.0014, 7, -1, 1},                          // r = 1
                                         PickCase{0.0, 3, 2, 0},                              // (2+1+0) mod 3
                                         PickCase{0.0015, 3, 2, 1},                            // (2+1+1) mod 3
                                         PickCase{0.999, 3, 0, 2},                            // (0+1+1) mod 3
                                         PickCase{0.5, 5, 4, 0}),                             // (4+1+0) mod 5
                         [](const testing::TestParamInfo<PickCase>& info) { return "Pick" + std::to_string(info.index); });

// A negative value is the hard case: -0.5 truncates to r = -500, and -500 % 3 is -2 in C++, which
// is no valid index. The test asks only for an index within the group, not for a particular one.
TEST_F(BackPictureModel, RndOutsideItsRangeNeverPicksOutsideTheGroup) {
  for (int i = 0; i < 3; ++i) PictFile("group/f" + std::to_string(i) + ".png", Shade(i));
  model.SetPictureName("group");
  for (double rnd : {-0.5, 1.0, 7.0}) {
    FixRnd(rnd);
    // Choosing the name again makes the next start a fresh pick, so each value goes through both
    // formulas: this one first, then the one used after a clear.
    model.SetPictureName("group");
    model.GameStart();
    EXPECT_GE(model.ItsFileCurrent, 0);
    EXPECT_LT(model.ItsFileCurrent, 3);
    model.GameClear();
    model.GameStart();
    EXPECT_GE(model.ItsFileCurrent, 0);
    EXPECT_LT(model.ItsFileCurrent, 3);
  }
}

// Seventeen files are one more than the 16 entries the array begins with. The names are padded
// with a zero, because f10 would otherwise sort before f2 and the index would no longer match the
// number.
TEST_F(BackPictureModel, GroupOfSeventeenGrowsTheArray) {
  for (int i = 0; i < 17; ++i) PictFile("many/f" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png", Shade(i));
  model.SetPictureName("many");
  EXPECT_EQ(model.ItsFileCount, 17);
  // The last index is 32, so the array now has 33 entries while only 17 of them are candidates.
  EXPECT_EQ(model.ItsFileArrey.size() - 1, 32u);
  for (int i = 0; i < 17; ++i)
    EXPECT_EQ(model.ItsFileArrey[i]->Name(), "f" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png");
  // The half keeps the product clear of a whole number: 16.5 truncates to 16 even if the
  // multiplication is slightly off, and 16 mod 17 = 16.
  FixRnd(0.0165);  // r = 16: the last one
  model.GameStart();
  EXPECT_EQ(model.ItsFileCurrent, 16);
  EXPECT_EQ(Shown(), Shade(16));

  // A smaller group later leaves the array as large as it was.
  PictFile("few/a.png", kRed);
  model.SetPictureName("few");
  EXPECT_EQ(model.ItsFileCount, 1);
  // Because the array does not shrink, ItsFileCount and not the array's size tells how many
  // entries are candidates.
  EXPECT_EQ(model.ItsFileArrey.size() - 1, 32u);
}

TEST_F(BackPictureModel, HundredsOfFilesAreListedWithoutOpeningAny) {
  // Not pictures at all, but for one: choosing the group must not read them.
  char name[32];
  // Three digits keep p000 to p299 in numeric order when sorted by name, so index 200 is p200.png.
  for (int i = 0; i < 300; ++i) {
    std::snprintf(name, sizeof name, "big/p%03d.png", i);
    // Leaves out the one number that gets a real picture below. Any other pick would read text and
    // show OopsPict instead of green.
    if (i != 200) app_.WriteFile("picts/" + std::string(name), "not a picture");
  }
  PictFile("big/p200.png", kGreen);
  model.SetPictureName("big");
  EXPECT_EQ(model.ItsFileCount, 300);
  EXPECT_GE(static_cast<int>(model.ItsFileArrey.size()), 301);
  FixRnd(0.5);  // r = 500: 500 mod 300 = 200
  model.GameStart();
  EXPECT_EQ(model.ItsFileCurrent, 200);
  EXPECT_TRUE(ShowsOnly(kGreen));
}

// A folder that holds something, though no usable file, is accepted as a choice with no
// candidates. That differs from a completely empty folder, whose name is refused and leaves the
// previous choice alone.
TEST_F(BackPictureModel, GroupOfOnlyFoldersAndInvisibleFilesShowsTheStandardPicture) {
  PictFile("red.png", kRed);
  model.SetPictureName("red.png");
  // Puts red into the buffer first, so the final check proves that the standard picture was really
  // drawn again.
  model.GameStart();
  app_.MakeFolder("picts/hollow/inner");
  PictFile("hollow/inner/deep.png", kGreen);  // groups do not nest
  PictFile("hollow/.hidden.png", kBlue);
  model.SetPictureName("hollow");
  EXPECT_EQ(model.ItsPictureName, "hollow");
  EXPECT_EQ(model.ItsFileCount, 0);
  EXPECT_EQ(model.ItsPictureStatus, BackPicture::PictureStatusChanged);
  model.GameStart();
  EXPECT_EQ(model.ItsFileCurrent, -1);
  EXPECT_TRUE(ShowsOnly(kBackColor));
}

// The folder sorts between the two visible files, so the indexes also show that skipped items
// leave no gap in the candidates.
TEST_F(BackPictureModel, MixedGroupCountsOnlyVisibleFiles) {
  PictFile("mixed/a.png", kRed);
  PictFile("mixed/.b.png", kGreen);
  app_.MakeFolder("picts/mixed/c");
  PictFile("mixed/d.png", kBlue);
  model.SetPictureName("mixed");
  ASSERT_EQ(model.ItsFileCount, 2);
  EXPECT_EQ(model.ItsFileArrey[0]->Name(), "a.png");
  EXPECT_EQ(model.ItsFileArrey[1]->Name(), "d.png");
}

// Which items of a group are its files: one rule for the model's candidates
// and for every count of them. Each case puts one item beside a picture.
struct GroupItemCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  std::string item;  // its name in the group: bytes, not text
  std::function<void(const TestFolder&, const std::string&)> make;  // makes it at that path
  // Whether the item must count as one of the group's files.
  bool file;
};

// A relative target is resolved from the folder the link lies in. So "x" stored at g/x points to
// itself, and "." points to the group.
void Link(const std::string& target, const std::string& path) { ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0); }
// Takes the folder without using it, so that it has the same signature as the other makers and can
// stand in the table directly.
void Text(const TestFolder&, const std::string& path) { std::ofstream(path) << "text"; }

class BackPictureGroupItem : public AppFolderTest, public testing::WithParamInterface<GroupItemCase> {};

// Asks for the same answer in each place that counts: the test of one item, both forms of the
// group count, and the model's candidate list. A change to the rule in one of them alone fails
// here.
TEST_P(BackPictureGroupItem, CountsByOneRule) {
  const GroupItemCase& c = GetParam();
  PictFile("g/a.png", kRed);
  const std::string path = app_.PathOf("picts/g/" + c.item);
  c.make(app_, path);
  EXPECT_EQ(BackPicture::IsGroupFile(*FolderItem::FromPath(path)), c.file);
  // The picture a.png is always there; the item adds one only if it counts.
  const int32_t files = c.file ? 2 : 1;
  EXPECT_EQ(BackPicture::GetGroupFileCount(*PictItem("g")), files);
  EXPECT_EQ(BackPicture::GetGroupFileCount("g"), files);

  BackPictureProbe model;
  ASSERT_TRUE(model.SetPictureName("g"));
  ASSERT_EQ(model.ItsFileCount, files);
  // A start on the item itself neither hangs nor fails: none is a picture,
  // so it shows OopsPict.
  int other = 0;
  while (other < files - 1 && model.ItsFileArrey[other]->Name() == "a.png") ++other;
  // The search above finds the item by name instead of assuming its place, since the cases include
  // a name that is not valid text. If the item does not count, index 0 is a.png itself.
  EXPECT_EQ(model.ItsFileArrey[other]->Name(), c.file ? c.item : "a.png");
  // Adding a half makes r truncate to exactly this index: 1.5 / 1000 gives r = 1, and 1 mod 2 = 1.
  FixRnd((other + 0.5) / 1000.0);
  // With the FIFO this start is the critical step: an ordinary blocking open for reading would
  // wait for a writer, and none ever comes.
  model.GameStart();
  EXPECT_EQ(model.ItsFileCurrent, other);
  EXPECT_EQ(CountNot(model.GetPicture(), c.file ? kOopsColor : kRed), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Items, BackPictureGroupItem,
    testing::Values(
        GroupItemCase{"TextFile", "x", Text, true},
        GroupItemCase{"NameNotUtf8", "\xff\xfe.png", Text, true},
        GroupItemCase{"UnreadableFile", "x",
                      [](const TestFolder& app, const std::string& p) {
                        // The content is text, so even a user whose rights override the file mode
                        // gets OopsPict and the case holds for both.
                        Text(app, p);
                        ASSERT_EQ(chmod(p.c_str(), 0), 0);
                      },
                      true},
        GroupItemCase{"Fifo", "x", [](const TestFolder&, const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
                      true},
        GroupItemCase{"LinkToAFile", "x",
                      [](const TestFolder& app, const std::string& p) { Link(app.WriteFile("elsewhere", "text"), p); },
                      true},
        GroupItemCase{"BrokenLink", "x", [](const TestFolder& app, const std::string& p) { Link(app.PathOf("gone"), p); },
                      false},
        GroupItemCase{"LinkToItself", "x", [](const TestFolder&, const std::string& p) { Link("x", p); }, false},
        GroupItemCase{"LinkToItsGroup", "x", [](const TestFolder&, const std::string& p) { Link(".", p); }, false},
        GroupItemCase{"Folder", "x", [](const TestFolder&, const std::string& p) { fs::create_directory(p); }, false},
        GroupItemCase{"LinkToAFolder", "x",
                      [](const TestFolder& app, const std::string& p) { Link(app.MakeFolder("elsewhere"), p); }, false},
        GroupItemCase{"DotFile", ".x", Text, false}),
    [](const testing::TestParamInfo<GroupItemCase>& info) { return std::string(info.param.name); });

// Choosing the name already in force is not skipped as unchanged: it asks for a new pick and a new
// read of the file.
TEST_F(BackPictureModel, SameNameAgainPicksAfresh) {
  PictFile("red.png", kRed);
  model.SetPictureName("red.png");
  model.GameStart();
  model.SetPictureName("red.png");
  EXPECT_EQ(model.ItsPictureStatus, BackPicture::PictureStatusChanged);
}

// Names that cannot be used leave the previous choice in force.
TEST_F(BackPictureModel, UnusableNamesLeaveThePreviousChoice) {
  PictFile("red.png", kRed);
  app_.MakeFolder("picts/empty");
  // This file and the picture after it really exist beside "picts". So "../x" and "../x.png" must
  // be refused for leaving the folder, not because nothing is there.
  app_.WriteFile("x", "beside picts");
  SavePicture(app_, "x.png", Solid(40, 40, kBlue));
  // A real picture one level down, so that "a/b" must be refused as a path rather than as a
  // missing file.
  PictFile("a/b", kGreen);
  PictFile("a/c.png", kGreen);
  EXPECT_TRUE(model.SetPictureName("red.png"));
  model.GameStart();
  // Kept to check by pointer that a refused name does not even rebuild the candidate list.
  const auto chosen = model.ItsFileArrey[0];

  for (const char* name : {"missing.png", "empty", "../x", "../x.png", "a/b", "./red.png", ".", "..", "/",
                           "a/", "picts"}) {
    // A refused name reports false and changes nothing. The status has to stay InUse as well, or
    // the next start would pick again although no new choice was made.
    EXPECT_FALSE(model.SetPictureName(name)) << name;
    EXPECT_EQ(model.ItsPictureName, "red.png") << name;
    EXPECT_EQ(model.ItsFileCount, 1) << name;
    EXPECT_EQ(model.ItsFileArrey[0], chosen) << name;
    EXPECT_EQ(model.ItsPictureStatus, BackPicture::PictureStatusInUse) << name;
  }
  model.GameStart();
  EXPECT_TRUE(ShowsOnly(kRed));
}

TEST_F(BackPictureModel, MissingOrFilePictsIgnoresEveryName) {
  SavePicture(app_, "red.png", Solid(40, 40, kRed));
  model.SetPictureName("red.png");  // no "picts" at all
  EXPECT_EQ(model.ItsPictureStatus, BackPicture::PictureStatusInUse);
  EXPECT_FALSE(model.TestPictureName("red.png"));
  // Now the name "picts" exists but is a file, which must be treated like a missing folder.
  app_.WriteFile("picts", "a file, not a folder");
  model.SetPictureName("red.png");
  EXPECT_EQ(model.ItsPictureStatus, BackPicture::PictureStatusInUse);
  EXPECT_EQ(model.ItsFileCount, 0);
  EXPECT_FALSE(model.TestPictureName("red.png"));
  // The empty name needs no folder.
  model.SetPictureName("");
  EXPECT_EQ(model.ItsPictureStatus, BackPicture::PictureStatusChanged);
}

// Asks whether a name is a folder directly inside "picts". An empty folder passes here although
// SetPictureName refuses it, so a true result does not promise that the name can be chosen.
TEST_F(BackPictureModel, TestPictureNameFindsGroupsOnly) {
  PictFile("red.png", kRed);
  PictFile("group/a.png", kRed);
  app_.MakeFolder("picts/empty");
  app_.MakeFolder("picts/a/b");
  app_.MakeFolder("elsewhere");
  const struct {
    const char* name;
    bool group;
  } cases[] = {{"", false},      {"red.png", false}, {"missing", false}, {"group", true},  {"empty", true},
               {"a", true},      {"a/b", false},     {"../elsewhere", false}, {".", false}, {"..", false}};
  for (const auto& c : cases) EXPECT_EQ(model.TestPictureName(c.name), c.group) << c.name;
  EXPECT_EQ(model.ItsPictureStatus, BackPicture::PictureStatusInUse);  // it only looks
}

TEST_F(BackPictureModel, SingleFileDeletedBeforeTheStartRendersOops) {
  PictFile("red.png", kRed);
  model.SetPictureName("red.png");
  // Choosing lists the file and the start reads it, so a file can vanish in between. This removes
  // it in exactly that gap.
  fs::remove(app_.PathOf("picts/red.png"));
  model.GameStart();
  EXPECT_TRUE(ShowsOnly(kOopsColor));
  EXPECT_EQ(model.ItsPictureStatus, BackPicture::PictureStatusInUse);
  EXPECT_EQ(model.ItsFileCount, 1);  // still the candidate
  // Back again: the next fresh pick reads it.
  PictFile("red.png", kRed);
  model.SetPictureName("red.png");
  model.GameStart();
  EXPECT_TRUE(ShowsOnly(kRed));
}

// Bytes that are no usable picture, each chosen by name: a start renders
// OopsPict, quickly and without a crash.
std::string PngChunk(const std::string& type, const std::string& data) {
  // Writes a number with its most significant byte first, as PNG requires: 400 becomes the bytes
  // 0, 0, 1, 144.
  auto be32 = [](uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : type + data) {
    crc ^= byte;
    // One bit of the reflected CRC-32 per round. 0 - (crc & 1) is all ones when the low bit is set
    // and zero otherwise, so the polynomial is applied only for a set bit.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  // The length counts the data alone, whereas the checksum covers type and data. Both must be
  // right, or a decoder could reject the chunk before it looks at what the test is about.
  return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc ^ 0xFFFFFFFFu);
}

std::string EnormousPng() {
  auto be32 = [](uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  // Declares 100000 x 100000 pixels of 8-bit RGB. Unpacked that is 3 bytes times 10^10 pixels,
  // about 30 GB, from a file of well under a hundred bytes.
  const std::string header = be32(100000) + be32(100000) + std::string{8, 2, 0, 0, 0};
  // A deflate stream of a few zero rows; the rest is missing.
  const std::string idat("\x78\x9c\x63\x60\x18\x05\x00\x00", 8);
  return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", idat) +
         PngChunk("IEND", "");
}

class BackPictureBadFile : public AppFolderTest, public testing::WithParamInterface<const char*> {
 protected:
  // Builds the content for one kind. The truncated kinds save a real picture and keep its first
  // third, so the format is recognised and the data runs out only while decoding.
  std::string Bytes(const std::string& kind) {
    TestFolder scratch;
    if (kind == "zeroBytes") return "";
    if (kind == "text") return "This is a plain text file, not a picture.\n";
    if (kind == "enormous") return EnormousPng();
    const bool jpeg = kind == "truncatedJpeg";
    // A pattern rather than a solid colour, which would compress so far that a third of the file
    // might be little more than its header.
    const std::string path = SavePicture(scratch, jpeg ? "t.jpg" : "t.png", Patterned(400, 400),
                                         jpeg ? Picture::SaveFormat::JPEG : Picture::SaveFormat::PNG, 90);
    const std::string full = ReadBytes(path);
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns a string.
    EXPECT_GT(full.size(), 1000u);
    return full.substr(0, full.size() / 3);
  }
};

TEST_P(BackPictureBadFile, RendersOops) {
  const std::string kind = GetParam();
  BackPictureProbe model;
  // The name ends in .png for each kind, so the JPEG bytes also arrive under an extension that
  // does not fit them.
  app_.WriteFile("picts/bad.png", Bytes(kind));
  model.SetPictureName("bad.png");
  // The file counts as a candidate whatever it contains; the content first matters at the start.
  ASSERT_EQ(model.ItsFileCount, 1);
  model.GameStart();
  EXPECT_EQ(CountNot(model.GetPicture(), kOopsColor), 0) << kind;
  EXPECT_EQ(model.ItsPictureStatus, BackPicture::PictureStatusInUse);
}

INSTANTIATE_TEST_SUITE_P(Bytes, BackPictureBadFile,
                         testing::Values("zeroBytes", "text", "enormous", "truncatedPng", "truncatedJpeg"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(BackPictureModel, FolderGivenAsAFileRendersOops) {
  app_.MakeFolder("picts/group");
  PictFile("group/a.png", kRed);
  // The group holds a good red picture, so OopsPict shows that a folder passed as a file is not
  // searched for one.
  model.SetPictureFile(PictItem("group"));
  model.GameStart();
  EXPECT_TRUE(ShowsOnly(kOopsColor));
  // A null file is a failed source and gives OopsPict, unlike the empty name, which asks for the
  // standard picture.
  model.SetPictureFile(nullptr);
  model.GameStart();
  EXPECT_TRUE(ShowsOnly(kOopsColor));
}

TEST_F(BackPictureModel, UnreadableFileRendersOops) {
  const std::string path = PictFile("locked.png", kRed);
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  // The file mode does not stop a privileged user such as root. The picture would then be read and
  // shown in red, so the test cannot be made under such rights.
  if (access(path.c_str(), R_OK) == 0) GTEST_SKIP() << "running with rights that read any file";
  model.SetPictureName("locked.png");
  EXPECT_EQ(model.ItsFileCount, 1);
  model.GameStart();
  EXPECT_TRUE(ShowsOnly(kOopsColor));
}

TEST_F(BackPictureModel, ConvertedPictureInAGroupIsRenderedByItsKind) {
  auto image = Patterned(400, 400);
  // Saved as PNG, which loses nothing, so the comparison below can demand equality in each pixel
  // once the tiles are put back.
  SavePicture(app_, "picts/conv/mixed.png", Converted(model, image, BackPicture::StampModeMixed));
  model.SetPictureName("conv");
  model.GameStart();
  EXPECT_EQ(CountDifferences(model.GetPicture(), image, 0, 0), 0);
}

}  // namespace
