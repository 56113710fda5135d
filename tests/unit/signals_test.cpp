// The actions the run gives the signals, as a process sees them after the
// start: each case in a child process of its own, so that the test runner
// keeps its own actions.
#include "platform/signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace plinar {
namespace {

// The signals that end the run, and the stop, keep an action they were
// found ignored with; the others are taken whatever they had.
const std::vector<int> kKeptIfIgnored = {SIGTERM, SIGHUP,    SIGQUIT, SIGINT, SIGXCPU, SIGUSR1,
                                         SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGTSTP};
const std::vector<int> kAlwaysHandled = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGCONT, SIGWINCH};
const std::vector<int> kAlwaysIgnored = {SIGPIPE, SIGXFSZ};

// What is wrong with the action of signal, given whether it should be
// ignored; empty when nothing is.
std::string WrongAction(int signal, bool ignored) {
  struct sigaction action {};
  if (sigaction(signal, nullptr, &action) != 0) return "no action";
  if (ignored) return action.sa_handler == SIG_IGN ? "" : "not ignored";
  if (action.sa_handler == SIG_IGN || action.sa_handler == SIG_DFL) return "no handler";
  // A resize or a continue breaks a wait: no restart; a handler runs with
  // the others held back.
  if ((action.sa_flags & SA_RESTART) != 0) return "restarted";
  if (sigismember(&action.sa_mask, SIGTERM) != 1 || sigismember(&action.sa_mask, SIGWINCH) != 1)
    return "runs with signals let in";
  return "";
}

// Runs check in a child process; what it reports on a pipe (empty when all
// holds), or why there is no report.
template <typename Check>
std::string InChild(Check check) {
  int ends[2];
  if (pipe(ends) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no child process";
  if (child == 0) {
    close(ends[0]);
    const std::string report = check() + "|done";
    (void)!write(ends[1], report.data(), report.size());
    _exit(0);
  }
  close(ends[1]);
  std::string report;
  char buffer[256];
  for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(got));
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (report.size() < 5 || report.substr(report.size() - 5) != "|done") return "the child ended early: " + report;
  return report.substr(0, report.size() - 5);
}

std::string Named(int signal, const std::string& wrong) {
  return wrong.empty() ? "" : std::string(strsignal(signal)) + ": " + wrong + "; ";
}

// Every signal found with its default action, or every one found ignored:
// the actions after the start, and the mask as it was.
TEST(Signals, EachSignalHasItsActionAndAnIgnoredOneStaysIgnored) {
  for (const bool found_ignored : {false, true}) {
    SCOPED_TRACE(found_ignored ? "found ignored" : "found with their default actions");
    const std::string report = InChild([found_ignored] {
      std::vector<int> all = kKeptIfIgnored;
      all.insert(all.end(), kAlwaysHandled.begin(), kAlwaysHandled.end());
      all.insert(all.end(), kAlwaysIgnored.begin(), kAlwaysIgnored.end());
      for (const int signal : all) ::signal(signal, found_ignored ? SIG_IGN : SIG_DFL);
      sigset_t before;
      sigemptyset(&before);
      sigaddset(&before, SIGUSR2);
      sigprocmask(SIG_SETMASK, &before, nullptr);

      InstallSignalHandlers();

      std::string wrong;
      for (const int signal : kKeptIfIgnored) wrong += Named(signal, WrongAction(signal, found_ignored));
      for (const int signal : kAlwaysHandled) wrong += Named(signal, WrongAction(signal, false));
      for (const int signal : kAlwaysIgnored) wrong += Named(signal, WrongAction(signal, true));
      sigset_t after;
      sigprocmask(SIG_SETMASK, nullptr, &after);
      for (int signal = 1; signal < 32; ++signal)
        if (sigismember(&after, signal) != sigismember(&before, signal)) wrong += Named(signal, "mask changed");
      return wrong;
    });
    EXPECT_EQ(report, "");
  }
}

// A signal that waits, blocked and ignored, when the handlers go in reaches
// no handler once let in: the process goes on.
TEST(Signals, AnIgnoredSignalWaitingAtTheStartIsNeverHandled) {
  const std::string report = InChild([] {
    ::signal(SIGHUP, SIG_IGN);
    sigset_t hangup;
    sigemptyset(&hangup);
    sigaddset(&hangup, SIGHUP);
    sigprocmask(SIG_BLOCK, &hangup, nullptr);
    raise(SIGHUP);

    InstallSignalHandlers();

    sigprocmask(SIG_UNBLOCK, &hangup, nullptr);
    return WrongAction(SIGHUP, true);
  });
  EXPECT_EQ(report, "");
}

// The mask the process was found with, SIGUSR2 blocked, is the mask again
// once the held signals are let in, by either way.
TEST(Signals, HeldAndLetInTheMaskIsAsFound) {
  for (const bool handled : {false, true}) {
    SCOPED_TRACE(handled ? "the handlers installed" : "released without handlers");
    const std::string report = InChild([handled] {
      sigset_t before;
      sigemptyset(&before);
      sigaddset(&before, SIGUSR2);
      sigprocmask(SIG_SETMASK, &before, nullptr);

      HoldEndingSignals();
      sigset_t held;
      sigprocmask(SIG_SETMASK, nullptr, &held);
      if (handled) {
        InstallSignalHandlers();
      } else {
        ReleaseEndingSignals();
      }

      std::string wrong;
      if (sigismember(&held, SIGTERM) != 1 || sigismember(&held, SIGINT) != 1) wrong += "not held; ";
      sigset_t after;
      sigprocmask(SIG_SETMASK, nullptr, &after);
      for (int signal = 1; signal < 32; ++signal)
        if (sigismember(&after, signal) != sigismember(&before, signal)) wrong += Named(signal, "mask changed");
      return wrong;
    });
    EXPECT_EQ(report, "");
  }
}

// SIGTERM and SIGINT sent while they are held wait, and the first of them
// ends the run with status 0 as soon as the handlers are in.
TEST(Signals, AnEndingSignalSentWhileHeldEndsTheRunOnceTheHandlersAreIn) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ends[0]);
    HoldEndingSignals();
    raise(SIGTERM);
    raise(SIGINT);
    (void)!write(ends[1], "held|", 5);
    InstallSignalHandlers();
    (void)!write(ends[1], "not ended", 9);
    _exit(3);
  }
  close(ends[1]);
  std::string report;
  char buffer[64];
  for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(got));
  close(ends[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(report, "held|");
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
}

}  // namespace
}  // namespace plinar
