// The desktop program's command line as one table of cases.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zezivov {
namespace {

// The defaults let short rows leave out trailing fields. Rows fill them by position: uninstall,
// autostart, startupRun, runName, exitAfterRun, unattended, minimized, ini.
struct Case {
  const char* title;
  std::vector<std::string> args;
  bool uninstall = false;
  bool autostart = false;
  bool startupRun = false;
  std::string runName;
  bool exitAfterRun = false;
  bool unattended = false;
  bool minimized = false;
  std::string ini;
};

// 300 characters is the longest accepted value for a path or name; k301 is one past it.
const std::string k300(300, 'a');
const std::string k301(301, 'b');

// Only "/uninstall" must match exactly, in lower case, and as the first argument. The other
// switches ignore case and must match the whole word. A run switch also sets autostart. An empty
// run name keeps autostart but clears the start-up run. A later switch overrides an earlier one.
std::vector<Case> Cases() {
  return {
      {"nothing", {}},
      {"uninstall exact first", {"/uninstall"}, true},
      {"uninstall with more after it", {"/uninstall", "/AUTOSTART"}, true},
      {"uninstall with a capital is ignored", {"/Uninstall"}},
      {"uninstall upper case is ignored", {"/UNINSTALL"}},
      {"uninstall not first is ignored", {"/U", "/uninstall"}, false, false, false, "", false, true},
      {"autostart", {"/AUTOSTART"}, false, true},
      {"autostart lower case", {"/autostart"}, false, true},
      {"autostart longer is unknown", {"/AUTOSTARTX"}},
      {"ini", {"/INI=/tmp/a.ini"}, false, false, false, "", false, false, false, "/tmp/a.ini"},
      {"ini lower case", {"/ini=/tmp/b.ini"}, false, false, false, "", false, false, false,
       "/tmp/b.ini"},
      {"ini later wins", {"/INI=/x.ini", "/INI=/y.ini"}, false, false, false, "", false, false,
       false, "/y.ini"},
      {"ini 300 characters", {"/INI=" + k300}, false, false, false, "", false, false, false, k300},
      {"run", {"/RUN=Backup"}, false, true, true, "Backup"},
      {"run lower case", {"/run=Backup"}, false, true, true, "Backup"},
      {"run keeps blanks and case", {"/RUN= My Docs "}, false, true, true, " My Docs "},
      {"run 300 characters", {"/RUN=" + k300}, false, true, true, k300},
      {"runx", {"/RUNX=Backup"}, false, true, true, "Backup", true},
      {"runx mixed case", {"/RunX=Backup"}, false, true, true, "Backup", true},
      {"runx 300 characters", {"/RUNX=" + k300}, false, true, true, k300, true},
      {"later run overrides runx", {"/RUNX=a", "/RUN=b"}, false, true, true, "b", false},
      {"later runx overrides run", {"/RUN=a", "/RUNX=b"}, false, true, true, "b", true},
      {"runx with U", {"/RUNX=P", "/U"}, false, true, true, "P", true, true},
      {"runx with M", {"/RUNX=P", "/M"}, false, true, true, "P", true, true, true},
      {"m lower case", {"/m"}, false, false, false, "", false, true, true},
      {"u lower case", {"/u"}, false, false, false, "", false, true},
      {"longer than M is unknown", {"/MIN"}},
      {"longer than U is unknown", {"/UX"}},
      {"unknown arguments ignored", {"-platform", "offscreen", "Backup", "/X"}},
      {"equals sign in a name", {"/RUN=a=b"}, false, true, true, "a=b"},
      {"empty run name starts like autostart", {"/RUN="}, false, true, false, ""},
      {"empty runx name starts like autostart", {"/RUNX="}, false, true, false, "", true},
      {"later empty run name cancels the run", {"/RUN=a", "/RUN="}, false, true, false, ""},
  };
}

// Every table row must also leave CommandLineRefusal empty, so no case here reaches a length
// limit.
TEST(CommandLineTest, TableOfCases) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.title);
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.Uninstall, c.uninstall);
    EXPECT_EQ(line.AutostartRequested, c.autostart);
    EXPECT_EQ(line.StartupRun, c.startupRun);
    EXPECT_EQ(line.RunProfileName, c.runName);
    EXPECT_EQ(line.ExitAfterRun, c.exitAfterRun);
    EXPECT_EQ(line.RunUnattended, c.unattended);
    EXPECT_EQ(line.RunMinimized, c.minimized);
    EXPECT_EQ(line.IniPathOverride, c.ini);
    EXPECT_EQ(CommandLineRefusal(line), "");
  }
}

// Arguments after "/uninstall" are not applied, so /RUN sets no autostart and /INI sets no path.
TEST(CommandLineTest, UninstallStopsParsing) {
  const CommandLine line = ParseCommandLine({"/uninstall", "/RUN=x", "/INI=/a.ini"});
  EXPECT_TRUE(line.Uninstall);
  EXPECT_FALSE(line.AutostartRequested);
  EXPECT_EQ(line.IniPathOverride, "");
}

// The whole 301-character path is kept, and the flag makes CommandLineRefusal return the refusal
// text.
TEST(CommandLineTest, OverlongIniPathIsRefusedNotCut) {
  const CommandLine line = ParseCommandLine({"/INI=" + k301});
  EXPECT_TRUE(line.IniPathTooLong);
  EXPECT_EQ(line.IniPathOverride, k301);
  EXPECT_EQ(CommandLineRefusal(line),
            "The INI file path given with /INI= is longer than 300 characters.");
}

// The flag follows the last /INI= only, so a short path given later clears the refusal.
TEST(CommandLineTest, LaterIniPathClearsTheRefusal) {
  const CommandLine line = ParseCommandLine({"/INI=" + k301, "/INI=/short.ini"});
  EXPECT_FALSE(line.IniPathTooLong);
  EXPECT_EQ(CommandLineRefusal(line), "");
}

TEST(CommandLineTest, OverlongRunNameIsRefusedNotCut) {
  // Both run prefixes set the same flag and lead to the same refusal text.
  for (const std::string prefix : {"/RUN=", "/RUNX="}) {
    SCOPED_TRACE(prefix);
    const CommandLine line = ParseCommandLine({prefix + k301});
    EXPECT_TRUE(line.RunProfileNameTooLong);
    EXPECT_EQ(CommandLineRefusal(line),
              "The profile name given with /RUN= or /RUNX= is longer than 300 characters.");
  }
}

// An unattended start needs both a start-up run and /U or /M, in either order. /AUTOSTART is not a
// start-up run.
TEST(CommandLineTest, UnattendedStartNeedsAStartupRun) {
  EXPECT_TRUE(IsUnattendedStart(ParseCommandLine({"/RUN=a", "/U"})));
  EXPECT_TRUE(IsUnattendedStart(ParseCommandLine({"/M", "/RUNX=a"})));
  EXPECT_FALSE(IsUnattendedStart(ParseCommandLine({"/RUN=a"})));
  EXPECT_FALSE(IsUnattendedStart(ParseCommandLine({"/U"})));
  EXPECT_FALSE(IsUnattendedStart(ParseCommandLine({"/AUTOSTART", "/M"})));
}

}  // namespace
}  // namespace zezivov
