// Creates the file named by its argument through the run's file class, writes to it, closes it
// and prints what Close answered: "<true|false> <LastError> <still open: 0|1>". The file access
// tests run it under strace, which makes exactly that close fail.
#include <cstdio>

#include "engine/run/FileAccess.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  zezivov::tWinFile64 file;
  file.Path = argv[1];
  if (!file.CreateNew() || file.Write("data", 4) != 4) {
    std::printf("not written %d\n", file.LastError);
    return 1;
  }
  const bool closed = file.Close();
  std::printf("%s %d %d\n", closed ? "true" : "false", file.LastError, file.IsOpen() ? 1 : 0);
  return 0;
}
