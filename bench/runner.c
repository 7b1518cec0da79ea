/* Runs a command many times and prints the median wall time of a run in microseconds and
 * the largest peak resident memory of a run in KiB.
 *
 *   sorvane_runner RUNS COMMAND [ARGUMENT...]
 *
 * Each run's standard output and standard error go to /dev/null. The runner is linked
 * statically and stays small, so that the memory a child has before it execs the command
 * is far below what the command itself uses. */

#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static int CompareTimes(const void* a, const void* b) {
  const long x = *(const long*)a;
  const long y = *(const long*)b;
  return (x > y) - (x < y);
}

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const int runs = atoi(argv[1]);
  if (runs < 1) return 2;
  long* const times = malloc(sizeof *times * (size_t)runs);
  const int sink = open("/dev/null", O_WRONLY);
  if (times == NULL || sink < 0) return 1;
  long peak = 0;
  for (int run = 0; run < runs; ++run) {
    struct timespec start, end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = vfork();
    if (child == 0) {
      dup2(sink, 1);
      dup2(sink, 2);
      execv(argv[2], argv + 2);
      _exit(127);
    }
    int status;
    struct rusage usage;
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return 1;
    clock_gettime(CLOCK_MONOTONIC, &end);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      fprintf(stderr, "%s failed\n", argv[2]);
      return 1;
    }
    times[run] = (end.tv_sec - start.tv_sec) * 1000000L + (end.tv_nsec - start.tv_nsec) / 1000;
    if (usage.ru_maxrss > peak) peak = usage.ru_maxrss;
  }
  qsort(times, (size_t)runs, sizeof *times, CompareTimes);
  printf("%ld %ld\n", times[runs / 2], peak);
  free(times);
  return 0;
}
