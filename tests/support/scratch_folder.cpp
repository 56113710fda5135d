/*
 * Creates a uniquely named folder, resolves file names against it and deletes the whole tree in
 * the destructor.
 */
#include "scratch_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace plinar::testing {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& prefix) {
  std::string pattern = (fs::temp_directory_path() / (prefix + ".XXXXXX")).string();
  // mkdtemp writes the name it chose over the X's in the buffer, so path_ is taken from pattern
  // afterwards.
  EXPECT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // Rights a test took away could block the removal; errors are dropped, so a failed cleanup does
  // not throw.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void ScratchFolder::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream(Path(name), std::ios::binary) << bytes;
}

std::string ScratchFolder::WriteScript(const std::string& name, const std::string& text) const {
  Write(name, "#!/bin/sh\n" + text);
  fs::permissions(Path(name), fs::perms::owner_all);
  return Path(name);
}

std::string ScratchFolder::Read(const std::string& name) const {
  std::ifstream in(Path(name), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace plinar::testing
