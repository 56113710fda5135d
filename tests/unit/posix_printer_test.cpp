// The host's printer by each of its routes: a file or device named for the
// port, the port device, the spooler; each failure comes back as the
// program's error, on the real file system of a scratch directory.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/fd_byte_source.h"
#include "platform/posix_printer.h"
#include "platform/printer_errors.h"
#include "scratch_folder.h"

namespace plinar {
namespace {

namespace fs = std::filesystem;

// The printer, by each route.
class HostPrinter : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return scratch_.Path(name); }
  Printed PrintListing(const PrinterRoute& route, const std::string& bytes) { return PrintListing(route, bytes, waits_); }
  // Opens the port, writes the bytes in one piece and ends the listing, giving back the first
  // result that is not success. A fault at the open becomes a Printed, and a wait broken by Ctrl+C
  // comes back by the same path. The port is destroyed before the caller sees the result.
  static Printed PrintListing(const PrinterRoute& route, const std::string& bytes, const PrinterWaits& waits) {
    std::unique_ptr<PrinterPort> port;
    if (Fault fault = OpenPrinterPort(route, waits, port)) return fault;
    if (const Printed printed = port->Write(bytes); printed != Printed{}) return printed;
    return port->EndListing();
  }
  // A stand-in for the spooler's command: a script that keeps its arguments
  // and its input, says something and ends with the status.
  std::string StandIn(const std::string& says, int status) {
    // The arguments file is overwritten at each run and shows the last job, while jobs and count
    // grow. The message goes to both output and error output, so a test does not depend on which
    // one is read. It stands between single quotes in the script, so it must not hold one itself.
    return scratch_.WriteScript("lp", "printf '%s\\n' \"$@\" > '" + Path("arguments") + "'\n" +  //
                                          "cat >> '" + Path("jobs") + "'\n" +                     //
                                          "echo job >> '" + Path("count") + "'\n" +               //
                                          "echo '" + says + "'\n" +                               //
                                          "echo '" + says + "' >&2\n" +                           //
                                          "exit " + std::to_string(status) + "\n");
  }

  testing::ScratchFolder scratch_{"plinar-printer"};
  // Ten seconds of patience and no keyboard, so in the tests that use it no key can break a wait.
  PrinterWaits waits_{std::chrono::seconds(10), nullptr};
};

TEST_F(HostPrinter, AFileNamedForThePortIsAppendedToAndFlushedAtEachListing) {
  scratch_.Write("printer", "before\n");
  // The route names the file, the port device and the spooler's command, in that order of
  // preference. Neither lp0 nor lp exists here, so the bytes can arrive only through the named
  // file.
  const PrinterRoute route{Path("printer"), Path("lp0"), Path("lp")};
  std::unique_ptr<PrinterPort> port;
  ASSERT_EQ(OpenPrinterPort(route, waits_, port), Fault{});
  EXPECT_EQ(port->Write("Dato\r\n"), Fault{});
  EXPECT_EQ(port->EndListing(), Fault{});
  // The port is still open at this point, so the bytes are seen only if EndListing passed them on
  // to the file.
  EXPECT_EQ(scratch_.Read("printer"), "before\nDato\r\n");
  EXPECT_EQ(port->Write(std::string(5000, 'x')), Fault{});
  EXPECT_EQ(port->Write("\r\n"), Fault{});
  EXPECT_EQ(port->EndListing(), Fault{});
  EXPECT_EQ(scratch_.Read("printer"), "before\nDato\r\n" + std::string(5000, 'x') + "\r\n");
}

TEST_F(HostPrinter, AFileNamedForThePortIsCreatedWhenMissing) {
  const PrinterRoute route{Path("new"), "", ""};
  EXPECT_EQ(PrintListing(route, "Dato\r\n"), Fault{});
  EXPECT_EQ(scratch_.Read("new"), "Dato\r\n");
}

TEST_F(HostPrinter, ThePortDeviceIsUsedWhenItExistsAndNoFileIsNamed) {
  // An ordinary file stands for the port device; its being there is enough for the route to choose
  // it.
  scratch_.Write("lp0", "");
  const PrinterRoute route{"", Path("lp0"), StandIn("", 0)};
  EXPECT_EQ(PrintListing(route, "Dato\r\n"), Fault{});
  EXPECT_EQ(scratch_.Read("lp0"), "Dato\r\n");
  EXPECT_FALSE(fs::exists(scratch_.path() / "jobs"));
}

