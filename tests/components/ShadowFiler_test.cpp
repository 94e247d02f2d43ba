/*
 * Runs ShadowFiler on real files in a test folder. A filer built on a base file reserves a
 * numbered shadow name without creating it; the test writes the shadow, then CleanUp() puts it in
 * the base's place or Abort() deletes it. CleanUp() can exchange the two files through a pair of
 * FSSpec blocks or fall back to a rename. RefStatus() tells how far the filer has come: 1 with a
 * shadow reserved, 2 after CleanUp(), 3 after Abort(), 0 for a folder as base, -2 with no
 * temporary folder.
 */
#include "components/ShadowFiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "platform/FolderItem.h"
#include "platform/MemoryBlock.h"
#include "tests/support/TemporaryFolderCases.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

void WriteBytes(const std::shared_ptr<FolderItem>& file, const std::string& bytes) {
  std::ofstream out(file->NativePath(), std::ios::binary);
  out << bytes;
}

// Opens up the protected parts and lets the swap be steered.
class ProbeFiler : public ShadowFiler {
 public:
  using ShadowFiler::ShadowFiler;

  bool failSwap = false;
  int swaps = 0;
  bool swapped = false;

  // Puts the filer in its state without FSSpec blocks, in which CleanUp() does not try the
  // exchange. Fssp1() and Fssp2() must not be called afterwards, as they dereference the blocks.
  void DropBlocks() {
    TheFSSP1.reset();
    TheFSSP2.reset();
    IsFsspAvail = false;
    ItsStatus = StatusNoBlocks;
  }
  bool Exchange(const std::shared_ptr<FolderItem>& a, const std::shared_ptr<FolderItem>& b) {
    return TbExchangeFiles(a, b);
  }
  const MemoryBlock& Fssp1() const { return *TheFSSP1; }
  const MemoryBlock& Fssp2() const { return *TheFSSP2; }

