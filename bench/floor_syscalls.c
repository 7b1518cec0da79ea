/* A stricter floor than sorvane_floor: copies a file to standard output with the system
 * calls alone, in reads of 100 bytes, with no stream buffering and no heap.
 *
 *   sorvane_floor_syscalls FILE */

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int file = open(argv[1], O_RDONLY);
  if (file < 0) return 1;
  char buffer[100];
  ssize_t count;
  while ((count = read(file, buffer, sizeof buffer)) > 0) {
    if (write(1, buffer, (size_t)count) != count) return 1;
  }
  close(file);
  return 0;
}
