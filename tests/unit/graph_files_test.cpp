// The pictures kept as PNG files in a folder of the real file system: the
// next free name each time, a file already there kept as it was, and every
// failure told, never thrown.
#include "platform/graph_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "terminal/png_image.h"
#include "terminal/scaled_picture.h"

namespace plinar {
namespace {

namespace fs = std::filesystem;

class GraphFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    picture_.Set(0, 0, true);
    picture_.Set(639, 199, true);
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::string Png(const Bitmap& picture) const { return PngImage(ScalePicture(picture, 640, 200)); }
  // The names in the folder, sorted.
  std::string Names() const {
    std::string names;
    std::vector<std::string> all;
    for (const auto& entry : fs::directory_iterator(dir_)) all.push_back(entry.path().filename().string());
    std::sort(all.begin(), all.end());
    for (const std::string& name : all) names += name + ' ';
    return names;
  }

  testing::ScratchFolder scratch_{"plinar-graphs"};
  const fs::path& dir_ = scratch_.path();
  Bitmap picture_;
};

TEST_F(GraphFilesTest, EachPictureIsTheNextFileAndAFileThereIsPassedOverAndKept) {
  std::ofstream(dir_ / "GRAFICA2.PNG") << "a student's own";
  fs::create_symlink(dir_ / "elsewhere", dir_ / "GRAFICA3.PNG");
  GraphFiles files(dir_.string() + "/");
  Bitmap second = picture_;
  second.Set(320, 100, true);
  files.Keep(picture_);
  files.Keep(second);
  files.Keep(picture_);
  EXPECT_EQ(files.Failures(), "");
  EXPECT_EQ(Names(), "GRAFICA1.PNG GRAFICA2.PNG GRAFICA3.PNG GRAFICA4.PNG GRAFICA5.PNG ");
  EXPECT_EQ(Read("GRAFICA1.PNG"), Png(picture_));
  EXPECT_EQ(Read("GRAFICA2.PNG"), "a student's own");
  EXPECT_FALSE(fs::exists(dir_ / "elsewhere")) << "a link was written through";
  EXPECT_EQ(Read("GRAFICA4.PNG"), Png(second));
  EXPECT_EQ(Read("GRAFICA5.PNG"), Png(picture_));
  EXPECT_EQ(fs::status(dir_ / "GRAFICA1.PNG").type(), fs::file_type::regular);
}

// Nobody may write the folder: refused even where a privilege would let the
// run write, as a read-only data file is not replaced.
TEST_F(GraphFilesTest, AFolderThatCannotTakeTheFileIsToldAndTheNextPictureTriesAgain) {
  struct Case {
    const char* what;
    std::string folder;
    const char* reason;
  };
  fs::create_directory(dir_ / "RO");
  fs::permissions(dir_ / "RO", fs::perms::owner_read | fs::perms::owner_exec);
  std::ofstream(dir_ / "FILE") << "x";
  const Case cases[] = {
      {"a read-only folder", (dir_ / "RO").string(), "Permission denied"},
      {"a missing folder", (dir_ / "NONE").string(), "No such file or directory"},
      {"a file", (dir_ / "FILE").string(), "Not a directory"},
  };
  for (const Case& c : cases) {
    GraphFiles files(c.folder);
    files.Keep(picture_);
    files.Keep(picture_);
    const std::string line = "plinar: the graph could not be written to " + c.folder + "/GRAFICA1.PNG: " + c.reason + "\n";
    EXPECT_EQ(files.Failures(), line + line) << c.what;
  }
  EXPECT_TRUE(fs::is_empty(dir_ / "RO"));
}

}  // namespace
}  // namespace plinar
