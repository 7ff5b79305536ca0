#pragma once
// zezivov-cli: the terminal program on the engine.
namespace zezivov {

// Runs the terminal program; returns its exit code (0 success, 1 a run with failures or
// cancelled, 2 wrong usage or a run that could not start).
int RunCli(int argc, char** argv);

}  // namespace zezivov
