#include "app/DesktopProgram.h"

// Hands the arguments unchanged to the desktop program and returns its exit code.
int main(int argc, char** argv) { return zezivov::RunDesktopProgram(argc, argv); }
