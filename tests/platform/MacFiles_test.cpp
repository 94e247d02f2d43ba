/*
 * Checks conversion to and from Mac Japanese, the bounds of MemoryBlock, and the exchange of two
 * files' contents and codes. The exchange tests pack each file's volume, directory and name into a
 * block, pass two blocks to FSpExchangeFiles and read the outcome back through the FolderItems.
 * The fixture's tests run once for each setting of the side-file switch. Wherever the exchange is
 * refused, the contents must still be what they were before the call.
 */
#include "platform/MacFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/FolderItem.h"
#include "platform/MemoryBlock.h"
#include "platform/TextStream.h"
#include "platform/TestSeams.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

// Lays the block out as volume number at 0 (two bytes), directory ID at 2 (four bytes) and name at
// 6: a length byte and up to 63 more, 70 in all. macName goes in as given, so tests can pass
// malformed names.
std::shared_ptr<MemoryBlock> SpecOf(const FolderItem& file, const std::string& macName) {
  auto block = MemoryBlock::Create(70);
  block->SetInt16Value(0, file.MacVRefNum());
  block->SetInt32Value(2, file.MacDirID());
  block->SetPString(6, macName);
  return block;
}

std::shared_ptr<MemoryBlock> SpecOf(const FolderItem& file) {
  return SpecOf(file, ConvertToMacJapanese(file.Name()));
}

std::string Content(const std::shared_ptr<FolderItem>& file) {
  auto in = TextInputStream::Open(file);
  // The marker keeps a file that cannot be opened apart from an empty one.
  return in ? in->ReadAll() : "<missing>";
}

}  // namespace

TEST(MacJapanese, ConvertsBothWays) {
  const std::string name = "ぴよぷくの設定";
  const std::string sjis = "\x82\xd2\x82\xe6\x82\xd5\x82\xad\x82\xcc\x90\xdd\x92\xe8";
  EXPECT_EQ(ConvertToMacJapanese(name), sjis);
  EXPECT_EQ(ConvertFromMacJapanese(sjis), name);

  struct Case {
    std::string utf8, mac;
  };
  // Literals are split where a b follows a hex escape, because b is itself a hex digit and would
  // be taken into the escape. A character cut after two of its three bytes gives a single question
  // mark.
  const Case cases[] = {
      {"", ""},
      {"Settings_1 \\~", "Settings_1 \\~"},           // ASCII stays ASCII
      {"ｱｲ①", "\xb1\xb2\x87\x40"},                   // half-width kana, NEC extension
      {"a\xF0\x9F\x98\x80" "b", "a?b"},              // no such character
      {"a\xff" "b\xe3\x81", "a?b?"},                 // not UTF-8, cut character
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertToMacJapanese(c.utf8), c.mac) << c.utf8;
  // A bad byte costs one question mark and leaves its neighbours alone: 0x82 needs a second byte
  // that never comes, and 0xa0 does not swallow the x.
  EXPECT_EQ(ConvertFromMacJapanese("ok\x82"), "ok?");
  EXPECT_EQ(ConvertFromMacJapanese("\xa0x"), "?x");
}

TEST(MemoryBlock, BoundsAndStrings) {
  EXPECT_EQ(MemoryBlock::Create(-1), nullptr);
  auto empty = MemoryBlock::Create(0);
  ASSERT_NE(empty, nullptr);
  // A block of size zero has no room even for the length byte, so the write is dropped and the
  // string reads back empty.
  empty->SetPString(0, "x");
  EXPECT_EQ(empty->PString(0), "");

  auto block = MemoryBlock::Create(10);
  block->SetInt16Value(0, -2);
  block->SetInt32Value(2, 0x12345678);
  EXPECT_EQ(block->Int16Value(0), -2);
  EXPECT_EQ(block->Int32Value(2), 0x12345678);
  // Native order: the low byte first on this machine.
  EXPECT_EQ(block->Byte(2), 0x78);

  block->SetInt32Value(7, 1);   // would cross the end
  block->SetInt16Value(-1, 1);
  block->SetByte(10, 1);
  // Bytes 6 to 9 would show a trace if the write at 7, which needs bytes 7 to 10, had been stored
  // in part.
  EXPECT_EQ(block->Int32Value(6), 0);
  EXPECT_EQ(block->Int32Value(7), 0);
  EXPECT_EQ(block->Int16Value(-1), 0);
  EXPECT_EQ(block->Byte(10), 0);

  block->SetPString(6, "abcdef");  // room for three bytes after the length
  EXPECT_EQ(block->Byte(6), 3);
  EXPECT_EQ(block->PString(6), "abc");
  block->SetByte(6, 200);  // a length beyond the block is cut too
  EXPECT_EQ(block->PString(6), "abc");

  auto big = MemoryBlock::Create(300);
  // The block has room for all 280 characters; the single length byte sets the limit of 255.
  big->SetPString(0, std::string(280, 'n'));
  EXPECT_EQ(big->PString(0), std::string(255, 'n'));
}

class ExchangeFiles : public testing::TestWithParam<bool> {
 protected:
  // Declared ahead of the other members, so the setting is in force before SetUp writes any codes
  // and is the last to be destroyed.
  ScopedMacCodeSideFiles sideFiles_{GetParam()};
  void SetUp() override {
    base = FolderItem::FromPath(tmp.WriteFile("ぴよぷくの設定", "00old"));
    temporary = base->TemporaryFolder();
    ASSERT_NE(temporary, nullptr);
    shadow = temporary->Child("ぴよぷくの設定000001");
    auto out = TextOutputStream::Create(shadow);
    ASSERT_TRUE(out && out->Write("00new") && out->Close());
    ASSERT_TRUE(base->SetMacType("PREF") && base->SetMacCreator("Mupo"));
    // The shadow file gets a type but no creator, so a swap has to carry the absence over as well:
    // base must end with an empty creator.
    ASSERT_TRUE(shadow->SetMacType("NEW!"));
  }

