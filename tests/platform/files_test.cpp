// Saving a file safely: the new contents replace the old file only when they are wholly on the
// disk. Failures are injected through the file-system seam (tests run as root, so a read-only
// folder would prove nothing); each case works in a fresh temporary folder. A save cut short by
// the end of its process leaves its temporary file, which the next save removes, unless the
// process it names still runs.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// The real files, with the process killed (SIGKILL, as by the system or the player) right after
// the step given has been done.
class KilledAfter : public WPosixFileSystem {
 public:
  explicit KilledAfter(Step step) : step_(step) {}
  bool CreateTemp(const std::string& name, WTempFile& temp, std::string& error) override {
    return After(Step::CreateTemp, WPosixFileSystem::CreateTemp(name, temp, error));
  }
  bool Write(WTempFile& temp, std::span<const std::uint8_t> bytes, std::string& error) override {
    return After(Step::Write, WPosixFileSystem::Write(temp, bytes, error));
  }
  bool Flush(WTempFile& temp, std::string& error) override {
    return After(Step::Flush, WPosixFileSystem::Flush(temp, error));
  }
  bool Rename(WTempFile& temp, const std::string& name, std::string& error) override {
    return After(Step::Rename, WPosixFileSystem::Rename(temp, name, error));
  }

 private:
  bool After(Step step, bool done) {
    if (step == step_) ::raise(SIGKILL);
    return done;
  }
  Step step_;
};

// A process that saves `name` and is killed after `step`; its id, once it has ended.
pid_t SaveInAProcessKilledAfter(Step step, const std::string& name) {
  const pid_t child = ::fork();
  if (child == 0) {
    KilledAfter files(step);
    WSetFileSystem(&files);
    WSaveFile(name, kNew);
    ::_exit(0);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  return child;
}

// The id of a process that has ended.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

std::string TempName(const std::string& name, pid_t pid, const std::string& count) {
  return name + "." + std::to_string(pid) + "." + count;
}

class InterruptedSaveTest : public SaveFileTest, public testing::WithParamInterface<Step> {};

TEST_P(InterruptedSaveTest, TheNextSaveLeavesNoTemporaryFile) {
  WriteFileBytes("SCORE.DAT", kOld);
  const pid_t killed = SaveInAProcessKilledAfter(GetParam(), "SCORE.DAT");
  std::vector<std::string> left = dir_.FileNames();
  if (GetParam() == Step::Rename) {
    EXPECT_EQ(left, std::vector<std::string>{"SCORE.DAT"});
    EXPECT_EQ(ReadFileBytes("SCORE.DAT"), kNew);
  } else {
    // The old file whole, and the killed process's temporary file beside it.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[1].rfind("SCORE.DAT." + std::to_string(killed) + ".", 0), 0u) << left[1];
    EXPECT_EQ(ReadFileBytes("SCORE.DAT"), kOld);
  }
  ASSERT_TRUE(WSaveFile("SCORE.DAT", kNew));
  EXPECT_EQ(dir_.FileNames(), std::vector<std::string>{"SCORE.DAT"});
  EXPECT_EQ(ReadFileBytes("SCORE.DAT"), kNew);
}

INSTANTIATE_TEST_SUITE_P(Steps, InterruptedSaveTest,
                         testing::Values(Step::CreateTemp, Step::Write, Step::Flush, Step::Rename),
                         StepName);

// Only the temporary files of the file saved, named as a save names them, of processes that have
// ended, go; one of a running process stays, whether another's or this one's.
TEST_F(SaveFileTest, TemporaryFilesOfRunningProcessesAndOfOtherFilesStay) {
  int hold[2];
  ASSERT_EQ(::pipe(hold), 0);
  const pid_t running = ::fork();
  if (running == 0) {
    ::close(hold[1]);
    char byte;
    while (::read(hold[0], &byte, 1) < 0) {
    }
    ::_exit(0);
  }
  ::close(hold[0]);
  const pid_t ended = EndedProcess();

  const std::vector<std::string> kept = {
      TempName("SCORE.DAT", running, "0"),  TempName("SCORE.DAT", ::getpid(), "3"),
      TempName("WINDOW.DAT", ended, "0"),   TempName("SCORE.DAT", ended, "x"),
      TempName("SCORE.DAT", ended, ""),     "SCORE.DAT." + std::to_string(ended),
      "SCORE.DAT.bak",                      TempName("XSCORE.DAT", ended, "0")};
  for (const std::string& name : kept) WriteFileBytes(name, kOld);
  std::filesystem::create_directory(TempName("SCORE.DAT", ended, "2"));
  WriteFileBytes(TempName("SCORE.DAT", ended, "1"), kOld);
  std::filesystem::create_directory("sub");
  WriteFileBytes("sub/" + TempName("SCORE.DAT", ended, "0"), {});

  ASSERT_TRUE(WSaveFile("SCORE.DAT", kNew));
  ASSERT_TRUE(WSaveFile("sub/SCORE.DAT", kNew));
  ::close(hold[1]);
  ::waitpid(running, nullptr, 0);

  std::vector<std::string> want = kept;
  want.push_back("SCORE.DAT");
  want.push_back(TempName("SCORE.DAT", ended, "2"));  // a folder, not a file
  want.push_back("sub");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(dir_.FileNames(), want);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("sub"), {}), 1) << "sub/SCORE.DAT alone";
}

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
