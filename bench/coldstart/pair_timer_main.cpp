// bench-pair-timer RUNS -- COMMAND... -- BASELINE...: runs COMMAND and BASELINE in turn RUNS times (after one
// warm-up run of each, not counted), each spawned straight from here with its output dropped and timed on the
// monotonic clock from spawn to exit, so no shell's own start-up is added to either side. Prints the median of
// each in milliseconds and the median of the paired ratios: "command 64.1 ms  baseline 25.3 ms  ratio 2.53".
// Exits 1 when a run fails.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Command = std::vector<char*>;

// Milliseconds from spawn to exit, or a negative value when the command could not run or failed.
double timeRun(const Command& command) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, command[0], &actions, nullptr, command.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The arguments after RUNS: "--", the command, "--", the baseline; each ends with the null argv needs.
bool splitCommands(int argc, char** argv, Command& command, Command& baseline) {
  Command* filling = nullptr;
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "--" && filling != &baseline) {
      filling = filling ? &baseline : &command;
      continue;
    }
    if (!filling) return false;
    filling->push_back(argv[i]);
  }
  if (command.empty() || baseline.empty()) return false;
  command.push_back(nullptr);
  baseline.push_back(nullptr);
  return true;
}

int failed(const Command& command) {
  std::fprintf(stderr, "bench-pair-timer: failed: %s\n", command[0]);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Command command;
  Command baseline;
  const int runs = argc > 1 ? std::atoi(argv[1]) : 0;
  if (runs < 1 || !splitCommands(argc, argv, command, baseline)) {
    std::fputs("usage: bench-pair-timer RUNS -- COMMAND... -- BASELINE...\n", stderr);
    return 2;
  }
  if (timeRun(command) < 0) return failed(command);
  if (timeRun(baseline) < 0) return failed(baseline);
  std::vector<double> commandMs;
  std::vector<double> baselineMs;
  std::vector<double> ratios;
  for (int i = 0; i < runs; ++i) {
    const double a = timeRun(command);
    if (a < 0) return failed(command);
    const double b = timeRun(baseline);
    if (b < 0) return failed(baseline);
    commandMs.push_back(a);
    baselineMs.push_back(b);
    ratios.push_back(a / b);
  }
  std::printf("command %.1f ms  baseline %.1f ms  ratio %.2f\n", median(commandMs), median(baselineMs), median(ratios));
  return 0;
}