  void ExpectUnchanged() {
    EXPECT_EQ(Content(base), "00old");
    EXPECT_EQ(Content(shadow), "00new");
    EXPECT_EQ(base->MacType(), "PREF");
    EXPECT_EQ(shadow->MacType(), "NEW!");
  }

  TestFolder tmp;
  std::shared_ptr<FolderItem> base, temporary, shadow;
};

TEST_P(ExchangeFiles, SwapsContentsWithTheirCodes) {
  ASSERT_EQ(FSpExchangeFiles(*SpecOf(*base), *SpecOf(*shadow)), 0);
  EXPECT_EQ(Content(base), "00new");
  EXPECT_EQ(Content(shadow), "00old");
  EXPECT_EQ(base->MacType(), "NEW!");
  EXPECT_EQ(base->MacCreator(), "");
  EXPECT_EQ(shadow->MacType(), "PREF");
  EXPECT_EQ(shadow->MacCreator(), "Mupo");
}

TEST_P(ExchangeFiles, FailsCleanly) {
  auto shadowSpec = SpecOf(*shadow);
  auto missing = temporary->Child("missing");
  auto folder = FolderItem::FromPath(tmp.MakeFolder("folder"));

  auto unknownFolder = SpecOf(*shadow);
  // XOR with a nonzero value cannot give the same ID back, while volume and name stay valid.
  unknownFolder->SetInt32Value(2, shadow->MacDirID() ^ 0x5a5a5a5);
  auto escaping = SpecOf(*shadow, "../ぴよぷくの設定");
  auto dotDot = SpecOf(*shadow, "..");
  auto notMacJapanese = SpecOf(*shadow, "\x82");
  // Six bytes hold the volume and directory but not the name's length byte.
  auto tooShort = MemoryBlock::Create(6);

  const std::pair<const char*, std::shared_ptr<MemoryBlock>> cases[] = {
      {"missing file", SpecOf(*missing)},  {"folder", SpecOf(*folder)},
      {"unknown folder", unknownFolder},   {"name with a separator", escaping},
      {"parent name", dotDot},             {"not Mac Japanese", notMacJapanese},
      {"short block", tooShort},
  };
  for (const auto& [what, spec] : cases) {
    SCOPED_TRACE(what);
    // Each bad block is tried in both positions, so a check on only one argument would not pass.
    EXPECT_NE(FSpExchangeFiles(*SpecOf(*base), *spec), 0);
    EXPECT_NE(FSpExchangeFiles(*spec, *SpecOf(*base)), 0);
    ExpectUnchanged();
  }
}

// The contents are swapped first and the side files next: when the second
// step fails, the first is undone, so no file keeps another's codes.
TEST_P(ExchangeFiles, SwapFailingHalfwayIsUndone) {
  ScopedSideFileSwapFaults faults;
  EXPECT_NE(FSpExchangeFiles(*SpecOf(*base), *SpecOf(*shadow)), 0);
  ExpectUnchanged();
}

TEST_P(ExchangeFiles, RefusesAFolderReplacedSinceItWasHandedOut) {
  // Taken before the rename, so it carries the ID of the folder that is then moved away. The new
  // folder has the same path and a file of the same name; a lookup by path alone would find the
  // stranger and swap it.
  auto spec = SpecOf(*shadow);
  fs::rename(temporary->NativePath(), tmp.PathOf("moved away"));
  ASSERT_TRUE(temporary->CreateAsFolder());
  tmp.WriteFile(".Temporary Items/ぴよぷくの設定000001", "stranger");
  EXPECT_NE(FSpExchangeFiles(*SpecOf(*base), *spec), 0);
  EXPECT_EQ(Content(base), "00old");
  EXPECT_EQ(Content(shadow), "stranger");
}

// The generator puts the storage in the test name; by default the two runs would be numbered 0 and
// 1.
INSTANTIATE_TEST_SUITE_P(Codes, ExchangeFiles, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "SideFiles" : "ExtendedAttributes";
                         });

TEST(FSpExchangeFiles, RefusesFilesOnDifferentFileSystems) {
  TestFolder tmp;
  std::string here = tmp.WriteFile("here", "here");
  // The process ID keeps test runs going on at the same time out of each other's folder.
  std::string shmFolder = "/dev/shm/piyopuku-exchange-" + std::to_string(getpid());
  std::error_code ec;
  fs::create_directory(shmFolder, ec);
  struct stat a, b;
  // Equal device numbers mean both paths lie on one file system, where this case cannot be tested.
  // The folder is removed before the skip, which returns from the test.
  if (ec || stat(here.c_str(), &a) != 0 || stat(shmFolder.c_str(), &b) != 0 || a.st_dev == b.st_dev) {
    fs::remove_all(shmFolder, ec);
    GTEST_SKIP() << "no second file system at hand";
  }
  auto first = FolderItem::FromPath(here);
  auto second = FolderItem::FromPath(shmFolder)->Child("there");
  auto out = TextOutputStream::Create(second);
  ASSERT_TRUE(out && out->Write("there") && out->Close());

  EXPECT_NE(FSpExchangeFiles(*SpecOf(*first), *SpecOf(*second)), 0);
  EXPECT_EQ(Content(first), "here");
  EXPECT_EQ(Content(second), "there");
  // This folder lies outside the TestFolder, so it is removed by hand; passing ec keeps a failed
  // removal from throwing.
  fs::remove_all(shmFolder, ec);
}
