/*
 * Runs the file and folder helpers in a temporary folder and reads the results back from disk.
 * Failures are injected through FileFaults, which can cut writes short, fail them or fail renames;
 * its settings outlive a single call, so the fixture resets them before and after a test. The
 * checks look at the return value, the remaining content and the folder listing, because a failed
 * AtomicReplace must report false, keep the old data and leave no extra file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/io/File.h"
#include "engine/log/Log.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body. Without it an empty dir would turn
    // At("a") into "/a", outside the test's folder.
    ASSERT_FALSE(dir.empty());
    FileFaults::Reset();
    LogSink::Clear();
  }
  void TearDown() override { FileFaults::Reset(); }
  std::string At(const std::string& name) const { return dir + "/" + name; }
  // Names in the folder, so a test can see that no temporary file was left behind.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }
  // folder must be declared before dir: members are initialized in declaration order, and dir
  // reads its path from folder.
  TempFolder folder{"vexbit-file"};
  const std::string dir = folder.path();
};

TEST_F(FileTest, BytesRoundTripExactly) {
  // The explicit length of 17 keeps the embedded NUL and the line end after it; built from the
  // pointer alone, the string would stop at the NUL.
  const std::string bytes = std::string("\xEF\xBB\xBF{\"k\":\"\xE3\x81\x82\"}\0\r\n", 17);
  for (auto write : {File::WriteAllBytes, File::AtomicReplace}) {
    ASSERT_TRUE(write(At("a"), bytes));
    EXPECT_EQ(File::ReadAllBytes(At("a")), bytes);
    EXPECT_EQ(File::ReadAllText(At("a")), bytes);
  }
  ASSERT_TRUE(File::WriteAllBytes(At("empty"), ""));
  // An empty file gives an empty string, which is different from the null result of a failed read.
  EXPECT_EQ(File::ReadAllBytes(At("empty")), std::string());
}

TEST_F(FileTest, WritesReplaceTheWholeContent) {
  for (auto write : {File::WriteAllBytes, File::AtomicReplace}) {
    // The long content is written again for each writer, so that an old tail surviving behind
    // "short" would show up.
    ASSERT_TRUE(File::WriteAllBytes(At("f"), "a long first content"));
    ASSERT_TRUE(write(At("f"), "short"));
    EXPECT_EQ(File::ReadAllBytes(At("f")), "short");
  }
  EXPECT_EQ(Listing(), std::vector<std::string>{"f"});
}

// Every operation on a bad path answers null or false with a warning line, and never throws.
TEST_F(FileTest, BadPathsGiveNullOrFalseAndAWarning) {
  ASSERT_TRUE(File::WriteAllBytes(At("plain"), "x"));
  ASSERT_TRUE(Directory::Create(At("folder")));
  const std::string nul = At("a") + std::string(1, '\0') + "b";
  struct Case {
    const char* what;
    std::function<bool()> call;
  };
  const Case cases[] = {
      {"read empty path", [] { return File::ReadAllBytes("").has_value(); }},
      {"read path with NUL", [&] { return File::ReadAllBytes(nul).has_value(); }},
      {"read missing file", [&] { return File::ReadAllBytes(At("missing")).has_value(); }},
      {"read a folder", [&] { return File::ReadAllBytes(At("folder")).has_value(); }},
      {"read below a file", [&] { return File::ReadAllText(At("plain/x")).has_value(); }},
      {"write empty path", [] { return File::WriteAllBytes("", "x"); }},
      {"write path with NUL", [&] { return File::WriteAllBytes(nul, "x"); }},
      {"write into missing folder", [&] { return File::WriteAllBytes(At("no/such/f"), "x"); }},
      {"write over a folder", [&] { return File::WriteAllBytes(At("folder"), "x"); }},
      {"replace empty path", [] { return File::AtomicReplace("", "x"); }},
      {"replace into missing folder", [&] { return File::AtomicReplace(At("no/f"), "x"); }},
      {"replace a folder", [&] { return File::AtomicReplace(At("folder"), "x"); }},
      {"move missing file", [&] { return File::Move(At("missing"), At("b")); }},
      {"move a folder", [&] { return File::Move(At("folder"), At("b")); }},
      {"copy missing file", [&] { return File::Copy(At("missing"), At("b")); }},
      {"copy into missing folder", [&] { return File::Copy(At("plain"), At("no/b")); }},
      {"delete a folder", [&] { return File::Delete(At("folder")); }},
      {"create folder over a file", [&] { return Directory::Create(At("plain")); }},
      {"create folder below a file", [&] { return Directory::Create(At("plain/sub")); }},
      {"create folder with empty path", [] { return Directory::Create(""); }},
  };
  for (const auto& c : cases) {
    LogSink::Clear();
    // Starting at true makes a call that throws fail the next check too, as the assignment is then
    // not reached.
    bool result = true;
    EXPECT_NO_THROW(result = c.call()) << c.what;
    EXPECT_FALSE(result) << c.what;
    EXPECT_TRUE(LogSink::Contains("File: ")) << c.what;
  }
  EXPECT_EQ(File::ReadAllBytes(At("plain")), "x");
  EXPECT_TRUE(Directory::Exists(At("folder")));
  EXPECT_FALSE(File::Exists(At("folder")));
  EXPECT_FALSE(Directory::Exists(At("plain")));
  EXPECT_FALSE(File::Exists(""));
}

TEST_F(FileTest, AtomicReplaceKeepsTheOldFileWhenTheWriteStopsAnywhere) {
  const std::string old = "{\"saved\":1}";
  const std::string next = "{\"saved\":2,\"more\":true}";
  ASSERT_TRUE(File::AtomicReplace(At("save"), old));
  // Cuts the write at each length from 0 to 22 of the 23 bytes. A limit of 23 would let the whole
  // content through, so the loop stops before it.
  for (size_t n = 0; n < next.size(); ++n) {
    FileFaults::StopAfterBytes(n);
    EXPECT_FALSE(File::AtomicReplace(At("save"), next)) << n;
    EXPECT_EQ(File::ReadAllBytes(At("save")), old) << n;
    EXPECT_EQ(Listing(), std::vector<std::string>{"save"}) << n;
  }
  FileFaults::Reset();
  // Here all bytes can be written and the rename fails, so the finished temporary file has to be
  // removed as well.
  FileFaults::FailRenames(true);
  EXPECT_FALSE(File::AtomicReplace(At("save"), next));
  EXPECT_EQ(File::ReadAllBytes(At("save")), old);
  EXPECT_EQ(Listing(), std::vector<std::string>{"save"});
  FileFaults::Reset();
  EXPECT_TRUE(File::AtomicReplace(At("save"), next));
  EXPECT_EQ(File::ReadAllBytes(At("save")), next);
}

TEST_F(FileTest, AtomicReplaceIsNotBlockedByATemporaryFileLeftByACrash) {
  // If AtomicReplace used this name for its own temporary file, the rename would take save.tmp
  // away; the listing below shows that it stays.
  ASSERT_TRUE(File::WriteAllBytes(At("save.tmp"), "half a sav"));
  ASSERT_TRUE(File::AtomicReplace(At("save"), "whole"));
  EXPECT_EQ(File::ReadAllBytes(At("save")), "whole");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"save", "save.tmp"})) << "its own temporary file is gone";
}

// An in-place write stopped part-way leaves a cut file: the damage AtomicReplace exists to avoid.
TEST_F(FileTest, FaultHookCutsInPlaceWritesAndSeesEveryWrite) {
  ASSERT_TRUE(File::WriteAllBytes(At("f"), "0123456789"));
  std::vector<std::pair<std::string, size_t>> seen;
  // The hook returns how many bytes may be written. With 4, eight bytes are cut to "abcd", while
  // the three bytes for g and the four-byte copy fit and succeed.
  FileFaults::SetWriteLimit([&](const std::string& path, size_t size) {
    seen.emplace_back(path, size);
    return size_t{4};
  });
  EXPECT_FALSE(File::WriteAllBytes(At("f"), "abcdefgh"));
  EXPECT_EQ(File::ReadAllBytes(At("f")), "abcd");
  EXPECT_TRUE(File::WriteAllBytes(At("g"), "abc"));
  EXPECT_TRUE(File::Copy(At("f"), At("h")));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], std::make_pair(At("f"), size_t{8}));
  EXPECT_EQ(seen[2].first, At("h"));
  EXPECT_EQ(FileFaults::writeCount(), 4);  // the first write came before the hook
  FileFaults::FailWrites();
  EXPECT_FALSE(File::WriteAllBytes(At("g"), "xyz"));
  // An in-place write empties the file before the first byte goes in, so a write that fails
  // outright still loses the old "abc".
  EXPECT_EQ(File::ReadAllBytes(At("g")), "");
}

TEST_F(FileTest, MoveCopyAndDeleteReplaceAndClearFiles) {
  ASSERT_TRUE(File::WriteAllBytes(At("a"), "new"));
  ASSERT_TRUE(File::WriteAllBytes(At("a.bad"), "older bad"));
  EXPECT_TRUE(File::Move(At("a"), At("a.bad")));
  EXPECT_FALSE(File::Exists(At("a")));
  EXPECT_EQ(File::ReadAllBytes(At("a.bad")), "new");

  EXPECT_TRUE(File::Copy(At("a.bad"), At("c")));
  EXPECT_EQ(File::ReadAllBytes(At("c")), "new");
  EXPECT_EQ(File::ReadAllBytes(At("a.bad")), "new");

  FileFaults::FailRenames(true);
  EXPECT_FALSE(File::Move(At("c"), At("d")));
  EXPECT_TRUE(File::Exists(At("c")));
  FileFaults::Reset();

  EXPECT_TRUE(File::Delete(At("c")));
  EXPECT_FALSE(File::Exists(At("c")));
  // Deleting a file that is already gone counts as success.
  EXPECT_TRUE(File::Delete(At("c")));
}

TEST_F(FileTest, CreateFolderMakesParentsAndAcceptsAnExistingOne) {
  const std::string deep = At("vexbit/a/b");
  EXPECT_FALSE(Directory::Exists(deep));
  EXPECT_TRUE(Directory::Create(deep));
  EXPECT_TRUE(Directory::Exists(deep));
  EXPECT_TRUE(Directory::Create(deep));
  EXPECT_TRUE(File::WriteAllBytes(deep + "/f", "x"));
}

}  // namespace
