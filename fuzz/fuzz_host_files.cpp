// Drives the host's real file code (PosixDevices) in a scratch folder: the
// fuzzer's bytes make files, folders, links (to each other, to themselves,
// in chains around the host's limit of 40, to a name of 250 characters, and
// another user's links out of the folder), names a run of this process id
// would take, modes and owners; then saves and loads, as root or as user
// nobody. The folder itself is a sticky folder anybody may write, as /tmp
// is. After every save and load:
//   - nothing outside the folder has changed;
//   - no name there before is gone (no file the run did not create is
//     removed);
//   - a failed save changed nothing, the old file is whole and no new name
//     is left; a save that worked changed one file only, to the new bytes,
//     and that file, if it was there, kept its owner, group and permissions
//     (without set-user-id);
//   - a load changed nothing, and what it read is a file's in the folder,
//     whose listing holds each of its names once;
//   - no save ends with "Too many files" for the few names taken here.
// Anything else aborts.
//
// Input: operations of 3 bytes each, an operation and two arguments.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix_devices.h"

namespace {

namespace fs = std::filesystem;
using plinar::Fault;

constexpr uid_t kNobody = 65534;
// The owner of the links out of the folder: neither user of the run nor the
// folder's owner.
constexpr uid_t kStranger = 4242;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz_host_files: %s\n", what.c_str());
  std::abort();
}

const std::string kLong(250, 'A');
const std::string kNames[] = {"DATOS.DAT", "OTRO.DAT", "SUB", "SUB/DATOS.DAT", "SUB/SUB", "L", "SUB/L", kLong};
// Where a link leads, from the folder; from SUB it is read through "../".
const std::string kTargets[] = {"DATOS.DAT", "OTRO.DAT", "SUB", "SUB/DATOS.DAT", "L", "NADA/X", kLong, "C1"};
const std::string kContents[] = {" 1 \r\n 7             7 \r\n 5             5             1 \r\n", "", "x"};
const mode_t kModes[] = {0644, 0600, 0444, 0666, 06777, 02750, 0640, 0};
const mode_t kFolderModes[] = {0755, 01777, 0777, 0555, 01775};
const std::string kData[] = {" 0 \r\n 5             5             1 \r\n", std::string(5000, '7'), ""};

template <typename T, std::size_t n>
const T& Pick(const T (&table)[n], unsigned byte) {
  return table[byte % n];
}

struct Entry {
  fs::file_type type;
  ino_t inode;
  uid_t owner;
  gid_t group;
  mode_t mode;
  std::string contents;  // a file's bytes, a link's target
};
using Tree = std::map<std::string, Entry>;

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Everything under `root`, by the path below it, links not followed.
Tree Look(const fs::path& root) {
  Tree tree;
  std::error_code error;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    struct stat facts {};
    if (::lstat(it->path().c_str(), &facts) != 0) continue;
    Entry entry{fs::symlink_status(it->path()).type(), facts.st_ino, facts.st_uid, facts.st_gid, facts.st_mode, ""};
    if (S_ISREG(facts.st_mode)) entry.contents = Contents(it->path());
    if (S_ISLNK(facts.st_mode)) entry.contents = fs::read_symlink(it->path()).string();
    tree[it->path().lexically_relative(root).string()] = entry;
  }
  return tree;
}

bool Same(const Entry& a, const Entry& b) {
  return a.type == b.type && a.inode == b.inode && a.owner == b.owner && a.group == b.group && a.mode == b.mode &&
         a.contents == b.contents;
}

// Removes a tree whatever its modes.
void Clear(const fs::path& root) {
  std::error_code error;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
    if (it->symlink_status().type() == fs::file_type::directory) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(root, error);
}

// The operations as user nobody, for as long as this lives; only root can.
class AsUser {
 public:
  explicit AsUser(bool nobody) : switched_(nobody && ::geteuid() == 0) {
    if (!switched_) return;
    if (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0) Fail("cannot act as user nobody");
  }
  ~AsUser() {
    if (switched_ && (::seteuid(0) != 0 || ::setegid(0) != 0)) Fail("cannot become root again");
  }

 private:
  bool switched_;
};