 protected:
  bool TbExchangeFiles(const std::shared_ptr<FolderItem>& a, const std::shared_ptr<FolderItem>& b) override {
    ++swaps;
    // The && skips the real exchange when failSwap is set, so a forced failure leaves both files
    // untouched and CleanUp() has to find another way.
    swapped = !failSwap && ShadowFiler::TbExchangeFiles(a, b);
    return swapped;
  }
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(ShadowFiler, ShadowNamesUseAStemOfWholeCharacters) {
  struct Case {
    const char* what;
    std::string base;
    std::vector<std::string> leftovers;
    std::string shadow;
  };
  // The stem is cut to at most 25 bytes at a character boundary, and six digits follow, which
  // keeps the name within 31 bytes. Nine Japanese characters are 27 bytes, so eight remain: 24 + 6
  // = 30. In NoSplitAtTheLimit, 23 letters and a three-byte character make 26, so the whole
  // character goes.
  const std::string ascii30 = "abcdefghijklmnopqrstuvwxyz0123";
  const std::vector<Case> cases = {
      {"Ascii30", ascii30, {}, ascii30.substr(0, 25) + "000001"},
      {"NineJapaneseCut", "ぴよぷくの設定ファ", {}, "ぴよぷくの設定フ000001"},
      {"EightJapaneseKept", "ぴよぷくの設定フ", {}, "ぴよぷくの設定フ000001"},
      {"NoSplitAtTheLimit", Repeat("a", 23) + "ぴ", {}, Repeat("a", 23) + "000001"},
      {"Short", "ぴよぷくの設定", {}, "ぴよぷくの設定000001"},
      {"PassesLeftovers", "prefs", {"prefs000001", "prefs000002"}, "prefs000003"},
      {"LeftoverFolderCounts", "prefs", {"prefs000001/"}, "prefs000002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder folder;
    auto base = folder.Item()->Child(c.base);
    WriteBytes(base, "old");
    auto temporary = base->TemporaryFolder();
    ASSERT_NE(temporary, nullptr);
    for (const std::string& name : c.leftovers) {
      // A trailing slash marks a leftover folder: a number counts as taken whether a file or a
      // folder holds it.
      if (name.back() == '/') {
        fs::create_directory(temporary->NativePath() + "/" + name);
      } else {
        WriteBytes(temporary->Child(name), "left over");
      }
    }

    ShadowFiler filer(base);
    EXPECT_EQ(filer.RefStatus(), 1);
    EXPECT_TRUE(filer.RefShadowAvail());
    auto shadow = filer.RefShadowFile();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->Name(), c.shadow);
    EXPECT_LE(shadow->Name().size(), 31u);
    EXPECT_EQ(shadow->Parent()->NativePath(), temporary->NativePath());
    EXPECT_FALSE(shadow->Exists()) << "reserving must not create the shadow";
    EXPECT_EQ(Listing(temporary->NativePath()).size(), c.leftovers.size()) << "leftovers are not removed";
  }
}

TEST(ShadowFiler, CleanUpPutsTheWrittenShadowInPlace) {
  struct Case {
    const char* what;
    std::string base;
    std::optional<std::string> old;  // none: the first write
    bool failSwap;
    bool noBlocks;
    bool expectSwap;  // the exchange itself did the replacing
  };
  // Too long for the 63-byte name of an FSSpec, so the exchange is not expected to succeed and the
  // rename has to do the work.
  const std::string longName = Repeat("あ", 40);  // 80 bytes in Mac Japanese
  const std::vector<Case> cases = {
      {"Exchange", "ぴよぷくの設定", "old", false, false, true},
      {"FirstWrite", "ぴよぷくの設定", std::nullopt, false, false, false},
      {"FailedExchangeRenames", "ぴよぷくの設定", "old", true, false, false},
      {"NoBlocksRenames", "ぴよぷくの設定", "old", false, true, false},
      {"LongMacName", longName, "old", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder folder;
    auto base = folder.Item()->Child(c.base);
    if (c.old) WriteBytes(base, *c.old);

    ProbeFiler filer(base);
    filer.failSwap = c.failSwap;
    if (c.noBlocks) filer.DropBlocks();
    auto shadow = filer.RefShadowFile();
    ASSERT_NE(shadow, nullptr);
    auto temporary = shadow->Parent();
    WriteBytes(shadow, "new content");
    ASSERT_TRUE(shadow->SetMacType("PREF"));

    filer.CleanUp();
    EXPECT_EQ(ReadBytes(base->NativePath()), "new content");
    EXPECT_EQ(base->MacType(), "PREF") << "the codes come with the new content";
    EXPECT_FALSE(shadow->Exists());
    EXPECT_TRUE(Listing(temporary->NativePath()).empty());
    EXPECT_EQ(Listing(folder.Path()).size(), 2u) << "only the base file and the temporary folder";
    EXPECT_EQ(filer.RefStatus(), 2);
    EXPECT_EQ(filer.RefShadowFile(), nullptr);
    EXPECT_FALSE(filer.RefShadowAvail());
    // One attempt where both an old base and the blocks exist, even for LongMacName, whose attempt
    // is not expected to succeed; a first write has nothing to exchange with.
    EXPECT_EQ(filer.swaps, c.old && !c.noBlocks ? 1 : 0);
    if (c.expectSwap) {
      EXPECT_TRUE(filer.swapped);
    }
  }
}

// An FSSpec record holds at most 63 bytes of Mac Japanese: a longer
// name, or one whose characters do not all convert back, would name another
// file of the same folder. That file must not be swapped in the base's stead.
TEST(ShadowFiler, ExchangeNeverReachesAFileItsRecordMisnames) {
  struct Case {
    const char* what;
    std::string base;
    std::string neighbour;  // what the Mac Japanese record of base names
  };
  // The shadow's stem keeps only the first 25 bytes, so its own record is
  // sound and the exchange can go through.
  const std::string long70 = Repeat("abcdefghij", 7);
  const std::string stem = long70.substr(0, 25);
  // In each case the record's form of the base name is the neighbour's name: 70 bytes are cut to
  // 63, the emoji becomes a question mark, the yen sign becomes a backslash.
  const std::vector<Case> cases = {
      {"CutTo63Bytes", long70, long70.substr(0, 63)},
      {"NotInMacJapanese", stem + "😀", stem + "?"},
      {"YenBecomesBackslash", stem + "¥", stem + "\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder folder;
    auto base = folder.Item()->Child(c.base);
    auto neighbour = folder.Item()->Child(c.neighbour);
    WriteBytes(base, "old");
    // The neighbour has to exist: otherwise a misdirected exchange would find no file and the
    // mistake would not show.
    WriteBytes(neighbour, "someone else's");

    ShadowFiler filer(base);
    auto shadow = filer.RefShadowFile();
    ASSERT_NE(shadow, nullptr);
    WriteBytes(shadow, "new content");
    filer.CleanUp();
    EXPECT_EQ(ReadBytes(base->NativePath()), "new content");
    EXPECT_EQ(ReadBytes(neighbour->NativePath()), "someone else's");
    EXPECT_FALSE(shadow->Exists());
  }
}

// Where the temporary folder cannot be used, the shadow is a hidden name
// beside the base, and the replacement goes on as before.
class ShadowFilerBesideTheBase : public testing::TestWithParam<TemporaryFolderCase> {};

TEST_P(ShadowFilerBesideTheBase, ShadowIsAHiddenSibling) {
  TestFolder folder;
  const std::string why = GetParam().arrange(folder.Path());
  if (!why.empty()) GTEST_SKIP() << why;
  const std::string name = "ぴよぷくの設定";
  // Both rounds share one folder. The second overwrites the base left by the first, and number
  // 000001 is free again because CleanUp() removed the first shadow.
  for (const char* old : {"", "old"}) {
    SCOPED_TRACE(*old ? "replacing" : "first write");
    auto base = folder.Item()->Child(name);
    if (*old) WriteBytes(base, old);

    ShadowFiler filer(base);
    EXPECT_EQ(filer.RefStatus(), 1);
    auto shadow = filer.RefShadowFile();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->NativePath(), folder.PathOf("." + name + "000001"));
    EXPECT_FALSE(shadow->Visible());
    EXPECT_FALSE(shadow->Exists()) << "reserving must not create the shadow";
    WriteBytes(shadow, "new content");
    ASSERT_TRUE(shadow->SetMacType("PREF"));

    filer.CleanUp();
    EXPECT_EQ(ReadBytes(base->NativePath()), "new content");
    EXPECT_EQ(base->MacType(), "PREF");
    EXPECT_FALSE(shadow->Exists());
    EXPECT_EQ(Listing(folder.Path()).size(), 2u) << "only the base file and what blocks the temporary folder";
  }
}

INSTANTIATE_TEST_SUITE_P(UnusableTemporaryFolder, ShadowFilerBesideTheBase,
                         testing::ValuesIn(UnusableTemporaryFolders()),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(ShadowFiler, ShadowThatCannotTakeThePlaceIsDeleted) {
  TestFolder folder;
  auto base = folder.Item()->Child("settings");
  WriteBytes(base, "old");
  ShadowFiler filer(base);
  auto shadow = filer.RefShadowFile();
  WriteBytes(shadow, "new content");
  // A folder with something in it now holds the name: neither the exchange
  // nor a rename can put a file there.
  fs::remove(base->NativePath());
  // The old file has to go before a folder can take its name; the file inside keeps the folder
  // from being replaced as an empty one.
  folder.WriteFile("settings/inside", "kept");

  filer.CleanUp();
  EXPECT_FALSE(shadow->Exists()) << "an unplaced shadow was left behind";
  EXPECT_TRUE(Listing(shadow->Parent()->NativePath()).empty());
  EXPECT_EQ(ReadBytes(folder.PathOf("settings/inside")), "kept");
  EXPECT_EQ(filer.RefStatus(), 2);
}

TEST(ShadowFiler, CleanUpWithoutAWrittenShadowKeepsTheBase) {
  TestFolder folder;
  auto base = folder.Item()->Child("settings");
  WriteBytes(base, "old");
  ShadowFiler filer(base);
  auto shadow = filer.RefShadowFile();
  // No content was written to the shadow, so there is nothing to put in place: the old base has to
  // stay, and the filer still finishes with status 2.
  filer.CleanUp();
  EXPECT_EQ(ReadBytes(base->NativePath()), "old");
  EXPECT_FALSE(shadow->Exists());
  EXPECT_EQ(filer.RefStatus(), 2);
  EXPECT_EQ(filer.RefShadowFile(), nullptr);
}

TEST(ShadowFiler, AbortDeletesTheShadowAndKeepsTheBase) {
  TestFolder folder;
  auto base = folder.Item()->Child("settings");
  WriteBytes(base, "old");
  ShadowFiler filer(base);
  auto shadow = filer.RefShadowFile();
  // A half-written shadow stands for a failed save. Abort() deletes it and lets it go, so the
  // CleanUp() at the end has nothing to replace the base with.
  WriteBytes(shadow, "half writ");
  filer.Abort();
  EXPECT_EQ(ReadBytes(base->NativePath()), "old");
  EXPECT_FALSE(shadow->Exists());
  EXPECT_EQ(filer.RefStatus(), 3);
  EXPECT_EQ(filer.RefShadowFile(), nullptr);
  EXPECT_FALSE(filer.RefShadowAvail());
  filer.CleanUp();  // nothing left to put in place
  EXPECT_EQ(ReadBytes(base->NativePath()), "old");
}

TEST(ShadowFiler, WithoutAShadowTheCallerGetsTheBaseOrNothing) {
  TestFolder folder;
  folder.MakeFolder("sub");
  // A folder gets no shadow: the status is 0 and the caller receives null, not the folder itself.
  // CleanUp() still moves on to status 2.
  ShadowFiler onFolder(folder.Item()->Child("sub"));
  EXPECT_EQ(onFolder.RefStatus(), 0);
  EXPECT_EQ(onFolder.RefShadowFile(), nullptr);
  EXPECT_FALSE(onFolder.RefShadowAvail());
  onFolder.CleanUp();
  EXPECT_EQ(onFolder.RefStatus(), 2);
  EXPECT_TRUE(fs::is_directory(folder.PathOf("sub")));

  // A base whose folder is missing has no temporary folder.
  auto orphan = folder.Item()->Child("missing")->Child("settings");
  ShadowFiler noTemporary(orphan);
  EXPECT_EQ(noTemporary.RefStatus(), -2);
  EXPECT_FALSE(noTemporary.RefShadowAvail());
  // Here the base itself is returned in place of a shadow, so a caller can tell only from
  // RefShadowAvail() that it would be writing straight to the file.
  ASSERT_NE(noTemporary.RefShadowFile(), nullptr);
  EXPECT_EQ(noTemporary.RefShadowFile()->NativePath(), orphan->NativePath());
}

TEST(ShadowFiler, FsspBlocksHoldVolumeFolderAndMacJapaneseName) {
  struct Case {
    std::string name;
    std::string macName;
  };
  // "あ" is 82 A0 in Mac Japanese: 40 of them are cut to 63 bytes.
  const std::string longMac = Repeat("\x82\xa0", 31) + "\x82";
  // 31 whole characters are 62 bytes, and the 63rd is the first half of the next one: the cut goes
  // by bytes, unlike the stem of a shadow name.
  for (const Case& c : {Case{Repeat("あ", 40), longMac}, Case{"prefs", "prefs"},
                        Case{"ぴよ", "\x82\xd2\x82\xe6"}}) {
    TestFolder folder;
    folder.MakeFolder("other");
    auto first = folder.Item()->Child(c.name);
    auto second = folder.Item()->Child("other")->Child("x");
    WriteBytes(first, "1");
    WriteBytes(second, "2");
    ProbeFiler filer(first);
    // Called for its effect on the blocks, which are filled from the two files whether or not the
    // exchange goes through, so the result is ignored.
    filer.Exchange(first, second);

    const MemoryBlock& fssp = filer.Fssp1();
    // An FSSpec is a 2-byte volume number at 0, a 4-byte folder ID at 2 and, at 6, a length byte
    // with room for 63 bytes of name: 2 + 4 + 1 + 63 = 70.
    EXPECT_EQ(fssp.Size(), 70);
    EXPECT_EQ(fssp.Int16Value(0), first->MacVRefNum());
    EXPECT_EQ(fssp.Int32Value(2), first->MacDirID());
    EXPECT_EQ(fssp.Byte(6), c.macName.size());
    EXPECT_EQ(fssp.PString(6), c.macName);
    EXPECT_EQ(filer.Fssp2().Int32Value(2), second->MacDirID());
    // The second file lies in another folder so that the IDs differ; a block filled from the wrong
    // file would show.
    EXPECT_NE(filer.Fssp2().Int32Value(2), fssp.Int32Value(2));
    EXPECT_EQ(filer.Fssp2().PString(6), "x");
  }
}

}  // namespace
