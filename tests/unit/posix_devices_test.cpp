// The host's files: each failure the host reports comes back as
// the program's error, on the real file system of a scratch directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/posix_devices.h"

namespace plinar {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class HostFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "plinar-devices.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const { std::ofstream(Path(name), std::ios::binary) << bytes; }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  fs::path dir_;
  PosixDevices devices_{PrinterRoute{}};
};

TEST_F(HostFiles, ReadsAWholeFileByteForByte) {
  const std::string bytes = " 1 \r\n\0\xff 7 \r\n"s;
  Write("A.DAT", bytes);
  std::string contents;
  EXPECT_EQ(devices_.ReadFile(Path("A.DAT"), contents), Fault{});
  EXPECT_EQ(contents, bytes);
}

TEST_F(HostFiles, ReadingFailsWithTheErrorOfTheCase) {
  Write("FILE", "x");
  fs::create_directory(dir_ / "DIR");
  std::string contents;
  EXPECT_EQ(devices_.ReadFile(Path("NONE.DAT"), contents), ErrorCode::FileNotFound);
  EXPECT_EQ(devices_.ReadFile(Path("NONE/A.DAT"), contents), ErrorCode::PathNotFound);
  EXPECT_EQ(devices_.ReadFile(Path("FILE/A.DAT"), contents), ErrorCode::PathNotFound);
  EXPECT_EQ(devices_.ReadFile(Path("DIR"), contents), ErrorCode::PathFileAccessError);
}

TEST_F(HostFiles, ExaminesWhatIsThere) {
  Write("RO", "x");
  fs::permissions(dir_ / "RO", fs::perms::owner_read | fs::perms::group_read);
  Write("RW", "x");
  fs::permissions(dir_ / "RW", fs::perms::owner_read | fs::perms::group_write);
  const FileFacts read_only = devices_.Examine(Path("RO"));
  EXPECT_TRUE(read_only.exists);
  EXPECT_TRUE(read_only.read_only);
  EXPECT_FALSE(devices_.Examine(Path("RW")).read_only);  // a write bit for anybody
  EXPECT_TRUE(devices_.Examine(dir_.string()).directory);
  EXPECT_FALSE(devices_.Examine(Path("NONE")).exists);
}

TEST_F(HostFiles, ListsTheNamesWithoutDotAndDotDot) {
  Write("a.dat", "");
  fs::create_directory(dir_ / "Sub");
  std::vector<std::string> names;
  EXPECT_EQ(devices_.ListDirectory(dir_.string(), names), Fault{});
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Sub", "a.dat"}));
  EXPECT_NE(devices_.ListDirectory(Path("NONE"), names), Fault{});
}

TEST_F(HostFiles, ANewFileBesideTheTargetTakesItsPlaceOnlyWhenRenamed) {
  Write("DATOS.DAT", "earlier");
  fs::permissions(dir_ / "DATOS.DAT", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::string temporary;
  std::unique_ptr<FileWriter> writer;
  ASSERT_EQ(devices_.CreateBeside(Path("DATOS.DAT"), temporary, writer), Fault{});
  EXPECT_EQ(fs::path(temporary).parent_path(), dir_);
  EXPECT_EQ(writer->Write("new "), Fault{});
  EXPECT_EQ(writer->Write("bytes"), Fault{});
  EXPECT_EQ(writer->Finish(), Fault{});
  EXPECT_EQ(Read("DATOS.DAT"), "earlier");
  EXPECT_EQ(devices_.Rename(temporary, Path("DATOS.DAT")), Fault{});
  EXPECT_EQ(Read("DATOS.DAT"), "new bytes");
  EXPECT_FALSE(fs::exists(temporary));
  // The permissions of the file it replaced.
  EXPECT_EQ(fs::status(dir_ / "DATOS.DAT").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(HostFiles, TwoNewFilesBesideTheSameTargetGetNamesOfTheirOwn) {
  std::string first, second;
  std::unique_ptr<FileWriter> a, b;
  ASSERT_EQ(devices_.CreateBeside(Path("X.DAT"), first, a), Fault{});
  ASSERT_EQ(devices_.CreateBeside(Path("X.DAT"), second, b), Fault{});
  EXPECT_NE(first, second);
  EXPECT_EQ(devices_.Remove(first), Fault{});
  EXPECT_FALSE(fs::exists(first));
  EXPECT_EQ(devices_.Remove(first), ErrorCode::PathNotFound);
}

TEST_F(HostFiles, CreatingFailsWithTheErrorOfTheCase) {
  Write("FILE", "x");
  std::string temporary;
  std::unique_ptr<FileWriter> writer;
  EXPECT_EQ(devices_.CreateBeside(Path("NONE/A.DAT"), temporary, writer), ErrorCode::PathNotFound);
  EXPECT_EQ(devices_.CreateBeside(Path("FILE/A.DAT"), temporary, writer), ErrorCode::PathNotFound);
}

TEST_F(HostFiles, ADirectoryWithoutWritePermissionRefusesANewFile) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root, whom no permission stops";
  fs::create_directory(dir_ / "RO");
  fs::permissions(dir_ / "RO", fs::perms::owner_read | fs::perms::owner_exec);
  std::string temporary;
  std::unique_ptr<FileWriter> writer;
  EXPECT_EQ(devices_.CreateBeside(Path("RO/A.DAT"), temporary, writer), ErrorCode::PermissionDenied);
}

TEST_F(HostFiles, RenamingOntoADirectoryIsAnAccessError) {
  fs::create_directory(dir_ / "DIR");
  Write("A", "x");
  EXPECT_EQ(devices_.Rename(Path("A"), Path("DIR")), ErrorCode::PathFileAccessError);
}

}  // namespace
}  // namespace plinar
