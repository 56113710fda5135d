// A save on the host's file system as others share it: names left by another
// run, links that loop or lead into another user's files, and files of
// another owner. Each save here is made as the data file makes it; every file
// the save did not mean to replace must be as it was after it.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/posix_devices.h"
#include "scratch_folder.h"

namespace plinar {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// A new file beside the name, written, finished and put in place; taken
// away again after a failure.
Fault Save(Devices& devices, const std::string& path, std::string_view bytes) {
  std::string temporary;
  std::unique_ptr<FileWriter> writer;
  if (const Fault fault = devices.CreateBeside(path, temporary, writer)) return fault;
  Fault fault = writer->Write(bytes);
  if (!fault) fault = writer->Finish();
  if (!fault) fault = devices.Rename(temporary, path);
  if (fault) {
    writer.reset();
    devices.Remove(temporary);
  }
  return fault;
}

Fault Load(Devices& devices, const std::string& path, std::string& contents) {
  std::unique_ptr<FileReader> reader;
  if (const Fault fault = devices.OpenFile(path, reader)) return fault;
  contents.clear();
  for (std::string_view piece;;) {
    if (const Fault fault = reader->Read(piece)) return fault;
    if (piece.empty()) return {};
    contents += piece;
  }
}

class HostSaves : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const { std::ofstream(Path(name), std::ios::binary) << bytes; }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  void Link(const std::string& target, const std::string& name) const { fs::create_symlink(target, dir_ / name); }
  // Every name under the scratch folder, with what a link leads to or what a
  // file holds.
  std::map<std::string, std::string> Everything() const {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      const std::string name = entry.path().lexically_relative(dir_).string();
      const fs::file_type type = fs::symlink_status(entry.path()).type();
      if (type == fs::file_type::symlink) found[name] = "-> " + fs::read_symlink(entry.path()).string();
      else if (type == fs::file_type::regular) found[name] = Read(name);
      else found[name] = "folder";
    }
    return found;
  }
  std::string OwnName(int serial) const {
    return "DATOS.DAT.plinar-" + std::to_string(getpid()) + "-" + std::to_string(serial);
  }

  testing::ScratchFolder scratch_{"plinar-saves"};
  const fs::path& dir_ = scratch_.path();
  PosixDevices devices_{PrinterRoute{}};
};

TEST_F(HostSaves, NamesLeftByAnotherRunOfTheSameProcessIdArePassedOverAndKept) {
  // Process ids repeat, in containers above all: a run killed before its
  // rename left the names this run tries first.
  Write(OwnName(0), "stale");
  Write(OwnName(1), "stale too");
  EXPECT_EQ(Save(devices_, Path("DATOS.DAT"), "new"), Fault{});
  EXPECT_EQ(Everything(), (std::map<std::string, std::string>{
                              {"DATOS.DAT", "new"}, {OwnName(0), "stale"}, {OwnName(1), "stale too"}}));
}

TEST_F(HostSaves, ANameTakenWhileTheFileIsWrittenIsPassedOverAndKept) {
  std::string temporary;
  std::unique_ptr<FileWriter> writer;
  ASSERT_EQ(devices_.CreateBeside(Path("DATOS.DAT"), temporary, writer), Fault{});
  // Someone else takes the next names meanwhile.
  std::map<std::string, std::string> theirs;
  for (int serial = 0; serial < 4; ++serial) {
    if (fs::exists(dir_ / OwnName(serial))) continue;
    Write(OwnName(serial), "theirs");
    theirs[OwnName(serial)] = "theirs";
  }
  EXPECT_EQ(writer->Write("new"), Fault{});
  EXPECT_EQ(writer->Finish(), Fault{});
  EXPECT_EQ(devices_.Rename(temporary, Path("DATOS.DAT")), Fault{});
  theirs["DATOS.DAT"] = "new";
  EXPECT_EQ(Everything(), theirs);
}

TEST_F(HostSaves, ALinkToALongNameGetsItsNewFileBesideIt) {
  // The new file's name is the target's with a mark of the run: cut so that
  // it stays a name the host takes.
  const std::string long_name(250, 'A');
  Write(long_name, "earlier");
  Link(long_name, "DATOS.DAT");
  EXPECT_EQ(Save(devices_, Path("DATOS.DAT"), "new"), Fault{});
  EXPECT_EQ(Everything(), (std::map<std::string, std::string>{{"DATOS.DAT", "-> " + long_name}, {long_name, "new"}}));
}

struct Loop {
  const char* name;
  std::vector<std::pair<std::string, std::string>> links;  // name, target
  std::string path;
};