class Scratch {
 public:
  Scratch() {
    const char* shm = "/dev/shm";
    std::string pattern = (::access(shm, W_OK) == 0 ? fs::path(shm) : fs::temp_directory_path()).string() + "/plinar-fuzz-host-files.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) Fail("no scratch folder");
    base_ = pattern;
    ::chmod(base_.c_str(), 0755);
    ::setgroups(0, nullptr);  // root's groups are not nobody's
  }
  ~Scratch() { Clear(base_); }

  // A fresh folder and the file outside it.
  void Renew() {
    Clear(In());
    Clear(Out());
    fs::create_directory(Out());
    std::ofstream(Out() / "VICTIM.DAT", std::ios::binary) << "victim's";
    ::chmod((Out() / "VICTIM.DAT").c_str(), 0600);
    fs::create_directory(In());
    ::chmod(In().c_str(), 01777);
  }
  fs::path In() const { return base_ / "in"; }
  fs::path Out() const { return base_ / "out"; }
  std::string Path(const std::string& name) const { return (In() / name).string(); }

 private:
  fs::path base_;
};

Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

void MakeFile(const Scratch& scratch, const std::string& name, const std::string& contents, mode_t mode) {
  const std::string path = scratch.Path(name);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  if (::write(fd, contents.data(), contents.size()) < 0) Fail("cannot write a file of the folder");
  ::fchmod(fd, mode);
  ::close(fd);
}

void MakeLink(const Scratch& scratch, const std::string& name, const std::string& target, bool stranger) {
  const std::string path = scratch.Path(name);
  if (::symlink(target.c_str(), path.c_str()) != 0) return;
  if (stranger && ::lchown(path.c_str(), kStranger, kStranger) != 0) ::unlink(path.c_str());
}

