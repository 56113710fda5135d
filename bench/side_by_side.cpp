// Wall times of whole processes, measured side by side: each round starts
// every command once, in a new random order, so that a change in the
// machine's load, and the cache one command leaves to the next, meet all of
// them alike. Each command
// is started directly, its standard input from a file and its output to
// /dev/null; no shell stands between, so nothing has to be subtracted.
//
//   plinar_bench_side_by_side ROUNDS LABEL INPUT COMMAND [ARG...] [--- LABEL INPUT COMMAND [ARG...]]...
//
// Prints the lowest, median and highest wall time of each command and, for
// two or more, the ratio of the first median to each other. A command that does
// not exit with status 0 stops the measurement.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

struct Command {
  std::string label;
  std::string input;
  std::vector<char*> argv;  // ends with a null pointer
  std::vector<double> times;
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "side_by_side: %s\n", what.c_str());
  std::exit(1);
}

// One run: spawn, wait, the wall time in milliseconds.
double RunOnce(const Command& command) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, command.input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, command.argv[0], &actions, nullptr, command.argv.data(), environ) != 0) {
    Fail("cannot start " + std::string(command.argv[0]));
  }
  int status;
  if (waitpid(pid, &status, 0) != pid) Fail("lost " + command.label);
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(command.label + " did not exit with status 0");
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    Fail("usage: plinar_bench_side_by_side ROUNDS LABEL INPUT COMMAND [ARG...] [--- LABEL INPUT COMMAND...]...");
  }
  const int rounds = std::atoi(argv[1]);
  std::vector<Command> commands;
  for (int i = 2; i < argc;) {
    if (argc - i < 3) Fail("each command needs a label, an input file and a program");
    Command command{argv[i], argv[i + 1], {}, {}};
    for (i += 2; i < argc && std::string_view(argv[i]) != "---"; ++i) command.argv.push_back(argv[i]);
    command.argv.push_back(nullptr);
    commands.push_back(std::move(command));
    if (i < argc) ++i;
  }

  // A few rounds first, unmeasured, so that every file is in the cache.
  constexpr int kWarmUp = 10;
  std::vector<std::size_t> order(commands.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::mt19937 random(std::random_device{}());
  for (int round = 0; round < kWarmUp + rounds; ++round) {
    std::shuffle(order.begin(), order.end(), random);
    for (std::size_t k : order) {
      const double ms = RunOnce(commands[k]);
      if (round >= kWarmUp) commands[k].times.push_back(ms);
    }
  }

  for (const Command& command : commands) {
    const auto [lowest, highest] = std::minmax_element(command.times.begin(), command.times.end());
    std::printf("%-28s lowest %.3f ms, median %.3f ms, highest %.3f ms (%d runs)\n", command.label.c_str(), *lowest,
                Median(command.times), *highest, rounds);
  }
  for (std::size_t k = 1; k < commands.size(); ++k) {
    std::printf("ratio of the medians, %s / %s: %.2f\n", commands[0].label.c_str(), commands[k].label.c_str(),
                Median(commands[0].times) / Median(commands[k].times));
  }
  return 0;
}
