/*
 * Keeps a whole file system as one map from absolute path to node, and a printer as one growing
 * string, so that a run's effects can be read back afterwards. Paths are made absolute before the
 * map is searched, so two spellings of one path meet at the same node. The readers, writers and
 * ports handed out hold a reference to the device object and must not outlive it. Their transfers
 * pass through Append, which uses up the byte allowance of an injected fault; the other operations
 * ask Injection, which fails at once.
 */
#include "memory_devices.h"

#include <algorithm>
#include <utility>

namespace plinar::testing {
namespace {

constexpr const char* kCurrentDirectory = "/home/user";

// The current directory joined with a relative path, "." and ".." taken out.
std::string Absolute(const std::string& path) {
  // An empty path becomes "/home/user/" and so names the current directory. "../a//./b" gives the
  // parts home, user, .., a, b and ends as "/home/a/b".
  const std::string full = !path.empty() && path[0] == '/' ? path : std::string(kCurrentDirectory) + '/' + path;
  std::vector<std::string> parts;
  std::string part;
  // The loop runs one step past the end so that the last part, which no slash follows, is stored
  // too.
  for (std::size_t k = 0; k <= full.size(); ++k) {
    if (k < full.size() && full[k] != '/') {
      part += full[k];
      continue;
    }
    if (part == "..") {
      // At the root there is nothing to take out, so ".." stays there.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
  }
  std::string absolute;
  for (const std::string& p : parts) absolute += '/' + p;
  return absolute.empty() ? "/" : absolute;
}

// Expects the form Absolute returns. The parent of "/a" is "/", and so is the parent of "/"
// itself.
std::string Parent(const std::string& absolute) {
  const std::size_t slash = absolute.rfind('/');
  return slash == 0 ? "/" : absolute.substr(0, slash);
}

}  // namespace

// The file as it was when opened.
class MemoryDevices::Reader : public FileReader {
 public:
  Reader(MemoryDevices& devices, std::string contents) : devices_(devices), contents_(std::move(contents)) {}
  Fault Read(std::string_view& piece) override {
    last_.clear();
    // The piece is a view of last_, so it holds only until the next Read. With 5000 bytes allowed
    // and a longer file, the reads give 4096 bytes, then 904, then the fault.
    const Fault fault = devices_.Append(Operation::Read, last_, std::string_view(contents_).substr(next_, kPiece));
    piece = last_;
    next_ += piece.size();
    // What came before the fault is given first; the next read fails, also
    // the one that would find the end.
    if (!piece.empty()) return {};
    if (fault) return fault;
    // At the end of the contents Append is asked for no bytes and reports no fault, even with the
    // allowance used up, so that case is looked up here. Without a fault, an empty piece marks the
    // end.
    const auto found = devices_.faults_.find(Operation::Read);
    return found != devices_.faults_.end() && found->second.after == 0 ? Fault{found->second.code} : Fault{};
  }

 private:
  MemoryDevices& devices_;
  std::string contents_;
  std::size_t next_ = 0;
  std::string last_;
};

class MemoryDevices::Writer : public FileWriter {
 public:
  Writer(MemoryDevices& devices, std::string path) : devices_(devices), path_(std::move(path)) {}
  Fault Write(std::string_view bytes) override {
    // The node is looked up at every write, since the file may have been renamed or removed since
    // it was created; writing then fails.
    auto found = devices_.nodes_.find(path_);
    if (found == devices_.nodes_.end()) return ErrorCode::DeviceIoError;
    return devices_.Append(Operation::Write, found->second.contents, bytes);
  }
  Fault Finish() override { return devices_.Injection(Operation::Finish); }

 private:
  MemoryDevices& devices_;
  std::string path_;
};

class MemoryDevices::Port : public PrinterPort {
 public:
  explicit Port(MemoryDevices& devices) : devices_(devices) {}
  plinar::Printed Write(std::string_view bytes) override {
    // A broken wait comes before an injected fault, and none of the bytes reach the printed text.
    if (devices_.broken_ == Operation::PrinterWrite) return plinar::Printed::Broken();
    return devices_.Append(Operation::PrinterWrite, devices_.printed_, bytes);
  }
  plinar::Printed EndListing() override {
    if (devices_.broken_ == Operation::PrinterEndListing) return plinar::Printed::Broken();
    if (const Fault fault = devices_.Injection(Operation::PrinterEndListing)) return fault;
    ++devices_.listings_ended_;
    return {};
  }