// A save as the data file makes it: refused before anything is written
// where the program refuses it, else a new file beside, put in place.
Fault Save(plinar::Devices& devices, const std::string& path, std::string_view bytes) {
  const plinar::FileFacts target = devices.Examine(path);
  if (target.directory || target.special || (target.exists && target.read_only)) return plinar::ErrorCode::PathFileAccessError;
  std::string temporary;
  std::unique_ptr<plinar::FileWriter> writer;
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

Fault Load(plinar::Devices& devices, const std::string& path, std::string& contents) {
  std::unique_ptr<plinar::FileReader> reader;
  if (const Fault fault = devices.OpenFile(path, reader)) return fault;
  for (std::string_view piece;;) {
    if (const Fault fault = reader->Read(piece)) return fault;
    if (piece.empty()) return {};
    contents += piece;
  }
}

void CheckOutside(const Tree& before, const Tree& after) {
  if (before.size() != after.size()) Fail("a name outside the folder came or went");
  for (const auto& [name, entry] : before)
    if (!after.contains(name) || !Same(entry, after.at(name))) Fail("the file outside the folder changed: " + name);
}

void CheckSave(const Tree& before, const Tree& after, const Fault& fault, const std::string& bytes) {
  // A few names taken, and files enough to open: never too many files.
  if (fault == plinar::ErrorCode::TooManyFiles) Fail("a save found no name for its new file");
  for (const auto& [name, entry] : before)
    if (!after.contains(name)) Fail("a save removed " + name);
  int changed = 0;
  for (const auto& [name, entry] : after) {
    const auto old = before.find(name);
    if (old != before.end() && Same(old->second, entry)) continue;
    if (fault) Fail("a failed save changed " + name);
    if (++changed > 1) Fail("a save changed more than one name: " + name);
    if (entry.type != fs::file_type::regular || entry.contents != bytes) Fail("the saved file does not hold the bytes: " + name);
    if (old == before.end()) continue;
    const Entry& was = old->second;
    if (was.type != fs::file_type::regular) Fail("a save replaced what was no file: " + name);
    if (entry.owner != was.owner || entry.group != was.group) Fail("the saved file changed owner: " + name);
    if ((entry.mode & 01777) != (was.mode & 01777) || (entry.mode & S_ISUID) != 0) Fail("the saved file changed its permissions: " + name);
  }
  // Nothing to be seen only where the file written over in place held the
  // same bytes already.
  bool holds = false;
  for (const auto& [name, entry] : after) holds = holds || (entry.type == fs::file_type::regular && entry.contents == bytes);
  if (!fault && !holds) Fail("a save that worked wrote nothing");
}

void CheckLoad(const Tree& before, const Tree& after, const Fault& fault, const std::string& read) {
  if (before.size() != after.size()) Fail("a load made or removed a name");
  bool found = false;
  for (const auto& [name, entry] : before) {
    if (!Same(entry, after.at(name))) Fail("a load changed " + name);
    found = found || (entry.type == fs::file_type::regular && entry.contents == read);
  }
  if (!fault && !found) Fail("a load read what no file of the folder holds");
}

// The folder's listing, as the lookup of a name without regard to case
// reads it: every name in it, once.
void CheckListing(plinar::Devices& devices, const Scratch& scratch, const Tree& tree) {
  std::vector<std::string> names;
  if (devices.ListDirectory(scratch.In().string(), names)) Fail("the folder cannot be listed");
  std::multiset<std::string> listed(names.begin(), names.end()), there;
  for (const auto& [name, entry] : tree)
    if (name.find('/') == std::string::npos) there.insert(name);
  if (listed != there) Fail("the listing is not the folder's names");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Scratch& scratch = TheScratch();
  scratch.Renew();
  const bool root = ::geteuid() == 0;
  plinar::PosixDevices devices{plinar::PrinterRoute{}};
  for (std::size_t at = 0; at + 3 <= size; at += 3) {
    const unsigned a = data[at + 1], b = data[at + 2];
    const std::string& name = Pick(kNames, a);
    const bool in_sub = name.rfind("SUB/", 0) == 0;
    switch (data[at] % 8) {
      case 0: MakeFile(scratch, name, Pick(kContents, b), Pick(kModes, b / 3)); break;
      case 1:
        ::mkdir(scratch.Path(name).c_str(), 0755);
        ::chmod(scratch.Path(name).c_str(), Pick(kFolderModes, b));
        break;
      case 2: {
        // Out of the folder only by another user's link in the folder
        // itself, which the run must not follow.
        if (b & 0x80) {
          if (!root || in_sub) break;
          MakeLink(scratch, name, (b & 1) ? "../out/VICTIM.DAT" : (scratch.Out() / "VICTIM.DAT").string(), true);
          break;
        }
        const std::string& target = Pick(kTargets, b);
        MakeLink(scratch, name, (in_sub ? "../" : "") + target, root && (b & 0x40) != 0);
        break;
      }
      case 3:
        // A name this run tries for its new file, left by an earlier one.
        MakeFile(scratch, name + ".plinar-" + std::to_string(::getpid()) + "-" + std::to_string(b % 4), "stale", 0644);
        break;
      case 4: {
        // A chain of links around the host's limit, C1 first, to the name.
        const int count = 38 + static_cast<int>(b % 6);
        for (int k = 1; k < count; ++k)
          MakeLink(scratch, "C" + std::to_string(k), "C" + std::to_string(k + 1), false);
        MakeLink(scratch, "C" + std::to_string(count), name, false);
        break;
      }
      case 5: {
        const std::string& bytes = Pick(kData, b);
        const Tree before = Look(scratch.In()), outside = Look(scratch.Out());
        Fault fault;
        {
          const AsUser user((b & 0x80) != 0);
          fault = Save(devices, scratch.Path(name), bytes);
        }
        CheckOutside(outside, Look(scratch.Out()));
        CheckSave(before, Look(scratch.In()), fault, bytes);
        break;
      }
      case 6: {
        const Tree before = Look(scratch.In()), outside = Look(scratch.Out());
        std::string read;
        Fault fault;
        {
          const AsUser user((b & 1) != 0);
          fault = Load(devices, scratch.Path(name), read);
        }
        CheckOutside(outside, Look(scratch.Out()));
        CheckLoad(before, Look(scratch.In()), fault, read);
        CheckListing(devices, scratch, before);
        break;
      }
      case 7: {
        // Files and folders only: a link's owner decides whether it is
        // followed, and those out of the folder stay another user's.
        struct stat facts {};
        if (root && ::lstat(scratch.Path(name).c_str(), &facts) == 0 && !S_ISLNK(facts.st_mode))
          ::lchown(scratch.Path(name).c_str(), (b & 1) ? kNobody : 0, (b & 2) ? kNobody : 0);
        break;
      }
    }
  }
  return 0;
}
