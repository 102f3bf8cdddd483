/*
 * Checks file access confined to one root folder. The fixture places the root one level below the
 * temporary folder, so tests can put files beside it and show that they are not reached. Paths are
 * refused either for their spelling or because a link on disk leads out. Reads report a state
 * along with the bytes, which lets missing, refused and unreadable files be told apart.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "runtime/store/Folder.h"
#include "runtime/store/SafeNames.h"
#include "tests/support/TempDir.h"

namespace fry::store {
namespace {

namespace fs = std::filesystem;

class FolderTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  // Members are initialised in the order declared, so dir must come before root and root before
  // folder. Nothing creates the root here; the first write does.
  fs::path root = dir.path() / "private";
  Folder folder{root};
};

TEST_F(FolderTest, WritesNestedFilesAndReadsThemBack) {
  // The length is given because the bytes contain a NUL, at which a plain literal would end: four
  // bytes would arrive instead of six.
  ASSERT_TRUE(folder.write("korvantmoreApps/12/345/ico.ibm", std::string("\x89PNG\0\1", 6)));
  FileRead r = folder.read("korvantmoreApps/12/345/ico.ibm");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.bytes, std::string("\x89PNG\0\1", 6));
  EXPECT_TRUE(folder.exists("korvantmoreApps/12/345/ico.ibm"));
  EXPECT_EQ(folder.read("korvantmoreApps/none").state, FileState::Missing);
}

TEST_F(FolderTest, OverwriteLeavesNoTemporaryFiles) {
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(folder.write("vadu/agree.ptx", std::to_string(i)));
  EXPECT_EQ(folder.read("vadu/agree.ptx").bytes, "4");
  int count = 0;
  // Any other name in the folder would be a leftover of one of the five writes.
  for (const auto& e : fs::directory_iterator(root / "vadu")) {
    ++count;
    EXPECT_EQ(e.path().filename(), "agree.ptx");
  }
  EXPECT_EQ(count, 1);
}

TEST_F(FolderTest, ProbeFileCanBeCreated) {
  ASSERT_TRUE(folder.createEmpty("korvantinstalledList/support.tss"));
  EXPECT_TRUE(folder.read("korvantinstalledList/support.tss").ok());
  EXPECT_TRUE(folder.read("korvantinstalledList/support.tss").bytes.empty());
}

TEST_F(FolderTest, EscapingPathsAreRefused) {
  // A second Folder rooted one level up plants a file exactly where "../outside.txt" would lead.
  ASSERT_TRUE(Folder(dir.path()).write("outside.txt", "secret"));
  // Spellings that would stay inside, such as "a//b", "a/" and "./a", are refused too: a path is
  // not normalised first.
  for (const std::string& p : std::vector<std::string>{"", "..", "../outside.txt", "a/../../outside.txt", "/etc/passwd", "a//b", "a/", "./a",
                        "a/./b", "a\\..\\b", "x\n", std::string("a\0b", 3)}) {
    EXPECT_FALSE(isSafeRelativePath(p)) << p;
    EXPECT_EQ(folder.read(p).state, FileState::Refused) << p;
    EXPECT_FALSE(folder.write(p, "x").ok()) << p;
    EXPECT_FALSE(folder.resolve(p).has_value()) << p;
  }
  EXPECT_EQ(Folder(dir.path()).read("outside.txt").bytes, "secret");
}

TEST_F(FolderTest, LinkPointingOutsideIsRefused) {
  fs::create_directories(root);
  fs::create_directories(dir.path() / "elsewhere");
  // The path "link/file.txt" is harmless as text, so this refusal has to come from looking at the
  // link on disk.
  fs::create_directory_symlink(dir.path() / "elsewhere", root / "link");
  EXPECT_FALSE(folder.write("link/file.txt", "x").ok());
  EXPECT_FALSE(fs::exists(dir.path() / "elsewhere" / "file.txt"));
  EXPECT_EQ(folder.read("link/file.txt").state, FileState::Refused);
}

TEST_F(FolderTest, SubFolderStaysInside) {
  auto sub = folder.sub("vadu");
  ASSERT_TRUE(sub.has_value());
  ASSERT_TRUE(sub->write("agree.ptx", "1"));
  EXPECT_EQ(folder.read("vadu/agree.ptx").bytes, "1");
  EXPECT_FALSE(folder.sub("..").has_value());
  EXPECT_FALSE(sub->write("../escape", "x").ok());
}

TEST_F(FolderTest, PipeUnderTheNameIsUnreadableNotAHang) {
  fs::create_directories(root);
  // Opening a pipe for reading normally blocks until a writer appears, and none ever does here, so
  // a plain open would hang the test.
  ASSERT_EQ(mkfifo((root / "agree.ptx").c_str(), 0600), 0);
  EXPECT_EQ(folder.read("agree.ptx").state, FileState::Unreadable);
}

TEST_F(FolderTest, FileInTheWayOfAFolderFailsWithReason) {
  ASSERT_TRUE(folder.write("vadu", "a file, not a folder"));
  Status st = folder.write("vadu/agree.ptx", "1");
  EXPECT_FALSE(st.ok());
  EXPECT_NE(st.message().find("vadu"), std::string::npos) << st.message();
  // The failed write must not have replaced the file that was in the way.
  EXPECT_EQ(folder.read("vadu").bytes, "a file, not a folder");
}

}  // namespace
}  // namespace fry::store