TEST_F(HostPrinter, PortFailuresMapToThePrinterErrors) {
  // The named file is created when missing, but its directory is not.
  const PrinterRoute missing_directory{Path("NONE/printer"), "", ""};
  EXPECT_EQ(PrintListing(missing_directory, "x"), ErrorCode::DeviceUnavailable);
  fs::create_directory(scratch_.path() / "DIR");
  const PrinterRoute directory{Path("DIR"), "", ""};
  EXPECT_EQ(PrintListing(directory, "x"), ErrorCode::DeviceIoError);
  // A pipe that nobody reads is no device, and the run does not hang on it.
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  // Without a reader a blocking open for writing would wait for ever, while a non-blocking one
  // fails with ENXIO, which PrinterError turns into DeviceUnavailable.
  const PrinterRoute pipe{Path("pipe"), "", ""};
  EXPECT_EQ(PrintListing(pipe, "x"), ErrorCode::DeviceUnavailable);
  if (fs::exists("/dev/full")) {
    // A device that has no room is a printer out of paper.
    const PrinterRoute full{"/dev/full", "", ""};
    // A write to /dev/full fails with ENOSPC. The failure may show at the Write or at the end of
    // the listing, and PrintListing reports either.
    EXPECT_EQ(PrintListing(full, "x"), ErrorCode::OutOfPaper);
  }
}

TEST_F(HostPrinter, TheSpoolerGetsEachListingAsOneJobWithAFixedArgumentList) {
  // No lp0 is created and no file is named, so the route falls through to the spooler.
  const PrinterRoute route{"", Path("lp0"), StandIn("request id is X-1 (1 file(s))", 0)};
  std::unique_ptr<PrinterPort> port;
  ASSERT_EQ(OpenPrinterPort(route, waits_, port), Fault{});
  EXPECT_EQ(port->Write("Dato          X"), Fault{});
  EXPECT_EQ(port->Write("             Y\r\n"), Fault{});
  EXPECT_FALSE(fs::exists(scratch_.path() / "jobs"));  // nothing until the listing ends
  EXPECT_EQ(port->EndListing(), Fault{});
  EXPECT_EQ(scratch_.Read("jobs"), "Dato          X             Y\r\n");
  // The script writes one argument a line: three arguments, and nothing of the listing among them.
  EXPECT_EQ(scratch_.Read("arguments"), "-s\n-t\nPLINAR\n");
  EXPECT_EQ(port->EndListing(), Fault{});  // an empty listing is no job
  EXPECT_EQ(port->Write(" 1 \r\n"), Fault{});
  EXPECT_EQ(port->EndListing(), Fault{});
  EXPECT_EQ(scratch_.Read("jobs"), "Dato          X             Y\r\n 1 \r\n");
  // Three listings were ended but one was empty, so the command ran twice.
  EXPECT_EQ(scratch_.Read("count"), "job\njob\n");
}

TEST_F(HostPrinter, ASpoolerWithoutADestinationIsNoDevice) {
  // The status is 1 here and in the next test alike, so the two errors can be told apart only by
  // what the command says.
  const PrinterRoute route{"", Path("lp0"), StandIn("lp: Error - no default destination available.", 1)};
  EXPECT_EQ(PrintListing(route, "Dato\r\n"), ErrorCode::DeviceUnavailable);
}

TEST_F(HostPrinter, AnyOtherFailureOfTheJobIsAnIoError) {
  const PrinterRoute route{"", Path("lp0"), StandIn("lp: Error - scheduler not responding.", 1)};
  EXPECT_EQ(PrintListing(route, "Dato\r\n"), ErrorCode::DeviceIoError);
}

TEST_F(HostPrinter, NoSpoolerCommandIsNoDevice) {
  // The folder of the command does not exist, so it cannot be started at all, which is a different
  // case from a command that runs and fails.
  const PrinterRoute route{"", Path("lp0"), Path("none/lp")};
  EXPECT_EQ(PrintListing(route, "Dato\r\n"), ErrorCode::DeviceUnavailable);
}


