// ProfileSummary of tSyncProfileBase: a few plain lines describing a profile.
#include <string>

#include "base/FormatSettings.h"
#include "settings/SettingsStore.h"
#include "settings/SyncProfileBase.h"

namespace zezivov {

namespace {

constexpr const char* kCrLf = "\r\n";

std::string DirectionLine(const tSyncProfileBase& p) {
  if (!p.LeftToRight) return "L <- R";
  return p.RightToLeft ? "L <> R" : "L -> R";
}

// The schedule line only where it is true: "every N minutes" only with zero days and hours,
// "daily" only for an interval of exactly one day, nothing for a run that does not repeat.
std::string ScheduleLine(const tSyncProfileBase& p) {
  if (p.RunOnShutdown) return "Run Profile Upon Windows Shutdown";
  if (!p.Repeat) return "";
  if (p.RepeatDays == 0 && p.RepeatHours == 0 && p.RepeatMinutes > 0) {
    return p.RepeatMinutes == 1 ? "Run Every Minute"
                                : "Run Every " + std::to_string(p.RepeatMinutes) + " Minutes";
  }
  if (p.RepeatDays == 1 && p.RepeatHours == 0 && p.RepeatMinutes == 0) {
    const FormatSettings& f = CurrentFormats();
    return "Run Daily At " + FormatDateTime(f.longTimeFormat, p.NextRun) +
           " (next: " + FormatDateTime(f.shortDateFormat, p.NextRun) + ")";
  }
  return "";
}

// An item as the summary shows it: "My Documents" for the user's documents folder.
std::string ItemShown(const tBaseFolderItem& item) {
  const std::string& documents = MyDocumentsFolder();
  if (!documents.empty() && item.Text == documents) return "My Documents";
  return item.Text;
}

std::string LeftSideLines(tSyncProfileBase& p) {
  if (p.LeftPath != "*") return std::string("LEFT SIDE: ") + p.LeftPath + kCrLf;
  p.ParseBaseFolderItems(false);
  if (p.LeftItems.size() == 1) return "LEFT SIDE: " + ItemShown(p.LeftItems[0]) + kCrLf;
  if (p.LeftItems.empty()) return "";
  std::string lines = std::string("LEFT FOLDERS:") + kCrLf;
  for (const tBaseFolderItem& item : p.LeftItems) lines += ItemShown(item) + kCrLf;
  return lines + kCrLf;
}

}  // namespace

std::string tSyncProfileBase::ProfileSummary(bool withSchedule, bool withLastRun) {
  std::string text = "Name: " + ProfileName + kCrLf;
  text += DirectionLine(*this) + kCrLf;
  if (withSchedule && Scheduled) {
    const std::string schedule = ScheduleLine(*this);
    if (!schedule.empty()) text += schedule + kCrLf + kCrLf;
  }
  if (withLastRun && LastRun != 0) {
    const FormatSettings& f = CurrentFormats();
    text += "Last Run: " + FormatDateTime(f.shortDateFormat, LastRun) + ", " +
            FormatDateTime(f.longTimeFormat, LastRun) + kCrLf + "Result: " + LastResult + kCrLf +
            kCrLf;
  }
  text += LeftSideLines(*this);
  if (FavoritesProfile) text += std::string("Internet Favorites") + kCrLf;
  text += "RIGHT SIDE: " + RightPath + kCrLf;
  return text;
}

}  // namespace zezivov
