// The page's files and printer on a real folder (node's files here, the
// browser's storage on the page): the faults the data file expects, a save
// told to the storage, and each listing appended to the printer file.
#include "web/page_devices.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace plinar {
namespace {

std::string ScratchFolder() {
  std::string pattern = "/tmp/plinar-page-devices.XXXXXX";
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

class PageDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }
  void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::string Contents(const std::string& name) const {
    std::ifstream file(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  // The whole file, as the pieces of its reader give it.
  Fault ReadAll(const std::string& name, std::string& contents) {
    std::unique_ptr<FileReader> reader;
    if (const Fault fault = devices_.OpenFile(Path(name), reader)) return fault;
    contents.clear();
    for (std::string_view piece;;) {
      if (const Fault fault = reader->Read(piece)) return fault;
      if (piece.empty()) return {};
      contents += piece;
    }
  }

  std::string dir_ = ScratchFolder();
  int saves_ = 0;
  PageDevices devices_{dir_ + "/IMPRESOR.TXT", [this] { ++saves_; }};
};

TEST_F(PageDevicesTest, ASaveIsWrittenBesideThenRenamedAndToldToTheStorage) {
  std::string temporary;
  std::unique_ptr<FileWriter> writer;
  ASSERT_FALSE(devices_.CreateBeside(Path("DATOS.DAT"), temporary, writer));
  EXPECT_EQ(temporary.rfind(Path("DATOS.DAT"), 0), 0u);
  EXPECT_FALSE(writer->Write("1\r\n"));
  EXPECT_FALSE(writer->Finish());
  EXPECT_EQ(saves_, 0);
  EXPECT_FALSE(devices_.Rename(temporary, Path("DATOS.DAT")));
  EXPECT_EQ(saves_, 1);
  std::string read;
  EXPECT_FALSE(ReadAll("DATOS.DAT", read));
  EXPECT_EQ(read, "1\r\n");
  const FileFacts facts = devices_.Examine(Path("DATOS.DAT"));
  EXPECT_TRUE(facts.exists);
  EXPECT_FALSE(facts.directory);
  std::vector<std::string> names;
  EXPECT_FALSE(devices_.ListDirectory(dir_, names));
  EXPECT_EQ(names, std::vector<std::string>{"DATOS.DAT"});
}

TEST_F(PageDevicesTest, TheFaultsAreTheProgramsErrors) {
  ASSERT_EQ(::mkdir(Path("SUB").c_str(), 0777), 0);
  std::string read, temporary;
  std::unique_ptr<FileWriter> writer;
  std::vector<std::string> names;
  EXPECT_EQ(ReadAll("NADA.DAT", read), ErrorCode::FileNotFound);
  EXPECT_EQ(ReadAll("NO/NADA.DAT", read), ErrorCode::PathNotFound);
  EXPECT_EQ(ReadAll("SUB", read), ErrorCode::PathFileAccessError);
  EXPECT_EQ(devices_.CreateBeside(Path("NO/NADA.DAT"), temporary, writer), ErrorCode::PathNotFound);
  EXPECT_EQ(devices_.Rename(Path("NADA.DAT"), Path("SUB")), ErrorCode::PathFileAccessError);
  EXPECT_EQ(devices_.ListDirectory(Path("NO"), names), ErrorCode::FileNotFound);
  EXPECT_FALSE(devices_.Examine(Path("NADA.DAT")).exists);
  EXPECT_TRUE(devices_.Examine(Path("SUB")).directory);
  EXPECT_EQ(saves_, 0);
}

TEST_F(PageDevicesTest, EachListingIsAppendedToThePrinterFile) {
  for (const char* listing : {"first\r\n", "second\r\n"}) {
    std::unique_ptr<PrinterPort> port;
    ASSERT_FALSE(devices_.OpenPrinter(port));
    EXPECT_EQ(port->Write(listing), Printed{});
    EXPECT_EQ(Contents("IMPRESOR.TXT").find(listing), std::string::npos);  // one piece, at the listing's end
    EXPECT_EQ(port->EndListing(), Printed{});
  }
  EXPECT_EQ(Contents("IMPRESOR.TXT"), "first\r\nsecond\r\n");
  EXPECT_EQ(saves_, 2);
}

}  // namespace
}  // namespace plinar
