/*
 * Runs the preferences class first as a string in memory and then as a file in a temporary
 * Preferences folder. The two case tables load a string with SetData, apply one edit or read, and
 * compare the result; positions count bytes from one, and an edit that does not fit leaves the
 * string as it was. The file tests go through Restore, a change and Save, mostly with a new object
 * per step so that nothing but the disk carries data across. A stored file is the two bytes "00"
 * followed by the string, and it is found by its name together with its creator and type codes.
 */
#include "components/ApplPreferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/FolderItem.h"
#include "platform/TestSeams.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolder.h"

namespace {

const std::string kName = "ぴよぷくの設定";
const std::string kCreator = "Mupo";

// ---- Parts of the string ----------------------------------------------

struct EditCase {
  // Becomes the test's name through the generator at the end of the table, so it must be unique
  // there and hold only letters and digits.
  const char* what;
  std::string before;
  std::function<void(ApplPreferences&)> edit;
  std::string after;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// EditCase. Without it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.what; }

class ApplPreferencesEdit : public testing::TestWithParam<EditCase> {};

// Neither Restore nor Save is called, so a case depends on nothing but its own row.
TEST_P(ApplPreferencesEdit, ChangesTheStringAsExpected) {
  const EditCase& c = GetParam();
  ApplPreferences prefs(kName, kCreator);
  prefs.SetData(c.before);
  c.edit(prefs);
  EXPECT_EQ(prefs.GetData(), c.after);
}

// Ten different bytes, so a result shows exactly which positions changed: 10 is the last existing
// byte and 11 the first one past the end.
const std::string kTen = "ABCDEFGHIJ";

// A part must lie wholly inside the string: two bytes at 10 would need byte 11, and a colour at 6
// would need bytes 6 to 11, so both are refused. A tail replaces everything from its position on
// and may also start right after the last byte, which appends; starting at 12 would leave a gap
// and is refused. Integers are padded with zeros or cut from the left to the given width, so 12345
// in three digits at 2 turns BCD into 345.
INSTANTIATE_TEST_SUITE_P(
    Parts, ApplPreferencesEdit,
    testing::Values(
        EditCase{"PartAtLastByte", kTen, [](auto& p) { p.SetPartData("x", 10); }, "ABCDEFGHIx"},
        EditCase{"PartOnePastEnd", kTen, [](auto& p) { p.SetPartData("x", 11); }, kTen},
        EditCase{"PartRunningPastEnd", kTen, [](auto& p) { p.SetPartData("xy", 10); }, kTen},
        EditCase{"PartAtStart", kTen, [](auto& p) { p.SetPartData("xyz", 1); }, "xyzDEFGHIJ"},
        EditCase{"PartBelowOne", kTen, [](auto& p) { p.SetPartData("x", 0); }, kTen},
        EditCase{"TailAppendsOnePastEnd", kTen, [](auto& p) { p.SetTailData("xyz", 11); }, "ABCDEFGHIJxyz"},
        EditCase{"TailTwoPastEnd", kTen, [](auto& p) { p.SetTailData("xyz", 12); }, kTen},
        EditCase{"TailShrinks", kTen, [](auto& p) { p.SetTailData("z", 3); }, "ABz"},
        EditCase{"TailReplacesMultiByteName", "1100000000ぴよ",
                 [](auto& p) { p.SetTailData("ぷく", 11); }, "1100000000ぷく"},
        EditCase{"IntegerPadded", kTen, [](auto& p) { p.SetPartInteger(42, 2, 3); }, "A042EFGHIJ"},
        EditCase{"IntegerKeepsLastDigits", kTen, [](auto& p) { p.SetPartInteger(12345, 2, 3); }, "A345EFGHIJ"},
        EditCase{"IntegerTenDigits", kTen, [](auto& p) { p.SetPartInteger(7, 1, 10); }, "0000000007"},
        EditCase{"IntegerRunningPastEnd", kTen, [](auto& p) { p.SetPartInteger(42, 9, 3); }, kTen},
        EditCase{"BooleanTrue", "0000", [](auto& p) { p.SetPartBoolean(true, 2); }, "0100"},
        EditCase{"BooleanFalse", "1111", [](auto& p) { p.SetPartBoolean(false, 4); }, "1110"},
        EditCase{"ColourUpperCaseHex", kTen, [](auto& p) { p.SetPartColor(RGB(255, 8, 0), 1); }, "FF0800GHIJ"},
        EditCase{"ColourRunningPastEnd", kTen, [](auto& p) { p.SetPartColor(RGB(1, 2, 3), 6); }, kTen}),
    [](const auto& info) { return std::string(info.param.what); });

struct ReadCase {
  const char* what;
  std::string data;
  // Returns text whatever the getter's type is, so one table serves strings, booleans, integers
  // and colours.
  std::function<std::string(ApplPreferences&)> read;
  std::string expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

class ApplPreferencesRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ApplPreferencesRead, ReadsThePart) {
  const ReadCase& c = GetParam();
  ApplPreferences prefs(kName, kCreator);
  prefs.SetData(c.data);
  EXPECT_EQ(c.read(prefs), c.expected);
  // A getter that padded a short string in order to read past its end would be caught here.
  EXPECT_EQ(prefs.GetData(), c.data) << "reading changed the string";
}

std::string Text(bool b) { return b ? "true" : "false"; }
std::string Text(Color c) {
  return std::to_string(c.Red) + "," + std::to_string(c.Green) + "," + std::to_string(c.Blue);
}

// Reads are more lenient than writes. A part running past the end is cut, so five bytes from 9
// give "IJ", and one that starts past the end is empty. A boolean is false for the byte "0" alone;
// any other byte, and also a missing one, gives true. Text that is no number reads as 0, and a
// colour with fewer than six digits as black. Since positions count bytes, three bytes from 11
// hold the single character ぴ in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Parts, ApplPreferencesRead,
    testing::Values(
        ReadCase{"PartCutAtEnd", kTen, [](auto& p) { return p.GetPartData(9, 5); }, "IJ"},
        ReadCase{"PartLastByte", kTen, [](auto& p) { return p.GetPartData(10, 1); }, "J"},
        ReadCase{"PartPastEnd", kTen, [](auto& p) { return p.GetPartData(11, 1); }, ""},
        ReadCase{"PartCountsBytes", "1100000000ぴよ", [](auto& p) { return p.GetPartData(11, 3); }, "ぴ"},
        ReadCase{"TailPastEnd", kTen, [](auto& p) { return p.GetTailData(11); }, ""},
        ReadCase{"TailName", "1100000000ぴよ", [](auto& p) { return p.GetTailData(11); }, "ぴよ"},
        ReadCase{"BooleanZero", "10", [](auto& p) { return Text(p.GetPartBoolean(2)); }, "false"},
        ReadCase{"BooleanOne", "01", [](auto& p) { return Text(p.GetPartBoolean(2)); }, "true"},
        ReadCase{"BooleanOtherByte", "0x", [](auto& p) { return Text(p.GetPartBoolean(2)); }, "true"},
        ReadCase{"BooleanPastEnd", kTen, [](auto& p) { return Text(p.GetPartBoolean(11)); }, "true"},
        ReadCase{"Integer", "A042", [](auto& p) { return std::to_string(p.GetPartInteger(2, 3)); }, "42"},
        ReadCase{"IntegerLargest", "2147483647", [](auto& p) { return std::to_string(p.GetPartInteger(1, 10)); },
                 "2147483647"},
        ReadCase{"IntegerNotANumber", "abc", [](auto& p) { return std::to_string(p.GetPartInteger(1, 3)); }, "0"},
        ReadCase{"ColourLowerCase", "ff0800", [](auto& p) { return Text(p.GetPartColor(1)); }, "255,8,0"},
        ReadCase{"ColourShortIsBlack", "FF080", [](auto& p) { return Text(p.GetPartColor(1)); }, "0,0,0"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ApplPreferences, ColoursAndIntegersRoundTrip) {
  ApplPreferences prefs(kName, kCreator);
  for (Color c : {RGB(255, 8, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(1, 128, 254)}) {
    // One byte before position 2 and six for the colour. With a shorter string the write would be
    // refused and the getter would read the filler.
    prefs.SetData("xxxxxxx");
    prefs.SetPartColor(c, 2);
    EXPECT_EQ(prefs.GetPartColor(2), c) << Text(c) << " written as " << prefs.GetData();
  }
  for (int32_t v : {0, 9, 42, 1000000, 2147483647}) {
    // Ten digits from position 2 need eleven bytes; ten is also the length of the largest value,
    // 2147483647.
    prefs.SetData("xxxxxxxxxxx");
    prefs.SetPartInteger(v, 2, 10);
    EXPECT_EQ(prefs.GetPartInteger(2, 10), v) << prefs.GetData();
  }
}

TEST(ApplPreferences, DefaultDataFillsOnlyMissingBytes) {
  struct Case {
    std::string before, text, after;
    bool appended;
  };
  // Bytes already present win, and only the part of the text beyond them is added: "A" takes the
  // text from its second byte on and becomes "A100000000". The result is true only if something
  // was appended, so a string of equal or greater length gives false and stays whole.
  for (const Case& c : {Case{"A", "1100000000", "A100000000", true},
                        Case{"0", "1100000000", "0100000000", true},
                        Case{"", "1", "1", true},
                        Case{"1", "1", "1", false},
                        Case{"ABCDEFGHIJKLM", "1100000000", "ABCDEFGHIJKLM", false}}) {
    ApplPreferences prefs(kName, kCreator);
    prefs.SetData(c.before);
    EXPECT_EQ(prefs.DefaultData(c.text), c.appended) << c.before;
    EXPECT_EQ(prefs.GetData(), c.after);
  }
}

// ---- The file -------------------------------------------------------------

class ApplPreferencesFile : public testing::Test {
 public:
  void SetUp() override { Fresh(); }

  // A new, empty Preferences folder.
  void Fresh() {
    // The folder is replaced first because the override below needs its path. emplace then ends
    // the previous override before it sets the new one, so two are never active at once.
    box_ = std::make_unique<TestFolder>();
    preferences_.emplace(ScopedSpecialFolder::Which::Preferences, box_->Path());
  }
  const TestFolder& folder() const { return *box_; }

  // A file in the Preferences folder with the given codes.
  void Put(const std::string& name, const std::string& bytes, const std::string& creator = kCreator,
           const std::string& type = "PREF") {
    // The file has to exist before its codes can be set. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    folder().WriteFile(name, bytes);
    auto item = folder().Item()->Child(name);
    ASSERT_TRUE(item->SetMacCreator(creator));
    ASSERT_TRUE(item->SetMacType(type));
  }
  std::string Bytes(const std::string& name) const { return ReadBytes(folder().PathOf(name)); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(folder().PathOf(name)); }

  // A new object each time, so the result comes from the disk and not from an earlier object's
  // memory.
  std::string Restored() {
    ApplPreferences prefs(kName, kCreator);
    prefs.Restore();
    return prefs.GetData();
  }
  void SaveNew(const std::string& data) {
    ApplPreferences prefs(kName, kCreator);
    // Restoring first gives Save something to compare with: it writes only if the data differs
    // from what was read.
    prefs.Restore();
    prefs.SetData(data);
    prefs.Save();
  }

  // Declared before the override, so it is destroyed after it and the folder outlives the setting
  // that points to it.
  std::unique_ptr<TestFolder> box_;
  std::optional<ScopedSpecialFolder> preferences_;
};

TEST_F(ApplPreferencesFile, ReadsContentByteExactOrNothing) {
  struct Case {
    std::string content, data;
  };
  // Content counts only behind the exact header "00"; "01A" and "0A0" are dropped as a whole. Line
  // ends and bytes that are not valid UTF-8 must come through unchanged. The last row gives its
  // lengths because it contains a zero byte, which would end a plain literal: two header bytes and
  // five of data make seven.
  for (const Case& c : {Case{"", ""},
                        Case{"0", ""},
                        Case{"00", ""},
                        Case{"01A", ""},
                        Case{"0A0", ""},
                        Case{"00A", "A"},
                        Case{"001100000000ぴよ\n", "1100000000ぴよ\n"},
                        Case{"00a\r\nb\rc\n", "a\r\nb\rc\n"},
                        Case{std::string("00\xff\xfe\x80\0z", 7), std::string("\xff\xfe\x80\0z", 5)}}) {
    Put(kName, c.content);
    EXPECT_EQ(Restored(), c.data) << "content: " << c.content;
  }
}

TEST_F(ApplPreferencesFile, SavesHeaderAndBytesWithCodes) {
  // Nineteen bytes: ten digits, six for the two characters in UTF-8, the line end's two and the
  // single 0xFF.
  const std::string data = std::string("1100000000ぴよ\r\n\xff", 19);
  SaveNew(data);
  EXPECT_EQ(Bytes(kName), "00" + data);
  auto file = folder().Item()->Child(kName);
  EXPECT_EQ(file->MacType(), "PREF");
  EXPECT_EQ(file->MacCreator(), kCreator);
  EXPECT_EQ(Restored(), data);

  SaveNew("B");  // replacing an existing file
  EXPECT_EQ(Bytes(kName), "00B");
  EXPECT_EQ(file->MacCreator(), kCreator);
  // The second save has to recognise the file of the first as its own; otherwise it would move on
  // to the next name and leave two settings files.
  EXPECT_FALSE(Exists(kName + "_1"));
}

TEST_F(ApplPreferencesFile, MissingFileReadsEmpty) { EXPECT_EQ(Restored(), ""); }

// With the Preferences folder out of reach there is nowhere to write: the
// save does nothing, and makes nothing.
TEST_F(ApplPreferencesFile, UnreachableFolderIsLeftAlone) {
  const std::string missing = folder().PathOf("missing");
  preferences_.emplace(ScopedSpecialFolder::Which::Preferences, missing);
  SaveNew("1100000000new");
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(Restored(), "");
}

TEST_F(ApplPreferencesFile, OversizedFileReadsEmptyWithoutLoadingIt) {
  // The limit covers the whole file, header included, so two bytes fewer remain for the data. A
  // file of exactly the limit is still read, and one byte more gives an empty string, not a
  // shortened one.
  const std::string atLimit = "00" + std::string(ApplPreferences::kMaxFileBytes - 2, 'x');
  Put(kName, atLimit);
  EXPECT_EQ(Restored().size(), ApplPreferences::kMaxFileBytes - 2);
  Put(kName, atLimit + "y");
  EXPECT_EQ(Restored(), "");
}

TEST_F(ApplPreferencesFile, UnreadableFileReadsEmptyAndTheNextSaveIsKept) {
  Put(kName, "00old");
  ASSERT_EQ(chmod(folder().PathOf(kName).c_str(), 0), 0);
  // A superuser can read the file in spite of its mode, and then the situation under test does not
  // exist.
  if (access(folder().PathOf(kName).c_str(), R_OK) == 0) GTEST_SKIP() << "running with rights that read any file";
  EXPECT_EQ(Restored(), "");
  SaveNew("new");
  EXPECT_EQ(Restored(), "new");
}

TEST_F(ApplPreferencesFile, SavesOnlyChangesUnlessSaveModeSet) {
  Put(kName, "00abc");
  // One object serves the whole test, because the text it read, "abc", is what each later Save
  // compares with.
  ApplPreferences prefs(kName, kCreator);
  prefs.Restore();
  ASSERT_EQ(prefs.GetData(), "abc");
  // A stand-in on disk shows whether Save wrote.
  Put(kName, "00disk");

  prefs.SetPartData("x", 2);
  prefs.SetPartData("b", 2);
  prefs.Save();
  EXPECT_EQ(Bytes(kName), "00disk") << "changed and changed back: nothing to save";

  // With the mode set, Save writes even though the string equals what was read.
  prefs.SetSaveMode(1);
  prefs.Save();
  EXPECT_EQ(Bytes(kName), "00abc");

  prefs.SetSaveMode(0);
  prefs.SetPartData("B", 2);  // letter case counts
  prefs.Save();
  EXPECT_EQ(Bytes(kName), "00aBc");

  // What was read stays the reference: a second Save writes again.
  Put(kName, "00disk");
  prefs.Save();
  EXPECT_EQ(Bytes(kName), "00aBc");
}

// The names tried are the plain one, then "_1", "_2" and so on. A name taken by a foreign file or
// a folder is passed over, and Save writes to the first name that is free or already ours: with
// two foreign files that is "_2".
TEST_F(ApplPreferencesFile, NameSearchSkipsWhatIsNotOurs) {
  struct Case {
    const char* what;
    std::function<void(ApplPreferencesFile&)> arrange;
    std::string restored;  // what Restore finds
    std::string savedTo;   // the name Save then writes
  };
  const std::vector<Case> cases = {
      {"ForeignCreator", [](auto& t) { t.Put(kName, "00theirs", "Othr"); }, "", kName + "_1"},
      {"ForeignType", [](auto& t) { t.Put(kName, "00theirs", kCreator, "TEXT"); }, "", kName + "_1"},
      {"NoCodes", [](auto& t) { t.folder().WriteFile(kName, "00theirs"); }, "", kName + "_1"},
      {"OursAfterForeign",
       [](auto& t) {
         t.Put(kName, "00theirs", "Othr");
         t.Put(kName + "_1", "00ours");
       },
       "ours", kName + "_1"},
      {"TwoForeign",
       [](auto& t) {
         t.Put(kName, "00theirs", "Othr");
         t.Put(kName + "_1", "00theirs", "Othr");
       },
       "", kName + "_2"},
      // Reading stops at the first free name.
      {"OursBehindFreeName", [](auto& t) { t.Put(kName + "_1", "00ours"); }, "", kName},
      {"FolderInTheWay", [](auto& t) { t.folder().MakeFolder(kName); }, "", kName + "_1"},
      // A folder is never the settings file, whatever codes it carries.
      {"FolderWithOurCodes",
       [](auto& t) {
         t.folder().MakeFolder(kName);
         auto item = t.folder().Item()->Child(kName);
         ASSERT_TRUE(item->SetMacCreator(kCreator));
         ASSERT_TRUE(item->SetMacType("PREF"));
       },
       "", kName + "_1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Files left by the previous case would change which names are taken.
    Fresh();
    c.arrange(*this);
    const bool folderInTheWay = std::filesystem::is_directory(folder().PathOf(kName));
    // Compared below only if a foreign file holds the plain name; a folder is checked for being
    // empty instead.
    const std::string before = Bytes(kName);

    EXPECT_EQ(Restored(), c.restored);
    SaveNew("new");
    EXPECT_EQ(Bytes(c.savedTo), "00new");
    // Restore must find what Save wrote, by the same search. In OursBehindFreeName the new file
    // under the plain name is now met first, before the older "_1".
    EXPECT_EQ(Restored(), "new");
    if (c.savedTo != kName) {
      if (folderInTheWay) {
        EXPECT_TRUE(std::filesystem::is_empty(folder().PathOf(kName)));
      } else {
        EXPECT_EQ(Bytes(kName), before) << "another program's file was touched";
      }
    }
  }
}

}  // namespace
