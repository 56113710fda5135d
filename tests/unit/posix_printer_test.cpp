// The host's printer by each of its routes: a file or device named for the
// port, the port device, the spooler; each failure comes back as the
// program's error, on the real file system of a scratch directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/posix_printer.h"

namespace plinar {
namespace {

namespace fs = std::filesystem;

// The printer, by each route.
class HostPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "plinar-printer.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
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
  Fault PrintListing(const PrinterRoute& route, const std::string& bytes) {
    std::unique_ptr<PrinterPort> port;
    if (Fault fault = OpenPrinterPort(route, port)) return fault;
    if (Fault fault = port->Write(bytes)) return fault;
    return port->EndListing();
  }
  // A stand-in for the spooler's command: a script that keeps its arguments
  // and its input, says something and ends with the status.
  std::string StandIn(const std::string& says, int status) {
    const std::string script = Path("lp");
    std::ofstream(script) << "#!/bin/sh\n"
                          << "printf '%s\\n' \"$@\" > '" << Path("arguments") << "'\n"
                          << "cat >> '" << Path("jobs") << "'\n"
                          << "echo job >> '" << Path("count") << "'\n"
                          << "echo '" << says << "'\n"
                          << "echo '" << says << "' >&2\n"
                          << "exit " << status << "\n";
    fs::permissions(script, fs::perms::owner_all);
    return script;
  }

  fs::path dir_;
};

TEST_F(HostPrinter, AFileNamedForThePortIsAppendedToAndFlushedAtEachListing) {
  Write("printer", "before\n");
  const PrinterRoute route{Path("printer"), Path("lp0"), Path("lp")};
  std::unique_ptr<PrinterPort> port;
  ASSERT_EQ(OpenPrinterPort(route, port), Fault{});
  EXPECT_EQ(port->Write("Dato\r\n"), Fault{});
  EXPECT_EQ(port->EndListing(), Fault{});
  EXPECT_EQ(Read("printer"), "before\nDato\r\n");
  EXPECT_EQ(port->Write(std::string(5000, 'x')), Fault{});
  EXPECT_EQ(port->Write("\r\n"), Fault{});
  EXPECT_EQ(port->EndListing(), Fault{});
  EXPECT_EQ(Read("printer"), "before\nDato\r\n" + std::string(5000, 'x') + "\r\n");
}

TEST_F(HostPrinter, AFileNamedForThePortIsCreatedWhenMissing) {
  const PrinterRoute route{Path("new"), "", ""};
  EXPECT_EQ(PrintListing(route, "Dato\r\n"), Fault{});
  EXPECT_EQ(Read("new"), "Dato\r\n");
}

TEST_F(HostPrinter, ThePortDeviceIsUsedWhenItExistsAndNoFileIsNamed) {
  Write("lp0", "");
  const PrinterRoute route{"", Path("lp0"), StandIn("", 0)};
  EXPECT_EQ(PrintListing(route, "Dato\r\n"), Fault{});
  EXPECT_EQ(Read("lp0"), "Dato\r\n");
  EXPECT_FALSE(fs::exists(dir_ / "jobs"));
}

TEST_F(HostPrinter, PortFailuresMapToThePrinterErrors) {
  const PrinterRoute missing_directory{Path("NONE/printer"), "", ""};
  EXPECT_EQ(PrintListing(missing_directory, "x"), ErrorCode::DeviceUnavailable);
  fs::create_directory(dir_ / "DIR");
  const PrinterRoute directory{Path("DIR"), "", ""};
  EXPECT_EQ(PrintListing(directory, "x"), ErrorCode::DeviceIoError);
  // A pipe that nobody reads is no device, and the run does not hang on it.
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  const PrinterRoute pipe{Path("pipe"), "", ""};
  EXPECT_EQ(PrintListing(pipe, "x"), ErrorCode::DeviceUnavailable);
  if (fs::exists("/dev/full")) {
    // A device that has no room is a printer out of paper.
    const PrinterRoute full{"/dev/full", "", ""};
    EXPECT_EQ(PrintListing(full, "x"), ErrorCode::OutOfPaper);
  }
}

TEST_F(HostPrinter, TheSpoolerGetsEachListingAsOneJobWithAFixedArgumentList) {
  const PrinterRoute route{"", Path("lp0"), StandIn("request id is X-1 (1 file(s))", 0)};
  std::unique_ptr<PrinterPort> port;
  ASSERT_EQ(OpenPrinterPort(route, port), Fault{});
  EXPECT_EQ(port->Write("Dato          X"), Fault{});
  EXPECT_EQ(port->Write("             Y\r\n"), Fault{});
  EXPECT_FALSE(fs::exists(dir_ / "jobs"));  // nothing until the listing ends
  EXPECT_EQ(port->EndListing(), Fault{});
  EXPECT_EQ(Read("jobs"), "Dato          X             Y\r\n");
  EXPECT_EQ(Read("arguments"), "-s\n-t\nPLINAR\n");
  EXPECT_EQ(port->EndListing(), Fault{});  // an empty listing is no job
  EXPECT_EQ(port->Write(" 1 \r\n"), Fault{});
  EXPECT_EQ(port->EndListing(), Fault{});
  EXPECT_EQ(Read("jobs"), "Dato          X             Y\r\n 1 \r\n");
  EXPECT_EQ(Read("count"), "job\njob\n");
}

TEST_F(HostPrinter, ASpoolerWithoutADestinationIsNoDevice) {
  const PrinterRoute route{"", Path("lp0"), StandIn("lp: Error - no default destination available.", 1)};
  EXPECT_EQ(PrintListing(route, "Dato\r\n"), ErrorCode::DeviceUnavailable);
}

TEST_F(HostPrinter, AnyOtherFailureOfTheJobIsAnIoError) {
  const PrinterRoute route{"", Path("lp0"), StandIn("lp: Error - scheduler not responding.", 1)};
  EXPECT_EQ(PrintListing(route, "Dato\r\n"), ErrorCode::DeviceIoError);
}

TEST_F(HostPrinter, NoSpoolerCommandIsNoDevice) {
  const PrinterRoute route{"", Path("lp0"), Path("none/lp")};
  EXPECT_EQ(PrintListing(route, "Dato\r\n"), ErrorCode::DeviceUnavailable);
}

}  // namespace
}  // namespace plinar