// The case's name where GoogleTest tells its parameter.
void PrintTo(const Loop& loop, std::ostream* out) { *out << loop.name; }

// DATOS.DAT and `count` - 1 links more, one after the other, to REAL.DAT.
Loop Chain(const char* name, int count) {
  Loop chain{name, {}, "DATOS.DAT"};
  for (int k = 0; k < count; ++k)
    chain.links.emplace_back(k == 0 ? "DATOS.DAT" : "L" + std::to_string(k), k + 1 == count ? "REAL.DAT" : "L" + std::to_string(k + 1));
  return chain;
}

class LinksThatLoop : public HostSaves, public ::testing::WithParamInterface<Loop> {};

TEST_P(LinksThatLoop, AreRefusedBySaveAndLoadAlikeAndStayAsTheyWere) {
  Write("REAL.DAT", "earlier");
  fs::create_directory(dir_ / "SUB");
  for (const auto& [name, target] : GetParam().links) Link(target, name);
  const auto before = Everything();
  std::string contents;
  EXPECT_EQ(Load(devices_, Path(GetParam().path), contents), ErrorCode::FileNotFound);
  EXPECT_EQ(Save(devices_, Path(GetParam().path), "new"), ErrorCode::FileNotFound);
  EXPECT_EQ(Everything(), before);
}

INSTANTIATE_TEST_SUITE_P(Links, LinksThatLoop,
                         ::testing::Values(Loop{"self", {{"DATOS.DAT", "DATOS.DAT"}}, "DATOS.DAT"},
                                           Loop{"pair", {{"DATOS.DAT", "OTRO.DAT"}, {"OTRO.DAT", "DATOS.DAT"}}, "DATOS.DAT"},
                                           Chain("chain_of_42", 42),
                                           Loop{"folder_on_the_way", {{"SUB/LOOP", "../SUB/LOOP"}}, "SUB/LOOP/DATOS.DAT"}),
                         [](const ::testing::TestParamInfo<Loop>& row) { return std::string(row.param.name); });

TEST_F(HostSaves, AsManyLinksAsTheHostFollowsAreFollowed) {
  Write("REAL.DAT", "earlier");
  for (const auto& [name, target] : Chain("chain_of_40", 40).links) Link(target, name);
  std::string contents;
  EXPECT_EQ(Load(devices_, Path("DATOS.DAT"), contents), Fault{});
  EXPECT_EQ(contents, "earlier");
  EXPECT_EQ(Save(devices_, Path("DATOS.DAT"), "new"), Fault{});
  EXPECT_EQ(Read("REAL.DAT"), "new");
  EXPECT_TRUE(fs::is_symlink(dir_ / "DATOS.DAT"));
}

// Files and links of another user: root may give them to anybody.
class OtherUsers : public HostSaves {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "making files and links of another user needs root";
    HostSaves::SetUp();
  }
};

struct SharedFolder {
  const char* name;
  mode_t mode;
  bool folder_of_nobody;
  bool link_of_nobody;
  bool followed;
};

void PrintTo(const SharedFolder& shared, std::ostream* out) { *out << shared.name; }

class LinksInSharedFolders : public OtherUsers, public ::testing::WithParamInterface<SharedFolder> {};

// The kernel's rule for sticky folders that anybody may write: a link there
// is followed only when it is the user's or the folder owner's.
TEST_P(LinksInSharedFolders, AreFollowedOnlyWhenTheUsersOrTheFolderOwners) {
  const SharedFolder& shared = GetParam();
  Write("VICTIM.DAT", "victim's");
  fs::create_directory(dir_ / "SHARED");
  ASSERT_EQ(chmod(Path("SHARED").c_str(), shared.mode), 0);
  if (shared.folder_of_nobody) {
    ASSERT_EQ(chown(Path("SHARED").c_str(), kNobody, kNobody), 0);
  }
  Link("../VICTIM.DAT", "SHARED/DATOS.DAT");
  if (shared.link_of_nobody) {
    ASSERT_EQ(lchown(Path("SHARED/DATOS.DAT").c_str(), kNobody, kNobody), 0);
  }
  std::string contents;
  const Fault load = Load(devices_, Path("SHARED/DATOS.DAT"), contents);
  const Fault save = Save(devices_, Path("SHARED/DATOS.DAT"), "new");
  EXPECT_TRUE(fs::is_symlink(dir_ / "SHARED/DATOS.DAT"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "SHARED"), fs::directory_iterator{}), 1);
  if (shared.followed) {
    EXPECT_EQ(load, Fault{});
    EXPECT_EQ(contents, "victim's");
    EXPECT_EQ(save, Fault{});
    EXPECT_EQ(Read("VICTIM.DAT"), "new");
  } else {
    EXPECT_EQ(load, ErrorCode::PathFileAccessError);
    EXPECT_EQ(save, ErrorCode::PathFileAccessError);
    EXPECT_EQ(Read("VICTIM.DAT"), "victim's");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, LinksInSharedFolders,
    ::testing::Values(SharedFolder{"anothers_link_in_sticky_world_writable", 01777, false, true, false},
                      SharedFolder{"own_link_in_sticky_world_writable", 01777, false, false, true},
                      SharedFolder{"folder_owners_link_in_sticky_world_writable", 01777, true, true, true},
                      SharedFolder{"anothers_link_in_sticky_group_writable", 01775, false, true, true},
                      SharedFolder{"anothers_link_in_world_writable_not_sticky", 0777, false, true, true}),
    [](const ::testing::TestParamInfo<SharedFolder>& row) { return std::string(row.param.name); });

