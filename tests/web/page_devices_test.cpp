// The page's files and printer on a real folder (node's files here, the
// browser's storage on the page): the faults the data file expects, a save
// kept by the storage before it is done, each listing appended to the
// printer file, and the folder as the whole disk of the run.
#include "web/page_devices.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "web/page_folder.h"

namespace plinar {
namespace {

// Runs the page's devices against a scratch folder made anew for each test and checks both what
// they return and what is then on the disk. The fixture's devices get a callback that plays the
// storage: it records each file it is handed and gives the answer the test has set. A save goes
// through create, write, finish and rename, and a listing through open, write and end; the storage
// is asked only at the last step of each, so its refusal shows there. A second set of tests covers
// how a path is resolved when a folder stands for the whole disk.
std::string ScratchFolder() {
  std::string pattern = "/tmp/plinar-page-devices.XXXXXX";
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

// GoogleTest builds a new fixture object for each test, so the folder, the record of kept files
// and the answer never carry over from one test to the next.
class PageDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }
  void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  // Reads past the devices, straight from the disk. A missing file gives an empty string just as
  // an empty file does, so a test that must tell them apart asks Examine.
  std::string Contents(const std::string& name) const {
    std::ifstream file(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  // The whole file, as the pieces of its reader give it.
  Fault ReadAll(const std::string& name, std::string& contents) {
    std::unique_ptr<FileReader> reader;
    // A fault from opening and one from a later read come back the same way, so callers need not
    // know which step failed. The contents are cleared only once the file is open.
    if (const Fault fault = devices_.OpenFile(Path(name), reader)) return fault;
    contents.clear();
    for (std::string_view piece;;) {
      if (const Fault fault = reader->Read(piece)) return fault;
      // An empty piece marks the end of the file.
      if (piece.empty()) return {};
      contents += piece;
    }
  }

  // Goes round the devices, so the storage is told nothing and the record gains no entry. The
  // stream is a temporary that closes at the end of the statement, so the bytes are in the file on
  // return.
  void Put(const std::string& name, const std::string& contents) const {
    std::ofstream(Path(name), std::ios::binary) << contents;
  }

  // A save of the contents under the name, through the temporary file.
  Fault Save(const std::string& name, const std::string& contents) {
    std::string temporary;
    std::unique_ptr<FileWriter> writer;
    if (const Fault fault = devices_.CreateBeside(Path(name), temporary, writer)) return fault;
    EXPECT_FALSE(writer->Write(contents));
    EXPECT_FALSE(writer->Finish());
    // The storage's answer arrives here, after write and finish have succeeded. When the rename
    // fails the temporary file is still the caller's to remove.
    const Fault fault = devices_.Rename(temporary, Path(name));
    if (fault) devices_.Remove(temporary);
    return fault;
  }

  Printed Print(std::string_view listing) {
    std::unique_ptr<PrinterPort> port;
    if (const Fault fault = devices_.OpenPrinter(port)) return fault;
    // The write must succeed even when the storage is set to refuse; the refusal is the result of
    // EndListing.
    EXPECT_EQ(port->Write(listing), Fault{});
    return port->EndListing();
  }

  // Declared before the devices because their initializer uses it, and members are initialized in
  // the order of declaration.
  std::string dir_ = ScratchFolder();
  // What the storage was given (the file's contents then, and the name to
  // keep it under), and what it answers.
  std::vector<std::pair<std::string, std::string>> kept_;
  // Read at each call of the callback, so a test can let one listing through and then change the
  // answer for the next.
  Kept answer_ = Kept::Yes;
  PageDevices devices_{"", dir_ + "/IMPRESOR.TXT", [this](const std::string& from, const std::string& as) {
                         // The contents are copied during the call, since the file may be renamed,
                         // removed or cut back afterwards.
                         std::ifstream file(from, std::ios::binary);
                         kept_.emplace_back(std::string(std::istreambuf_iterator<char>(file), {}), as);
                         return answer_;
                       }};
};

TEST_F(PageDevicesTest, ASaveIsWrittenBesideThenRenamedAndToldToTheStorage) {
  std::string temporary;
  std::unique_ptr<FileWriter> writer;
  ASSERT_FALSE(devices_.CreateBeside(Path("DATOS.DAT"), temporary, writer));
  // rfind from position 0 matches only at the start: the temporary name is the final path with
  // something possibly added, hence in the same folder.
  EXPECT_EQ(temporary.rfind(Path("DATOS.DAT"), 0), 0u);
  EXPECT_FALSE(writer->Write("1\r\n"));
  EXPECT_FALSE(writer->Finish());
  // Finishing the writer does not reach the storage; the rename does.
  EXPECT_TRUE(kept_.empty());
  EXPECT_FALSE(devices_.Rename(temporary, Path("DATOS.DAT")));
  using Keeping = std::pair<std::string, std::string>;
  EXPECT_EQ(kept_, (std::vector<Keeping>{{"1\r\n", Path("DATOS.DAT")}}));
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
  // A missing file in a folder that exists is FileNotFound, but a missing folder on the way is
  // PathNotFound. Listing a missing folder, below, gives FileNotFound instead.
  EXPECT_EQ(ReadAll("NO/NADA.DAT", read), ErrorCode::PathNotFound);
  EXPECT_EQ(ReadAll("SUB", read), ErrorCode::PathFileAccessError);
  EXPECT_EQ(devices_.CreateBeside(Path("NO/NADA.DAT"), temporary, writer), ErrorCode::PathNotFound);
  EXPECT_EQ(devices_.Rename(Path("NADA.DAT"), Path("SUB")), ErrorCode::PathFileAccessError);
  EXPECT_EQ(devices_.ListDirectory(Path("NO"), names), ErrorCode::FileNotFound);
  EXPECT_FALSE(devices_.Examine(Path("NADA.DAT")).exists);
  EXPECT_TRUE(devices_.Examine(Path("SUB")).directory);
  EXPECT_TRUE(kept_.empty());
}

struct StorageFailure {
  const char* name;
  Kept answer;
  ErrorCode save;   // the save's report
  ErrorCode print;  // a listing's
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failing case would be shown as raw bytes.
void PrintTo(const StorageFailure& failure, std::ostream* out) { *out << failure.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the fixture's.
class StorageFailureTest : public PageDevicesTest, public ::testing::WithParamInterface<StorageFailure> {};

// The old file stays, on the page as in the storage, and a listing is taken
// off the printer file again.
TEST_P(StorageFailureTest, LeavesTheFilesAsTheStorageHoldsThem) {
  Put("DATOS.DAT", "old\r\n");
  // Printed while the answer is still Yes, so the refused listing below has an earlier one to
  // leave intact.
  ASSERT_EQ(Print("first\r\n"), Fault{});
  answer_ = GetParam().answer;
  EXPECT_EQ(Save("DATOS.DAT", "new\r\n"), GetParam().save);
  EXPECT_EQ(Contents("DATOS.DAT"), "old\r\n");
  EXPECT_EQ(Print("second\r\n"), GetParam().print);
  EXPECT_EQ(Contents("IMPRESOR.TXT"), "first\r\n");
  std::vector<std::string> names;
  ASSERT_FALSE(devices_.ListDirectory(dir_, names));
  // The two are DATOS.DAT and IMPRESOR.TXT.
  EXPECT_EQ(names.size(), 2u) << "a temporary file is left";
}

TEST_P(StorageFailureTest, AFirstListingNotKeptLeavesNoPrinterFile) {
  answer_ = GetParam().answer;
  EXPECT_EQ(Print("first\r\n"), GetParam().print);
  // The file must be gone, not merely empty, as there was none before the listing.
  EXPECT_FALSE(devices_.Examine(Path("IMPRESOR.TXT")).exists);
}

// One answer gives two codes: NoRoom is DiskFull for a save but OutOfPaper for a listing.
INSTANTIATE_TEST_SUITE_P(Answers, StorageFailureTest,
                         ::testing::Values(StorageFailure{"NoRoom", Kept::NoRoom, ErrorCode::DiskFull, ErrorCode::OutOfPaper},
                                           StorageFailure{"Failed", Kept::Failed, ErrorCode::DeviceIoError,
                                                          ErrorCode::DeviceFault}),
                         [](const auto& test) { return std::string(test.param.name); });

struct FolderCase {
  const char* name;
  const char* path;
  // Empty when the path climbs out of the folder.
  std::optional<std::string> inside;
};
void PrintTo(const FolderCase& folder_case, std::ostream* out) { *out << folder_case.path; }

class InFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(InFolderTest, ResolvesInsideTheFolderOrNothing) {
  EXPECT_EQ(InFolder("/plinar", GetParam().path), GetParam().inside);
}

// Depth is what counts: in "A/../../FUERA.DAT" A goes down one, the first ".." returns to the
// folder and the second leaves it, so there is no result. A ".." at the root is refused too, not
// ignored as in a POSIX path.
INSTANTIATE_TEST_SUITE_P(
    Paths, InFolderTest,
    ::testing::Values(FolderCase{"Name", "DATOS.DAT", "/plinar/DATOS.DAT"},
                      FolderCase{"FromTheRoot", "/DATOS.DAT", "/plinar/DATOS.DAT"},
                      FolderCase{"Current", ".", "/plinar"}, FolderCase{"Root", "/", "/plinar"},
                      FolderCase{"Folders", "A/./B//C.DAT", "/plinar/A/B/C.DAT"},
                      FolderCase{"UpWithin", "A/../C.DAT", "/plinar/C.DAT"},
                      FolderCase{"UpOut", "../FUERA.DAT", std::nullopt},
                      FolderCase{"UpOutFromTheRoot", "/../FUERA.DAT", std::nullopt},
                      FolderCase{"UpOutLater", "A/../../FUERA.DAT", std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

// With a folder, the program's paths are the folder's: "/" is the folder,
// and a name that climbs out is a path that cannot be used.
TEST_F(PageDevicesTest, AFolderIsTheWholeDisk) {
  // With no callback there is no storage to ask, and saves and listings still succeed.
  PageDevices devices(dir_, "IMPRESOR.TXT", nullptr);
  ASSERT_EQ(::mkdir(Path("SUB").c_str(), 0777), 0);
  std::string temporary;
  std::unique_ptr<FileWriter> writer;
  ASSERT_FALSE(devices.CreateBeside("/SUB/DATOS.DAT", temporary, writer));
  EXPECT_FALSE(writer->Write("1\r\n"));
  EXPECT_FALSE(writer->Finish());
  // The temporary name goes back just as CreateBeside gave it; the target may be written with or
  // without the leading slash.
  EXPECT_FALSE(devices.Rename(temporary, "SUB/DATOS.DAT"));
  EXPECT_EQ(Contents("SUB/DATOS.DAT"), "1\r\n");
  EXPECT_TRUE(devices.Examine("/SUB/../SUB/DATOS.DAT").exists);
  std::vector<std::string> names;
  EXPECT_FALSE(devices.ListDirectory("/", names));
  EXPECT_EQ(names, std::vector<std::string>{"SUB"});

  std::unique_ptr<FileReader> reader;
  // SUB/DATOS.DAT does exist inside the folder, so dropping the ".." would open it; the fault
  // shows the path is refused.
  EXPECT_EQ(devices.OpenFile("../SUB/DATOS.DAT", reader), ErrorCode::PathNotFound);
  EXPECT_EQ(devices.CreateBeside("SUB/../../FUERA.DAT", temporary, writer), ErrorCode::PathNotFound);
  EXPECT_EQ(devices.Rename("SUB/DATOS.DAT", "../FUERA.DAT"), ErrorCode::PathNotFound);
  // Examine returns no fault, so a path outside the folder is reported as not existing.
  EXPECT_FALSE(devices.Examine("..").exists);
  EXPECT_EQ(Contents("SUB/DATOS.DAT"), "1\r\n");

  std::unique_ptr<PrinterPort> port;
  ASSERT_FALSE(devices.OpenPrinter(port));
  EXPECT_EQ(port->Write("listing\r\n"), Fault{});
  EXPECT_EQ(port->EndListing(), Fault{});
  EXPECT_EQ(Contents("IMPRESOR.TXT"), "listing\r\n");
}

TEST_F(PageDevicesTest, EachListingIsAppendedToThePrinterFile) {
  for (const char* listing : {"first\r\n", "second\r\n"}) {
    std::unique_ptr<PrinterPort> port;
    ASSERT_FALSE(devices_.OpenPrinter(port));
    EXPECT_EQ(port->Write(listing), Printed{});
    // On the second pass the file holds "first\r\n" only, until EndListing adds the rest.
    EXPECT_EQ(Contents("IMPRESOR.TXT").find(listing), std::string::npos);  // one piece, at the listing's end
    EXPECT_EQ(port->EndListing(), Printed{});
  }
  EXPECT_EQ(Contents("IMPRESOR.TXT"), "first\r\nsecond\r\n");
  using Keeping = std::pair<std::string, std::string>;
  // The storage is handed the whole printer file each time, not just the new listing, so the
  // second entry holds both.
  EXPECT_EQ(kept_, (std::vector<Keeping>{{"first\r\n", Path("IMPRESOR.TXT")},
                                         {"first\r\nsecond\r\n", Path("IMPRESOR.TXT")}}));
}

}  // namespace
}  // namespace plinar
