#pragma once
// A scheduled profile for the scheduler's tests: left to right with one file to copy (its own
// folders below folder), repeating hourly from nextRun. Tests change what they need, then add it.
#include <filesystem>
#include <string>

#include "settings/SettingsProfile.h"
#include "support/TestEnvironment.h"

namespace zezivov::test {

inline tSettingsProfile HourlyScheduledProfile(const std::string& folder, const std::string& name,
                                               TDateTime nextRun) {
  tSettingsProfile profile(name);
  profile.LeftPath = folder + "/" + name + "-left";
  profile.RightPath = folder + "/" + name + "-right";
  WriteFile(profile.LeftPath + "/a.txt", name);
  std::filesystem::create_directories(profile.RightPath);
  profile.LeftToRight = true;
  profile.Scheduled = true;
  profile.NextRun = nextRun;
  profile.Repeat = true;
  profile.RepeatMode = 1;
  profile.RepeatHours = 1;
  return profile;
}

}  // namespace zezivov::test