TEST(PrinterErrors, EachHostAnswerIsThePrinterErrorOfItsCase) {
  const struct {
    int error;
    ErrorCode code;
  } cases[] = {
      {EBUSY, ErrorCode::DeviceTimeout},     {EAGAIN, ErrorCode::DeviceTimeout},  {ETIMEDOUT, ErrorCode::DeviceTimeout},
      {ENOSPC, ErrorCode::OutOfPaper},       {EIO, ErrorCode::DeviceFault},       {ENODEV, ErrorCode::DeviceUnavailable},
      {ENXIO, ErrorCode::DeviceUnavailable}, {ENOENT, ErrorCode::DeviceUnavailable}, {EPIPE, ErrorCode::DeviceIoError},
      {EISDIR, ErrorCode::DeviceIoError},
  };
  for (const auto& c : cases) EXPECT_EQ(PrinterError(c.error), c.code) << "errno " << c.error;
}

// True while the process runs (a zombie has ended).
bool Running(pid_t pid) {
  // The file begins with the process id, the name in brackets and the state letter. Reading by
  // blanks is enough because the processes started here have names without blanks. For a process
  // that is gone the reads fail and the answer is false.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pid_field, name, state;
  return stat >> pid_field >> name >> state && state != "Z";
}

std::vector<pid_t> Pids(const std::string& path) {
  std::ifstream in(path);
  std::vector<pid_t> pids;
  // A missing file gives an empty list, so the callers need no special case when no spooler was
  // started.
  for (pid_t pid = 0; in >> pid;) pids.push_back(pid);
  return pids;
}

// Printers that stop taking the listing: each wait ends at the patience, or
// at Ctrl+C, and whatever the spooler started is ended with it.
enum class Stall { SpoolerNeverEnds, ReaderStopsReading };

