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

// Each test gets a fixture of its own and with it a new, empty scratch directory, so the names
// used in one test cannot meet those of another.
class HostFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "plinar-devices.XXXXXX").string();
    // mkdtemp overwrites the six X in place with the name it chose, so it needs the writable
    // buffer of the string, and dir_ can be set only after it.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    // A test may take permissions away, so the owner's are added back before the removal. Both
    // calls take an error code, so a failed clean-up is ignored instead of thrown.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
  // before the next line of a test looks at it. An existing file is truncated.
  void Write(const std::string& name, const std::string& bytes) const { std::ofstream(Path(name), std::ios::binary) << bytes; }
  std::string Read(const std::string& name) const {
    // A file that cannot be opened reads as an empty string, so an empty result does not tell a
    // missing file from an empty one.
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  fs::path dir_;
  PosixDevices devices_{PrinterRoute{}};
};

// The whole file, piece after piece, up to the empty piece at its end.
Fault ReadAll(PosixDevices& devices, const std::string& path, std::string& contents) {
  std::unique_ptr<FileReader> reader;
  // A Fault counts as true when something failed, and Fault{} is success. On a failed open the
  // contents are left as the caller had them.
  if (const Fault fault = devices.OpenFile(path, reader)) return fault;
  contents.clear();
  for (;;) {
    std::string_view piece;
    if (const Fault fault = reader->Read(piece)) return fault;
    if (piece.empty()) return {};
    // The piece is a view that does not own its bytes, so they are copied here before the next
    // Read.
    contents += piece;
  }
}

TEST_F(HostFiles, ReadsAWholeFileByteForByte) {
  // The s suffix keeps the zero byte inside the literal, where a plain C string would end. Line
  // ends, a zero, a 0xFF and the 200000 digits come to 200012 bytes, and none may be translated or
  // dropped.
  const std::string bytes = " 1 \r\n\0\xff 7 \r\n"s + std::string(200000, '5');
  Write("A.DAT", bytes);
  std::string contents;
  EXPECT_EQ(ReadAll(devices_, Path("A.DAT"), contents), Fault{});
  EXPECT_EQ(contents, bytes);
}

TEST_F(HostFiles, ReadingFailsWithTheErrorOfTheCase) {
  Write("FILE", "x");
  fs::create_directory(dir_ / "DIR");
  std::string contents;
  // The host's open gives the same ENOENT for a missing file and for a missing directory on the
  // way to it, yet the program has two errors for them. A plain file used as a directory counts as
  // a path not found too.
  EXPECT_EQ(ReadAll(devices_, Path("NONE.DAT"), contents), ErrorCode::FileNotFound);
  EXPECT_EQ(ReadAll(devices_, Path("NONE/A.DAT"), contents), ErrorCode::PathNotFound);
  EXPECT_EQ(ReadAll(devices_, Path("FILE/A.DAT"), contents), ErrorCode::PathNotFound);
  EXPECT_EQ(ReadAll(devices_, Path("DIR"), contents), ErrorCode::PathFileAccessError);
}

