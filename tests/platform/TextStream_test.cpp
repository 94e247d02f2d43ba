/*
 * Writes files through TextOutputStream and reads them back through TextInputStream, comparing the
 * bytes and checking which paths are refused. Failures of the disk are simulated through
 * StreamFaults, whose settings are static and therefore reach streams made later in the same test.
 * The fixture gives each test its own folder and its own scope for those faults.
 */
#include "platform/TextStream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FolderItem.h"
#include "platform/TestSeams.h"
#include "tests/platform/NoHang.h"
#include "tests/support/TestFolder.h"

namespace {

// A failed open or read comes back as a marker text, so a comparison with the expected content
// fails and its message shows which step went wrong. An empty file gives an empty string, not a
// marker.
std::string ReadBack(const std::shared_ptr<FolderItem>& file) {
  auto in = TextInputStream::Open(file);
  if (!in) return "<cannot open>";
  bool ok = false;
  std::string bytes = in->ReadAll(&ok);
  in->Close();
  return ok ? bytes : "<read failed>";
}

class TextStream : public testing::Test {
 protected:
  ScopedStreamFaults faults_;
  TestFolder tmp;
};

}  // namespace

TEST_F(TextStream, RoundTripIsByteExact) {
  using namespace std::string_literals;
  // The s suffix keeps the NUL bytes; a plain literal turned into a string would end at the first
  // one.
  std::string bytes = "00\0ぴよ\r\n\n\r\xff\xfe\x80 invalid UTF-8 "s + std::string(200000, 'x') + "\0"s;
  auto file = tmp.Item()->Child("data");
  auto out = TextOutputStream::Create(file);
  ASSERT_NE(out, nullptr);
  // In UTF-8 the first 7 bytes are "00", the NUL, the three bytes of ぴ and one byte of よ, so the
  // two writes meet inside a character.
  ASSERT_TRUE(out->Write(bytes.substr(0, 7)));
  ASSERT_TRUE(out->Write(""));
  ASSERT_TRUE(out->Write(bytes.substr(7)));
  ASSERT_TRUE(out->Close());
  EXPECT_EQ(ReadBack(file), bytes);

  struct stat st;
  ASSERT_EQ(stat(file->NativePath().c_str(), &st), 0);
  // The mask can only be read by setting it, so it is put back at once. With a mask of 022 the
  // file should have mode 0644.
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST_F(TextStream, ReadStopsAtTheCountAndTheEnd) {
  auto file = tmp.Item()->Child("f");
  std::string content(100000, 'a');
  content += "bc";
  tmp.WriteFile("f", content);
  auto in = TextInputStream::Open(file);
  ASSERT_NE(in, nullptr);
  bool ok = false;
  // Of 100002 bytes this leaves three. The next read asks for 10 and gets "abc"; the one after
  // gets nothing and still reports success, since the end is not an error.
  EXPECT_EQ(in->Read(99999, &ok).size(), 99999u);
  EXPECT_TRUE(ok);
  EXPECT_EQ(in->Read(10, &ok), "abc");
  EXPECT_EQ(in->Read(10, &ok), "");
  EXPECT_TRUE(ok);
}

TEST_F(TextStream, CreateTruncates) {
  auto file = tmp.Item()->Child("data");
  tmp.WriteFile("data", "a much longer old content");
  auto out = TextOutputStream::Create(file);
  ASSERT_NE(out, nullptr);
  ASSERT_TRUE(out->Write("new"));
  ASSERT_TRUE(out->Close());
  EXPECT_EQ(ReadBack(file), "new");
  EXPECT_FALSE(out->Close());  // already closed
}

// Only a name nobody holds is written: not an existing file, and not a link,
// whether it leads to a file or nowhere.
TEST_F(TextStream, CreateNewWritesOnlyAFreeName) {
  auto fresh = tmp.Item()->Child("fresh");
  auto out = TextOutputStream::CreateNew(fresh);
  ASSERT_NE(out, nullptr);
  ASSERT_TRUE(out->Write("new") && out->Close());
  EXPECT_EQ(ReadBack(fresh), "new");

  const std::string target = tmp.WriteFile("target", "someone else's");
  ASSERT_EQ(symlink(target.c_str(), tmp.PathOf("link").c_str()), 0);
  // A create that followed this link would make the file "nowhere", which the last check would
  // find.
  ASSERT_EQ(symlink(tmp.PathOf("nowhere").c_str(), tmp.PathOf("dangling").c_str()), 0);
  for (const char* name : {"fresh", "target", "link", "dangling"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(TextOutputStream::CreateNew(tmp.Item()->Child(name)), nullptr);
  }
  EXPECT_EQ(ReadBack(fresh), "new");
  EXPECT_EQ(ReadBack(FolderItem::FromPath(target)), "someone else's");
  EXPECT_FALSE(FolderItem::FromPath(tmp.PathOf("nowhere"))->Exists());
}

TEST_F(TextStream, OpenOnlyRegularFiles) {
  tmp.MakeFolder("folder");
  ASSERT_EQ(mkfifo(tmp.PathOf("fifo").c_str(), 0600), 0);
  for (const char* name : {"folder", "missing", "fifo"}) {
    SCOPED_TRACE(name);
    // A FIFO must neither hang the reader nor the writer.
    const std::string path = tmp.PathOf(name);
    EXPECT_EQ(WithoutBlockingOnFifo(path, [&] { return TextInputStream::Open(tmp.Item()->Child(name)); }), nullptr);
    // Creating "missing" would succeed and make the file, so it is left out here.
    if (std::string(name) != "missing") {
      EXPECT_EQ(WithoutBlockingOnFifo(path, [&] { return TextOutputStream::Create(tmp.Item()->Child(name)); }),
                nullptr);
    }
  }
  EXPECT_EQ(TextOutputStream::Create(tmp.Item()->Child("missing")->Child("x")), nullptr);
  EXPECT_EQ(TextInputStream::Open(nullptr), nullptr);
  EXPECT_EQ(TextOutputStream::Create(nullptr), nullptr);
  tmp.WriteFile("empty", "");
  EXPECT_EQ(ReadBack(tmp.Item()->Child("empty")), "");
}

TEST_F(TextStream, InjectedWriteFailureStopsAtTheBudget) {
  auto file = tmp.Item()->Child("data");
  // Counted over all writes: "00" takes 2 of the 5 bytes, "ABCDE" gets the other 3 in and fails,
  // and "F" finds nothing left.
  StreamFaults::FailWritesAfter(5);
  auto out = TextOutputStream::Create(file);
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(out->Write("00"));
  EXPECT_FALSE(out->Write("ABCDE"));  // only "ABC" fits
  EXPECT_FALSE(out->Write("F"));
  // The close succeeds on disk but the stream lost bytes: not a good close.
  EXPECT_FALSE(out->Close());
  EXPECT_EQ(ReadBack(file), "00ABC");

  StreamFaults::Reset();
  out = TextOutputStream::Create(file);
  EXPECT_TRUE(out->Write("whole"));
  EXPECT_TRUE(out->Close());
}

TEST_F(TextStream, InjectedCloseAndCreateFailures) {
  auto file = tmp.Item()->Child("data");
  StreamFaults::FailNextClose(true);
  auto out = TextOutputStream::Create(file);
  ASSERT_TRUE(out->Write("kept"));
  EXPECT_FALSE(out->Close());
  EXPECT_EQ(ReadBack(file), "kept");  // closed all the same
  // Only the next close fails.
  out = TextOutputStream::Create(file);
  EXPECT_TRUE(out->Close());

  tmp.WriteFile("data", "old");
  // Has to be in place before Create, and is switched off again by hand below.
  StreamFaults::FailCreate(true);
  EXPECT_EQ(TextOutputStream::Create(file), nullptr);
  EXPECT_EQ(ReadBack(file), "old");  // the failed create did not touch the file
  StreamFaults::FailCreate(false);
  EXPECT_NE(TextOutputStream::Create(file), nullptr);
}
