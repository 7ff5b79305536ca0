/*
 * Supplies the tips of the day as one list of strings, built once and shared by every caller. The
 * list is a function-local static, so it is created on the first call and lives until the program
 * ends; callers get a const reference to that single vector. Each element is one whole tip that
 * opens with its category in capitals and a colon.
 */
#include "app/TipTexts.h"

namespace zezivov {

// Returns the same vector on every call; it holds 13 tips and is never empty.
const std::vector<std::string>& TipsOfTheDay() {
  // Each tip is written as adjacent string literals, which the compiler joins into one string.
  // Only the commas separate tips, so a missing comma would silently merge two tips into one. The
  // F1 tip matches the Help menu's context-sensitive item, which the main window binds to F1.
  static const std::vector<std::string> tips = {
      "GETTING STARTED: A profile holds two folders and how to keep them alike. Choose the left "
      "and the right folder on the \"Edit Profiles\" page, pick the direction, save the profile "
      "under a name and press \"Run\".",
      "GETTING STARTED: Nothing is copied before you have seen it. An attended run first lists "
      "every file with what will happen to it; press Start when the plan looks right, or Cancel "
      "to leave both folders as they are.",
      "HELP: Press F1 anywhere in the program to open the help at the part that describes the "
      "page or window you are looking at.",
      "UNIQUE FEATURE: Files that were moved or renamed into another folder are recognised. "
      "Instead of copying them again and deleting the old copies, the program moves them on the "
      "other side too, which is much faster for large files.",
      "UNIQUE FEATURE: The review list can be changed before anything happens: right-click a "
      "file to leave it alone, copy it the other way, or exclude its extension from the profile "
      "for good.",
      "USABILITY TIP: Profiles whose names begin with the same word, such as \"Photos 2023\" and "
      "\"Photos 2024\", are listed together under that word, which keeps long lists tidy.",
      "USABILITY TIP: On the \"Profile Overview\" page you can check several profiles and run "
      "them one after the other with a single click, or schedule them all at once.",
      "KEYBOARD SHORTCUTS: F5 opens \"Edit Profiles\", F6 the \"Profile Overview\", F7 the "
      "Scheduler and F8 the Options. Ctrl+F7 starts the scheduler right away.",
      "KEYBOARD SHORTCUTS: In the review list, F7 leaves the selected files alone, F8 and F9 "
      "copy them to the left or to the right, and F6 gives them back the action the program "
      "chose.",
      "EXTREME FLEXIBILITY: File masks such as \"*.odt;*.ods\" choose which files take part, and "
      "exclusion masks such as \"*.tmp;*.bak\" leave files out of every run of a profile.",
      "EXTREME FLEXIBILITY: The scheduler runs profiles at their times while the program waits "
      "in the system tray: once, every day at the same time, every few minutes, or only on the "
      "weekdays you choose.",
      "NEW FEATURE: Each run can write a log file, one for all profiles, one per profile or one "
      "per run. Choose on the \"Options\" page, where you also set the folder for the logs.",
      "NEW FEATURE: The program can send you an email when a task completes, for scheduled or "
      "manually started runs, with the log file attached if you like. Set it up on the "
      "\"Options\" page under \"Email Settings...\".",
  };
  return tips;
}

}  // namespace zezivov