 private:
  MemoryDevices& devices_;
};

MemoryDevices::MemoryDevices() {
  nodes_["/"].directory = true;
  AddDirectory(kCurrentDirectory);
}

void MemoryDevices::AddDirectory(const std::string& path) {
  for (std::string directory = Absolute(path); directory != "/"; directory = Parent(directory))
    nodes_[directory].directory = true;
}

void MemoryDevices::AddFile(const std::string& path, std::string contents, bool read_only) {
  const std::string absolute = Absolute(path);
  AddDirectory(Parent(absolute));
  Node& node = nodes_[absolute];
  node.contents = std::move(contents);
  node.read_only = read_only;
}

const std::string* MemoryDevices::File(const std::string& path) const {
  const Node* node = Find(Absolute(path));
  return node != nullptr && !node->directory ? &node->contents : nullptr;
}

std::vector<std::string> MemoryDevices::Entries(const std::string& path) const {
  const std::string directory = Absolute(path);
  std::vector<std::string> names;
  // The root is its own parent and would otherwise be listed as its own entry. Only direct
  // children match, and the map's order sorts them.
  for (const auto& [absolute, node] : nodes_)
    if (absolute != "/" && absolute != directory && Parent(absolute) == directory)
      names.push_back(absolute.substr(absolute.rfind('/') + 1));
  return names;
}

// A second fault for the same operation replaces the first, with a fresh allowance.
void MemoryDevices::Fail(Operation operation, ErrorCode code, std::size_t after) { faults_[operation] = {code, after}; }

Fault MemoryDevices::Injection(Operation operation) const {
  const auto found = faults_.find(operation);
  if (found == faults_.end()) return {};
  return found->second.code;
}

Fault MemoryDevices::Append(Operation operation, std::string& to, std::string_view bytes) {
  const auto found = faults_.find(operation);
  if (found == faults_.end()) {
    to += bytes;
    return {};
  }
  // A reference, so the allowance shrinks across calls and across all files. With 10 bytes
  // allowed, a write of 6 succeeds and the next 6 add 4 and fail. A write that exactly fills the
  // allowance still succeeds.
  std::size_t& room = found->second.after;
  const std::size_t taken = std::min(room, bytes.size());
  to += bytes.substr(0, taken);
  room -= taken;
  if (taken == bytes.size()) return {};
  return found->second.code;
}

const MemoryDevices::Node* MemoryDevices::Find(const std::string& absolute) const {
  const auto found = nodes_.find(absolute);
  return found == nodes_.end() ? nullptr : &found->second;
}

FileFacts MemoryDevices::Examine(const std::string& path) {
  const Node* node = Find(Absolute(path));
  if (node == nullptr) return {};
  return {true, node->directory, node->read_only};
}

Fault MemoryDevices::ListDirectory(const std::string& path, std::vector<std::string>& names) {
  const Node* node = Find(Absolute(path));
  if (node == nullptr || !node->directory) return ErrorCode::PathNotFound;
  names = Entries(path);
  return {};
}

Fault MemoryDevices::OpenFile(const std::string& path, std::unique_ptr<FileReader>& reader) {
  if (const Fault fault = Injection(Operation::Open)) return fault;
  const std::string absolute = Absolute(path);
  const Node* node = Find(absolute);
  // The code tells a missing file in an existing directory from a missing directory.
  if (node == nullptr) {
    const Node* parent = Find(Parent(absolute));
    return parent != nullptr && parent->directory ? ErrorCode::FileNotFound : ErrorCode::PathNotFound;
  }
  if (node->directory) return ErrorCode::PathFileAccessError;
  reader = std::make_unique<Reader>(*this, node->contents);
  return {};
}

Fault MemoryDevices::CreateBeside(const std::string& beside, std::string& path, std::unique_ptr<FileWriter>& writer) {
  if (const Fault fault = Injection(Operation::Create)) return fault;
  const Node* parent = Find(Parent(Absolute(beside)));
  if (parent == nullptr || !parent->directory) return ErrorCode::PathNotFound;
  // The name keeps the caller's form, relative or absolute: "data.txt" gives "data.txt.tmp0". The
  // counter goes up with each file made, so no two made here share a name.
  path = beside + ".tmp" + std::to_string(temporaries_++);
  nodes_[Absolute(path)] = Node{};
  writer = std::make_unique<Writer>(*this, Absolute(path));
  return {};
}

Fault MemoryDevices::Rename(const std::string& from, const std::string& to) {
  if (const Fault fault = Injection(Operation::Rename)) return fault;
  const auto source = nodes_.find(Absolute(from));
  if (source == nodes_.end()) return ErrorCode::PathNotFound;
  const Node* target = Find(Absolute(to));
  if (target != nullptr && target->directory) return ErrorCode::PathFileAccessError;
  Node moved = std::move(source->second);
  // The old entry goes before the new one is stored, so renaming a file to itself keeps it. An
  // existing target file is replaced.
  nodes_.erase(source);
  nodes_[Absolute(to)] = std::move(moved);
  return {};
}

Fault MemoryDevices::Remove(const std::string& path) {
  return nodes_.erase(Absolute(path)) == 1 ? Fault{} : Fault{ErrorCode::PathNotFound};
}

Fault MemoryDevices::OpenPrinter(std::unique_ptr<PrinterPort>& port) {
  if (const Fault fault = Injection(Operation::PrinterOpen)) return fault;
  // Only successful opens count. Every port adds to the same printed text.
  ++printer_opens_;
  port = std::make_unique<Port>(*this);
  return {};
}

}  // namespace plinar::testing
