// A folder of a test's own on the real file system, removed with all it
// holds when the test ends.
#pragma once
#include <filesystem>
#include <string>

namespace plinar::testing {

class ScratchFolder {
 public:
  // Made under the system's temporary folder, its name beginning with prefix.
  explicit ScratchFolder(const std::string& prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string Path(const std::string& name) const { return (path_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const;
  // A shell script the owner may run; its path.
  std::string WriteScript(const std::string& name, const std::string& text) const;
  // The whole file; empty when there is none.
  std::string Read(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace plinar::testing
