/* Runs several commands in turn, A B C, B C A, C A B, ..., and prints the wall time of each
 * round of runs and the largest peak resident memory that each command reached.
 *
 *   sorvane_runner RUNS COMMAND_A [ARGUMENT...] -- COMMAND_B [ARGUMENT...] [-- ...]
 *
 * It prints RUNS lines "A_US B_US ...", the wall times in microseconds of one run of each,
 * then one line "A_KIB B_KIB ...", the peaks. Taking the commands in turn exposes all of
 * them to the same drift of the machine, so that the ratio of two within a round stays
 * fair when the machine's speed wanders. Each run's standard output and standard error go
 * to /dev/null. The runner is linked statically and stays small, so that the memory a
 * child has before it execs the command is far below what the command itself uses. */

#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* Runs `command` once, adds its peak to `peak` and returns its wall time in
 * microseconds, or -1 when it could not be run or failed. */
static long RunOnce(char** command, int sink, long* peak) {
  struct timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  const pid_t child = vfork();
  if (child == 0) {
    dup2(sink, 1);
    dup2(sink, 2);
    execv(command[0], command);
    _exit(127);
  }
  int status;
  struct rusage usage;
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1;
  clock_gettime(CLOCK_MONOTONIC, &end);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fprintf(stderr, "%s failed\n", command[0]);
    return -1;
  }
  if (usage.ru_maxrss > *peak) *peak = usage.ru_maxrss;
  return (end.tv_sec - start.tv_sec) * 1000000L + (end.tv_nsec - start.tv_nsec) / 1000;
}

enum { kMostCommands = 8 };

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  const int runs = atoi(argv[1]);
  char** commands[kMostCommands];
  long peaks[kMostCommands] = {0};
  int count = 0;
  commands[count++] = argv + 2;
  for (char** argument = argv + 2; *argument != NULL; ++argument) {
    if (strcmp(*argument, "--") != 0) continue;
    if (count == kMostCommands) return 2;
    *argument = NULL; /* ends the previous command's arguments */
    commands[count++] = argument + 1;
  }
  for (int command = 0; command < count; ++command) {
    if (*commands[command] == NULL) return 2;
  }
  if (runs < 1 || count < 2) return 2;

  const int sink = open("/dev/null", O_WRONLY);
  if (sink < 0) return 1;
  for (int run = 0; run < runs; ++run) {
    /* Each round starts with the next command, so that no command always runs first. */
    long times[kMostCommands];
    for (int turn = 0; turn < count; ++turn) {
      const int command = (run + turn) % count;
      times[command] = RunOnce(commands[command], sink, &peaks[command]);
      if (times[command] < 0) return 1;
    }
    for (int command = 0; command < count; ++command) {
      printf(command + 1 < count ? "%ld " : "%ld\n", times[command]);
    }
  }
  for (int command = 0; command < count; ++command) {
    printf(command + 1 < count ? "%ld " : "%ld\n", peaks[command]);
  }
  return 0;
}
