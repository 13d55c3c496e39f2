// Saving a file safely: the new contents replace the old file only when they are wholly on the
// disk. Failures are injected through the file-system seam (tests run as root, so a read-only
// folder would prove nothing); each case works in a fresh temporary folder.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/files/WFiles.h"
#include "tests/support/failing_files.h"
#include "tests/support/platform_support.h"

namespace {

class SaveFileTest : public testing::Test {
 protected:
  TempWorkingDir dir_;
};

const std::vector<std::uint8_t> kOld = {'o', 'l', 'd', 0x0D, 0x0A, 0x00, 0xFF, 'c', 'o', 'n', 't',
                                        'e', 'n', 't', 's', ' ', 'l', 'o', 'n', 'g', 'e', 'r'};
const std::vector<std::uint8_t> kNew = {'n', 'e', 'w', 0x00, 0x1A, 0x0D};

TEST_F(SaveFileTest, ANewFileIsWrittenWithNothingBesideIt) {
  ASSERT_TRUE(WSaveFile("WINDOW.DAT", kNew));
  EXPECT_EQ(ReadFileBytes("WINDOW.DAT"), kNew);
  EXPECT_EQ(dir_.FileNames(), std::vector<std::string>{"WINDOW.DAT"});
}

TEST_F(SaveFileTest, AnOldFileIsReplacedWholeAndKeepsItsPermissions) {
  WriteFileBytes("SCORE.DAT", kOld);
  ASSERT_EQ(chmod("SCORE.DAT", 0640), 0);
  ASSERT_TRUE(WSaveFile("SCORE.DAT", kNew));
  EXPECT_EQ(ReadFileBytes("SCORE.DAT"), kNew);
  struct stat st {};
  ASSERT_EQ(stat("SCORE.DAT", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(dir_.FileNames(), std::vector<std::string>{"SCORE.DAT"});
}

TEST_F(SaveFileTest, AFileInAnotherFolderIsReplacedThere) {
  std::filesystem::create_directory("sub");
  WriteFileBytes("sub/SCORE.DAT", kOld);
  ASSERT_TRUE(WSaveFile("sub/SCORE.DAT", kNew));
  EXPECT_EQ(ReadFileBytes("sub/SCORE.DAT"), kNew);
  EXPECT_EQ(dir_.FileNames(), std::vector<std::string>{"sub"});
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("sub"), {}), 1);
}

class FailedSaveTest : public SaveFileTest, public testing::WithParamInterface<Step> {};

TEST_P(FailedSaveTest, LeavesTheOldFileAsItWasAndNoTemporaryFile) {
  WriteFileBytes("SCORE.DAT", kOld);
  FailingFiles files(GetParam());
  UseFileSystem use(files);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(WSaveFile("SCORE.DAT", kNew));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadFileBytes("SCORE.DAT"), kOld);
  EXPECT_EQ(dir_.FileNames(), std::vector<std::string>{"SCORE.DAT"});
  // One line that names the file and what went wrong.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(said.back(), '\n');
  EXPECT_NE(said.find("SCORE.DAT"), std::string::npos) << said;
  EXPECT_NE(said.find(files.reason), std::string::npos) << said;
}

TEST_P(FailedSaveTest, WithoutAnOldFileLeavesNoFileAtAll) {
  FailingFiles files(GetParam());
  UseFileSystem use(files);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(WSaveFile("WINDOW.DAT", kNew));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(dir_.FileNames(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Steps, FailedSaveTest,
                         testing::Values(Step::CreateTemp, Step::Write, Step::Flush, Step::Rename),
                         StepName);

TEST_F(SaveFileTest, ReadingGivesAtMostTheBytesAskedForAndFailsForWhatIsNoFile) {
  WriteFileBytes("WINDOW.DAT", kOld);
  std::vector<std::uint8_t> bytes{1, 2, 3};
  ASSERT_TRUE(WReadFile("WINDOW.DAT", 5, bytes));
  EXPECT_EQ(bytes, std::vector<std::uint8_t>(kOld.begin(), kOld.begin() + 5));
  ASSERT_TRUE(WReadFile("WINDOW.DAT", 1 << 20, bytes));
  EXPECT_EQ(bytes, kOld);
  EXPECT_FALSE(WReadFile("SCORE.DAT", 100, bytes));
  std::filesystem::create_directory("Folder.DAT");
  EXPECT_FALSE(WReadFile("Folder.DAT", 100, bytes));
}

TEST_F(SaveFileTest, ASaveOverAFolderFailsAndLeavesIt) {
  std::filesystem::create_directory("SCORE.DAT");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(WSaveFile("SCORE.DAT", kNew));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("SCORE.DAT"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory("SCORE.DAT"));
  EXPECT_EQ(dir_.FileNames(), std::vector<std::string>{"SCORE.DAT"});
}

TEST_F(SaveFileTest, TheMemoryFileSystemHoldsWhatWasSaved) {
  WMemoryFileSystem memory;
  std::optional<UseFileSystem> use(std::in_place, memory);
  ASSERT_TRUE(WSaveFile("WINDOW.DAT", kOld));
  ASSERT_TRUE(WSaveFile("WINDOW.DAT", kNew));
  EXPECT_EQ(memory.files.size(), 1u);
  EXPECT_EQ(memory.files.at("WINDOW.DAT"), kNew);
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(WReadFile("WINDOW.DAT", 3, bytes));
  EXPECT_EQ(bytes, std::vector<std::uint8_t>(kNew.begin(), kNew.begin() + 3));
  EXPECT_EQ(dir_.FileNames(), std::vector<std::string>{}) << "nothing reached the disk";
  use.reset();
  EXPECT_FALSE(WReadFile("WINDOW.DAT", 3, bytes));
}

}  // namespace
