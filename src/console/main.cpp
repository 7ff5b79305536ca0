/*
 * Forwards the command line to RunCli and exits with its result.
 */
#include "console/CliMain.h"

int main(int argc, char** argv) { return zezivov::RunCli(argc, argv); }
