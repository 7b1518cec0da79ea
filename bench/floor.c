/* The floor that sorvane is measured against: copies a file to standard output through
 * the same stream functions that sorvane uses, in reads of 100 bytes, as sorvane reads
 * its lines.
 *
 *   sorvane_floor FILE */

#include <stdio.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  FILE* const file = fopen(argv[1], "rb");
  if (file == NULL) return 1;
  char buffer[100];
  size_t count;
  while ((count = fread(buffer, 1, sizeof buffer, file)) > 0) {
    if (fwrite(buffer, 1, count, stdout) != count) return 1;
  }
  fclose(file);
  return fflush(stdout) == 0 ? 0 : 1;
}