class StalledPrinter : public HostPrinter, public ::testing::WithParamInterface<Stall> {
 protected:
  void SetUp() override {
    HostPrinter::SetUp();
    ASSERT_EQ(pipe(keys_), 0);
  }
  void TearDown() override {
    // This runs after a failed test too, so a helper asleep for 1000 seconds does not outlive it.
    // The result of kill is ignored, since as a rule the process has already ended.
    for (const pid_t pid : Pids(Path("pids"))) ::kill(pid, SIGKILL);
    if (reader_ >= 0) ::close(reader_);
    for (const int fd : keys_) ::close(fd);
    HostPrinter::TearDown();
  }
  // A spooler that starts a helper and waits for it for ever, both noting
  // their process ids; or a pipe whose reader never reads.
  PrinterRoute Route() {
    if (GetParam() == Stall::SpoolerNeverEnds) {
      const std::string pids = Path("pids");
      // The shell notes its own id with $$ and the helper's with $!, then waits for the helper. It
      // never reads its input, so a listing too large for a pipe is not taken in either.
      return {"", Path("lp0"),
              scratch_.WriteScript("lp", "echo $$ >> '" + pids + "'\nsleep 1000 &\necho $! >> '" + pids + "'\nwait\n")};
    }
    // The ASSERT macros return without a value, so a function that returns a route has to use
    // EXPECT.
    EXPECT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    // Opening the read end without blocking succeeds with no writer there. With a reader present
    // the printer's open succeeds as well, and the stall comes later, when the pipe is full.
    reader_ = ::open(Path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    return {Path("pipe"), "", ""};
  }
  // More than any pipe holds.
  static std::string Listing() { return std::string(1 << 20, 'x'); }
  void ExpectNothingOfTheJobLeft() {
    const std::vector<pid_t> pids = Pids(Path("pids"));
    if (GetParam() == Stall::SpoolerNeverEnds) {
      // Two ids, the shell's and the helper's: ending the shell alone would leave the helper
      // running. With the pipe the list is empty and the loop below does nothing.
      EXPECT_EQ(pids.size(), 2u);
    }
    // A process killed ends a moment later.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (const pid_t pid : pids) {
      // All the processes share one deadline, so the whole check waits five seconds at most.
      while (Running(pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      EXPECT_FALSE(Running(pid)) << "process " << pid << " still runs";
    }
  }

  int keys_[2] = {-1, -1};
  int reader_ = -1;
};

TEST_P(StalledPrinter, EndsTheWaitAtThePatienceAsAPrinterNotReady) {
  const PrinterRoute route = Route();
  const auto start = std::chrono::steady_clock::now();
  // There is no keyboard, so the patience of half a second is what has to end the wait.
  EXPECT_EQ(PrintListing(route, Listing(), PrinterWaits{std::chrono::milliseconds(500), nullptr}),
            ErrorCode::DeviceTimeout);
  const auto took = std::chrono::steady_clock::now() - start;
  // The lower bound shows that the printer was given its full patience, the upper one that ending
  // the job did not wait for the helper.
  EXPECT_GE(took, std::chrono::milliseconds(500));
  EXPECT_LT(took, std::chrono::seconds(5));
  ExpectNothingOfTheJobLeft();
}

TEST_P(StalledPrinter, CtrlCBreaksTheWaitAndTheKeysTypedMeanwhileStay) {
  const PrinterRoute route = Route();
  FdByteSource keyboard(keys_[0], -1, {});
  // The keys come from another thread after 200 milliseconds, because this one is by then held
  // inside PrintListing.
  std::thread typist([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(write(keys_[1], "ab\x03", 3), 3);
  });
  const auto start = std::chrono::steady_clock::now();
  // The patience is 20 seconds and the bound below 5, so a quick return is the work of the key.
  // Broken is a result of its own, not a timeout.
  EXPECT_EQ(PrintListing(route, Listing(), PrinterWaits{std::chrono::seconds(20), &keyboard}), Printed::Broken());
  // A thread still joinable when destroyed ends the whole program, so it is joined before the test
  // goes on.
  typist.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ExpectNothingOfTheJobLeft();
  // Looking for Ctrl+C during the wait must not use up the input: the two letters and the Ctrl+C
  // itself are still there, in the order typed.
  EXPECT_EQ(keyboard.Next(0), 'a');
  EXPECT_EQ(keyboard.Next(0), 'b');
  EXPECT_EQ(keyboard.Next(0), 0x03);
}

INSTANTIATE_TEST_SUITE_P(Stalls, StalledPrinter, ::testing::Values(Stall::SpoolerNeverEnds, Stall::ReaderStopsReading),
                         [](const ::testing::TestParamInfo<Stall>& stall) {
                           // The names become part of the test names, where only letters, digits
                           // and underscores belong.
                           return stall.param == Stall::SpoolerNeverEnds ? "Spooler" : "Pipe";
                         });

TEST_F(HostPrinter, OtherKeysTypedDuringTheWaitDoNotBreakIt) {
  // The half second of sleep keeps the job waiting while keys are already there to be looked at.
  const std::string script = scratch_.WriteScript("lp", "sleep 0.5\ncat > '" + Path("jobs") + "'\n");
  int keys[2];
  ASSERT_EQ(pipe(keys), 0);
  FdByteSource keyboard(keys[0], -1, {});
  // The keys are written before the listing starts, so no second thread is needed; three bytes fit
  // in the pipe without blocking.
  ASSERT_EQ(write(keys[1], "12\r", 3), 3);
  EXPECT_EQ(PrintListing({"", Path("lp0"), script}, "Dato\r\n", PrinterWaits{std::chrono::seconds(10), &keyboard}),
            Fault{});
  EXPECT_EQ(scratch_.Read("jobs"), "Dato\r\n");
  EXPECT_EQ(keyboard.Next(0), '1');
  EXPECT_EQ(keyboard.Next(0), '2');
  EXPECT_EQ(keyboard.Next(0), '\r');
  close(keys[0]);
  close(keys[1]);
}

// The job is done when the spooler ends, though a helper it left behind
// still holds its output open.
TEST_F(HostPrinter, TheJobIsDoneWhenTheSpoolerEndsWhateverItLeftRunning) {
  // The helper inherits the script's output, so reading it up to its end would take 1000 seconds.
  // The end of the script itself has to end the job.
  const std::string script = scratch_.WriteScript(
      "lp", "cat > '" + Path("jobs") + "'\nsleep 1000 &\necho $! > '" + Path("pids") + "'\necho queued\n");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(PrintListing({"", Path("lp0"), script}, "Dato\r\n", PrinterWaits{std::chrono::seconds(20), nullptr}),
            Fault{});
  // Less than five seconds against a patience of 20 shows that the job ended with the script and
  // not by a timeout.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(scratch_.Read("jobs"), "Dato\r\n");
  // After a job that succeeded the helper is left running, unlike after a stalled one, so the test
  // ends it itself.
  for (const pid_t pid : Pids(Path("pids"))) ::kill(pid, SIGKILL);
}

}  // namespace
}  // namespace plinar