TEST_F(HostFiles, WhatIsNoRegularFileIsRefusedWithoutWaitingForIt) {
  // A pipe with no writer would block an open for ever, a device give bytes
  // for ever: each is refused at its open, through a link too.
  ASSERT_EQ(mkfifo(Path("PIPE.DAT").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir_ / "ZERO.DAT");
  std::unique_ptr<FileReader> reader;
  EXPECT_EQ(devices_.OpenFile(Path("PIPE.DAT"), reader), ErrorCode::PathFileAccessError);
  EXPECT_EQ(devices_.OpenFile(Path("ZERO.DAT"), reader), ErrorCode::PathFileAccessError);
  // A refused open must leave the caller's pointer empty, so that nobody reads from a half-opened
  // file.
  EXPECT_EQ(reader, nullptr);
  EXPECT_TRUE(devices_.Examine(Path("PIPE.DAT")).special);
  EXPECT_FALSE(devices_.Examine(Path("ZERO.DAT")).directory);
}

TEST_F(HostFiles, ExaminesWhatIsThere) {
  Write("RO", "x");
  fs::permissions(dir_ / "RO", fs::perms::owner_read | fs::perms::group_read);
  Write("RW", "x");
  // The owner may not write here but the group may. Read-only is judged by the mode bits, not by
  // what the user running the test could do, so the result is the same for root.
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
  // The host gives directory entries in no set order. After sorting by bytes the capital S comes
  // before the small a.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Sub", "a.dat"}));
  EXPECT_NE(devices_.ListDirectory(Path("NONE"), names), Fault{});
}

TEST_F(HostFiles, ANewFileBesideTheTargetTakesItsPlaceOnlyWhenRenamed) {
  Write("DATOS.DAT", "earlier");
  fs::permissions(dir_ / "DATOS.DAT", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The string is declared before the writer and so outlives it. That order matters because Finish
  // may be what fills in the name, as the next test shows.
  std::string temporary;
  std::unique_ptr<FileWriter> writer;
  ASSERT_EQ(devices_.CreateBeside(Path("DATOS.DAT"), temporary, writer), Fault{});
  EXPECT_EQ(writer->Write("new "), Fault{});
  EXPECT_EQ(writer->Write("bytes"), Fault{});
  EXPECT_EQ(writer->Finish(), Fault{});
  // The new file must be in the directory of its target, since a rename replaces a file in one
  // step only within one file system.
  EXPECT_EQ(fs::path(temporary).parent_path(), dir_);
  // Finish completes the new file but does not touch the target; up to the Rename a reader still
  // finds the earlier bytes.
  EXPECT_EQ(Read("DATOS.DAT"), "earlier");
  EXPECT_EQ(devices_.Rename(temporary, Path("DATOS.DAT")), Fault{});
  EXPECT_EQ(Read("DATOS.DAT"), "new bytes");
  EXPECT_FALSE(fs::exists(temporary));
  // The permissions of the file it replaced.
  EXPECT_EQ(fs::status(dir_ / "DATOS.DAT").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(HostFiles, ANewFileHasNoNameBesideTheTargetUntilItIsFinished) {
  Write("DATOS.DAT", "earlier");
  std::string temporary;
  std::unique_ptr<FileWriter> writer;
  ASSERT_EQ(devices_.CreateBeside(Path("DATOS.DAT"), temporary, writer), Fault{});
  EXPECT_EQ(writer->Write("new bytes"), Fault{});
  // Where the file system has unnamed files; otherwise the name is there
  // from the start.
  const bool unnamed = temporary.empty();
  // CreateBeside may have left the name empty, and Finish takes no argument, so it is the caller's
  // string that receives the name here. It must stay in place until then.
  EXPECT_EQ(writer->Finish(), Fault{});
  EXPECT_EQ(Read(fs::path(temporary).filename().string()), "new bytes");
  // The skip comes after the checks, so they count on every file system; it just reports that the
  // unnamed case was not met on this one.
  if (!unnamed) GTEST_SKIP() << "no unnamed files on " << dir_;
}

// A symbolic link stays and leads to the new contents; a hard link's other
// name keeps the old ones.
TEST_F(HostFiles, ReplacingFollowsASymbolicLinkAndLeavesAHardLinkAsItWas) {
  fs::create_directory(dir_ / "REAL");
  Write("REAL/DATOS.DAT", "earlier");
  // A relative link is resolved from the directory the link is in, not from the working directory
  // of the test.
  fs::create_symlink("REAL/DATOS.DAT", dir_ / "LINK.DAT");
  // Both names share one file. Writing over it in place would change OTHER.DAT as well, so its old
  // contents at the end prove that a new file took the place of the old.
  fs::create_hard_link(dir_ / "REAL/DATOS.DAT", dir_ / "OTHER.DAT");
  std::string temporary;
  std::unique_ptr<FileWriter> writer;
  ASSERT_EQ(devices_.CreateBeside(Path("LINK.DAT"), temporary, writer), Fault{});
  EXPECT_EQ(writer->Write("new"), Fault{});
  EXPECT_EQ(writer->Finish(), Fault{});
  // The scratch directory may itself be reached through a link, so both sides are resolved before
  // they are compared.
  EXPECT_EQ(fs::weakly_canonical(fs::path(temporary)).parent_path(), fs::canonical(dir_ / "REAL"));
  // The host's own rename would replace the link itself, so Rename has to find the file behind
  // LINK.DAT first, just as CreateBeside did.
  EXPECT_EQ(devices_.Rename(temporary, Path("LINK.DAT")), Fault{});
  EXPECT_TRUE(fs::is_symlink(dir_ / "LINK.DAT"));
  EXPECT_EQ(Read("LINK.DAT"), "new");
  EXPECT_EQ(Read("REAL/DATOS.DAT"), "new");
  EXPECT_EQ(Read("OTHER.DAT"), "earlier");
  // One entry is left, DATOS.DAT, so no temporary file stays behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "REAL"), fs::directory_iterator{}), 1);
}

TEST_F(HostFiles, ALinkToNothingIsFollowedToTheFileItNames) {
  fs::create_directory(dir_ / "REAL");
  // The directory REAL exists but NEW.DAT does not, so resolving the link must not depend on its
  // target being there.
  fs::create_symlink("REAL/NEW.DAT", dir_ / "LINK.DAT");
  std::string temporary;
  std::unique_ptr<FileWriter> writer;
  ASSERT_EQ(devices_.CreateBeside(Path("LINK.DAT"), temporary, writer), Fault{});
  // Nothing was written, and finishing still has to leave an empty regular file that can be
  // renamed.
  EXPECT_EQ(writer->Finish(), Fault{});
  EXPECT_EQ(devices_.Rename(temporary, Path("LINK.DAT")), Fault{});
  EXPECT_TRUE(fs::is_symlink(dir_ / "LINK.DAT"));
  EXPECT_TRUE(fs::is_regular_file(dir_ / "REAL/NEW.DAT"));
}

TEST_F(HostFiles, TwoNewFilesBesideTheSameTargetGetNamesOfTheirOwn) {
  std::string first, second;
  std::unique_ptr<FileWriter> a, b;
  ASSERT_EQ(devices_.CreateBeside(Path("X.DAT"), first, a), Fault{});
  // The first writer is still open, so the second name cannot rely on the first file being
  // finished.
  ASSERT_EQ(devices_.CreateBeside(Path("X.DAT"), second, b), Fault{});
  EXPECT_EQ(a->Finish(), Fault{});
  EXPECT_EQ(b->Finish(), Fault{});
  // The names are compared after both Finish calls, since before them both may be empty.
  EXPECT_NE(first, second);
  EXPECT_TRUE(fs::exists(second));
  EXPECT_EQ(devices_.Remove(first), Fault{});
  EXPECT_FALSE(fs::exists(first));
  // Removing a missing file is PathNotFound, while opening one for reading is FileNotFound.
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
  // Read and search stay allowed, so the refusal can come only from the missing write permission.
  fs::permissions(dir_ / "RO", fs::perms::owner_read | fs::perms::owner_exec);
  std::string temporary;
  std::unique_ptr<FileWriter> writer;
  EXPECT_EQ(devices_.CreateBeside(Path("RO/A.DAT"), temporary, writer), ErrorCode::PermissionDenied);
}

TEST_F(HostFiles, RenamingOntoADirectoryIsAnAccessError) {
  fs::create_directory(dir_ / "DIR");
  Write("A", "x");
  // The host refuses to put a plain file in the place of a directory, even an empty one.
  EXPECT_EQ(devices_.Rename(Path("A"), Path("DIR")), ErrorCode::PathFileAccessError);
}

}  // namespace
}  // namespace plinar