TEST_F(OtherUsers, AnothersLinkToAFolderInASharedFolderIsNotFollowedEither) {
  fs::create_directory(dir_ / "REAL");
  fs::create_directory(dir_ / "SHARED");
  ASSERT_EQ(chmod(Path("SHARED").c_str(), 01777), 0);
  Link("../REAL", "SHARED/SUB");
  ASSERT_EQ(lchown(Path("SHARED/SUB").c_str(), kNobody, kNobody), 0);
  std::string contents;
  EXPECT_EQ(Save(devices_, Path("SHARED/SUB/DATOS.DAT"), "new"), ErrorCode::PathFileAccessError);
  EXPECT_EQ(Load(devices_, Path("SHARED/SUB/DATOS.DAT"), contents), ErrorCode::PathFileAccessError);
  EXPECT_TRUE(fs::is_empty(dir_ / "REAL"));
}

struct Replaced {
  const char* name;
  mode_t mode;
  mode_t mode_after;
};

void PrintTo(const Replaced& replaced, std::ostream* out) { *out << replaced.name; }

class ReplacedFiles : public OtherUsers, public ::testing::WithParamInterface<Replaced> {};

TEST_P(ReplacedFiles, KeepTheirOwnerAndGroupAndLoseSetIds) {
  Write("DATOS.DAT", "earlier");
  ASSERT_EQ(chown(Path("DATOS.DAT").c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(chmod(Path("DATOS.DAT").c_str(), GetParam().mode), 0);
  EXPECT_EQ(Save(devices_, Path("DATOS.DAT"), "new"), Fault{});
  struct stat after {};
  ASSERT_EQ(stat(Path("DATOS.DAT").c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, kNobody);
  EXPECT_EQ(after.st_gid, kNobody);
  EXPECT_EQ(after.st_mode & 07777, GetParam().mode_after);
  EXPECT_EQ(Everything(), (std::map<std::string, std::string>{{"DATOS.DAT", "new"}}));
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplacedFiles,
                         ::testing::Values(Replaced{"readable_by_group", 0640, 0640},
                                           Replaced{"set_user_and_group_id", 06777, 0777},
                                           Replaced{"set_group_id", 02750, 0750}),
                         [](const ::testing::TestParamInfo<Replaced>& row) { return std::string(row.param.name); });

TEST_F(OtherUsers, AFileTheUserMayWriteButNotGiveAwayIsWrittenInPlace) {
  // Root's file, which the group of user nobody may write: nobody may not
  // make a file of root's, so the old one is written over and stays root's.
  ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
  Write("DATOS.DAT", "earlier, and longer than the new contents");
  ASSERT_EQ(chown(Path("DATOS.DAT").c_str(), 0, kNobody), 0);
  ASSERT_EQ(chmod(Path("DATOS.DAT").c_str(), 0664), 0);
  struct stat before {};
  ASSERT_EQ(stat(Path("DATOS.DAT").c_str(), &before), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    PosixDevices devices{PrinterRoute{}};
    _exit(Save(devices, Path("DATOS.DAT"), "new") ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save failed, 2: no user nobody";
  struct stat after {};
  ASSERT_EQ(stat(Path("DATOS.DAT").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_uid, 0u);
  EXPECT_EQ(after.st_gid, kNobody);
  EXPECT_EQ(after.st_mode & 07777, 0664u);
  EXPECT_EQ(Everything(), (std::map<std::string, std::string>{{"DATOS.DAT", "new"}}));
}

}  // namespace
}  // namespace plinar
