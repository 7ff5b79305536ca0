#include "settings/ProfileFields.h"

#include <charconv>
#include <cmath>

#include "base/FormatSettings.h"
#include "base/Text.h"
#include "platform/UserFolders.h"
#include "settings/StoredFlags.h"

namespace zezivov {

namespace {

using S = tProfileSettings;
using R = tReservedOptions;

constexpr const char* kDateTimePattern = "yyyy-MM-dd hh:nn:ss";
constexpr const char* kWeekdayLetters = "MTWTFSS";
constexpr double kMaxSpeedLimit = 99999.99;  // what the 8-character column holds

template <class T>
FieldPtr<T> F(T S::*p) { return {p, nullptr}; }
template <class T>
FieldPtr<T> Res(T R::*p) { return {nullptr, p}; }

ProfileField Name(const char* name) { return {name, FieldKind::kName, F(&S::ProfileName)}; }
ProfileField Text(const char* name, FieldPtr<std::string> p, std::int64_t maxBytes,
                  bool nonEmpty = false) {
  return {name, FieldKind::kText, p, 0, maxBytes, nonEmpty};
}
// A base folder is never empty, wherever it is set from ("new", "set").
ProfileField Path(const char* name, FieldPtr<std::string> p) {
  return {name, FieldKind::kPath, p, 0, 255, true};
}
ProfileField Flag(const char* name, FieldPtr<bool> p) { return {name, FieldKind::kFlag, p}; }
ProfileField Int(const char* name, FieldPtr<std::int32_t> p, std::int64_t low, std::int64_t high) {
  return {name, FieldKind::kInt32, p, low, high};
}
ProfileField Big(const char* name, FieldPtr<std::int64_t> p) {
  return {name, FieldKind::kInt64, p, 0, 9999999999999LL};  // 13 digits
}
ProfileField Unsigned(const char* name, FieldPtr<std::uint32_t> p) {
  return {name, FieldKind::kUInt32, p, 0, UINT32_MAX};
}
ProfileField Date(const char* name, FieldPtr<double> p) { return {name, FieldKind::kDateTime, p}; }

std::vector<ProfileField> BuildFields() {
  return {
      Name("ProfileName"),
      Path("LeftPath", F(&S::LeftPath)),
      Path("RightPath", F(&S::RightPath)),
      Text("FileMasks", F(&S::FileMasks), 0),
      Text("ExcludeMasks", F(&S::ExcludeMasks), 0),
      Flag("Ignore2Secs", F(&S::Ignore2Secs)),
      Flag("Ignore1Hour", F(&S::Ignore1Hour)),
      Flag("Scheduled", F(&S::Scheduled)),
      Flag("Repeat", F(&S::Repeat)),
      Flag("AutoUpdate", F(&S::AutoUpdate)),
      Date("NextRun", F(&S::NextRun)),
      Date("LastRun", F(&S::LastRun)),
      Date("LastModified", F(&S::LastModified)),
      Text("LastResult", F(&S::LastResult), 0),
      Int("RepeatDays", F(&S::RepeatDays), 0, 9999),
      Int("RepeatHours", F(&S::RepeatHours), 0, 9999),
      Int("RepeatMinutes", F(&S::RepeatMinutes), 0, 9999),
      Int("RepeatMode", F(&S::RepeatMode), 0, 2),
      Int("RepeatTimes", F(&S::RepeatTimes), 0, INT32_MAX),
      Flag("DatabaseSafe", F(&S::DatabaseSafe)),
      Flag("WaitForFileAccess", F(&S::WaitForFileAccess)),
      Int("WaitMinutes", F(&S::WaitMinutes), 0, 9999),
      Flag("IncludeSubfolders", F(&S::IncludeSubfolders)),
      Flag("UnattendedAlways", F(&S::UnattendedAlways)),
      Flag("LeftToRight", F(&S::LeftToRight)),
      Flag("RightToLeft", F(&S::RightToLeft)),
      Flag("SelectBaseFolderItems", F(&S::SelectBaseFolderItems)),
      Flag("DetectMoved", F(&S::DetectMoved)),
      Flag("CreateEmptyFolders", F(&S::CreateEmptyFolders)),
      Flag("ExactMirror", F(&S::ExactMirror)),
      Flag("UAOverwriteReadOnly", F(&S::UAOverwriteReadOnly)),
      Flag("UAOverwriteLarger", F(&S::UAOverwriteLarger)),
      Flag("UAOverwriteNewer", F(&S::UAOverwriteNewer)),
      Flag("UADeleteFiles", F(&S::UADeleteFiles)),
      Flag("RecycleOverwritten", F(&S::RecycleOverwritten)),
      Flag("RecycleDeleted", F(&S::RecycleDeleted)),
      Flag("ProcessHiddenFiles", F(&S::ProcessHiddenFiles)),
      Flag("SearchHiddenFolders", F(&S::SearchHiddenFolders)),
      Flag("RemoveEmptiedFolders", F(&S::RemoveEmptiedFolders)),
      Flag("MultipleVersions", F(&S::MultipleVersions)),
      Int("MaxVersions", F(&S::MaxVersions), 0, 9999),
      Flag("UseVersionsFolder", F(&S::UseVersionsFolder)),
      Flag("OlderSubfolder", F(&S::OlderSubfolder)),
      Flag("OlderTree", F(&S::OlderTree)),
      Text("VersionsFolder", F(&S::VersionsFolder), 100, true),
      Flag("WarnReadOnly", F(&S::WarnReadOnly)),
      Flag("WarnLarger", F(&S::WarnLarger)),
      Flag("WarnNewer", F(&S::WarnNewer)),
      Flag("WarnDeletions", F(&S::WarnDeletions)),
      Flag("WarnMoving", F(&S::WarnMoving)),
      Flag("RetryListBuild", F(&S::RetryListBuild)),
      Int("RetrySeconds", F(&S::RetrySeconds), 0, 99999),
      Flag("SpeedLimit", F(&S::SpeedLimit)),
      {"SpeedLimitMBps", FieldKind::kReal, F(&S::SpeedLimitMBps)},
      Flag("FilterSizes", F(&S::FilterSizes)),
      Big("MinSize", F(&S::MinSize)),
      Big("MaxSize", F(&S::MaxSize)),
      Flag("FilterTimestamps", F(&S::FilterTimestamps)),
      Date("MinDate", F(&S::MinDate)),
      Date("MaxDate", F(&S::MaxDate)),
      Int("MaxAgeDays", F(&S::MaxAgeDays), 0, 99999999),
      Int("MinAgeDays", F(&S::MinAgeDays), 0, 99999999),
      Text("VolumeLabel", F(&S::VolumeLabel), 50),
      Flag("CacheRightList", F(&S::CacheRightList)),
      Flag("SimplifiedPage", F(&S::SimplifiedPage)),
      Flag("UseSimplified", F(&S::UseSimplified)),
      Flag("MoveFiles", F(&S::MoveFiles)),
      Flag("RunOnShutdown", F(&S::RunOnShutdown)),
      Flag("FavoritesProfile", F(&S::FavoritesProfile)),
      Int("MediumPathMode", F(&S::MediumPathMode), 0, 3),
      Flag("FilterAttributes", F(&S::FilterAttributes)),
      Flag("AttrNormal", F(&S::AttrNormal)),
      Flag("AttrHidden", F(&S::AttrHidden)),
      Flag("AttrArchive", F(&S::AttrArchive)),
      Flag("AttrSystem", F(&S::AttrSystem)),
      Flag("AttrReadOnly", F(&S::AttrReadOnly)),
      Flag("CopyNewFiles", F(&S::CopyNewFiles)),
      Flag("BothChangedCheck", F(&S::BothChangedCheck)),
      Int("BothChangedRule", F(&S::BothChangedRule), 0, 5),
      Int("DeletionRule", F(&S::DeletionRule), 0, 3),
      Int("MovedFilesMode", F(&S::MovedFilesMode), 0, 3),
      {"Weekdays", FieldKind::kWeekdays, F(&S::Weekdays)},
      Flag("UseZipPackages", F(&S::UseZipPackages)),
      Int("FilesPerPackage", F(&S::FilesPerPackage), 10, 10000),
      Big("MaxPackageFileSize", F(&S::MaxPackageFileSize)),
      Text("BaseFolderItems", F(&S::BaseFolderItems), 0),
      Text("ComputerName", F(&S::ComputerName), 16),
      Unsigned("SystemVolumeSerial", F(&S::SystemVolumeSerial)),
      Flag("MoveSourceTracking", F(&S::MoveSourceTracking)),
      Int("MediumState", F(&S::MediumState), 0, 3),
      Unsigned("MediumSerial", F(&S::MediumSerial)),
      Flag("MediumIsRight", F(&S::MediumIsRight)),
      Flag("MediumIsLeft", F(&S::MediumIsLeft)),
      Int("ReservedNumber1340", Res(&R::Number1340), 0, 99),
      Flag("ReservedFlag1359", Res(&R::Flag1359)),
      Flag("ReservedFlag1362", Res(&R::Flag1362)),
      Int("ReservedDigit1370", Res(&R::Digit1370), 0, 9),
      Flag("ReservedFlag1372", Res(&R::Flag1372)),
      Flag("ReservedFlag1375", Res(&R::Flag1375)),
      Flag("ReservedFlag1377", Res(&R::Flag1377)),
      Text("ReservedText1378", Res(&R::Text1378), 255),
      Flag("ReservedFlag1633", Res(&R::Flag1633)),
      Text("ReservedSecret1634", Res(&R::Secret1634), 15),
      Flag("ReservedFlag1654", Res(&R::Flag1654)),
      Int("ReservedNumber1655", Res(&R::Number1655), 1, 99999999),
      Flag("ReservedFlag1665", Res(&R::Flag1665)),
      Flag("ReservedFlag1666", Res(&R::Flag1666)),
      Flag("ReservedFlag1667", Res(&R::Flag1667)),
      Flag("ReservedFlag1701", Res(&R::Flag1701)),
      Flag("ReservedFlag1735", Res(&R::Flag1735)),
  };
}

std::string WeekdaysText(std::uint8_t days) {
  std::string text(kWeekdayLetters);
  for (int day = 0; day < 7; ++day) {
    if (((days >> day) & 1) == 0) text[static_cast<size_t>(day)] = '-';
  }
  return text;
}

bool ParseWeekdays(std::string_view text, std::uint8_t& days) {
  if (text.size() != 7) return false;
  days = 0;
  for (size_t day = 0; day < 7; ++day) {
    if (text[day] == '-') continue;
    if (FoldCase(text.substr(day, 1))[0] != kWeekdayLetters[day]) return false;
    days = static_cast<std::uint8_t>(days | (1u << day));
  }
  return true;
}

bool ParseFlag(std::string_view text, bool& value) {
  const std::string folded = FoldCase(text);
  if (folded == "J" || folded == "Y" || folded == "1" || folded == "TRUE") {
    value = true;
  } else if (folded == "N" || folded == "0" || folded == "FALSE") {
    value = false;
  } else {
    return false;
  }
  return true;
}

bool ParseReal(std::string text, double& value) {
  const size_t comma = text.find(',');
  if (comma != std::string::npos) text[comma] = '.';
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size() &&
         std::isfinite(value);
}

std::string RealText(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string RangeText(const ProfileField& f) {
  return std::to_string(f.low) + " to " + std::to_string(f.high);
}

std::string Problem(const ProfileField& f, const std::string& what) {
  return std::string(f.name) + ": " + what;
}

std::string SetText(const ProfileField& f, std::string text, tProfileSettings& s) {
  if (HasControlCharacter(text)) return Problem(f, "control characters are not allowed");
  if (f.kind == FieldKind::kPath) {
    text = TrimBlanks(text);
    const bool itemsSide = text == "*" && std::string(f.name) == "LeftPath";
    if (!text.empty() && !itemsSide) text = platform::AbsoluteFromWorkingFolder(text);
  }
  if (f.nonEmpty && TrimBlanks(text).empty()) return Problem(f, "must not be empty");
  if (f.high > 0 && text.size() > static_cast<size_t>(f.high)) {
    return Problem(f, "longer than " + std::to_string(f.high) + " bytes");
  }
  std::get<FieldPtr<std::string>>(f.field).Of(s) = text;
  return "";
}

std::string SetNumber(const ProfileField& f, const std::string& text, tProfileSettings& s) {
  long long value = 0;
  if (!ParseInt64(text, value)) return Problem(f, "\"" + text + "\" is not a whole number");
  if (value < f.low || value > f.high) return Problem(f, "must be " + RangeText(f));
  if (f.kind == FieldKind::kInt32) {
    std::get<FieldPtr<std::int32_t>>(f.field).Of(s) = static_cast<std::int32_t>(value);
  } else if (f.kind == FieldKind::kInt64) {
    std::get<FieldPtr<std::int64_t>>(f.field).Of(s) = value;
  } else {
    std::get<FieldPtr<std::uint32_t>>(f.field).Of(s) = static_cast<std::uint32_t>(value);
  }
  return "";
}

}  // namespace

const std::vector<ProfileField>& ProfileFields() {
  static const std::vector<ProfileField> fields = BuildFields();
  return fields;
}

const ProfileField* FindProfileField(std::string_view name) {
  for (const ProfileField& field : ProfileFields()) {
    if (SameTextFolded(field.name, name)) return &field;
  }
  return nullptr;
}

std::string FieldValueText(const ProfileField& f, const tProfileSettings& s) {
  switch (f.kind) {
    case FieldKind::kName:
    case FieldKind::kText:
    case FieldKind::kPath: return std::get<FieldPtr<std::string>>(f.field).Of(s);
    case FieldKind::kFlag: return StoredFlagText(std::get<FieldPtr<bool>>(f.field).Of(s));
    case FieldKind::kInt32: return std::to_string(std::get<FieldPtr<std::int32_t>>(f.field).Of(s));
    case FieldKind::kInt64: return std::to_string(std::get<FieldPtr<std::int64_t>>(f.field).Of(s));
    case FieldKind::kUInt32:
      return std::to_string(std::get<FieldPtr<std::uint32_t>>(f.field).Of(s));
    case FieldKind::kReal: return RealText(std::get<FieldPtr<double>>(f.field).Of(s));
    case FieldKind::kDateTime:
      return FormatDateTime(kDateTimePattern, std::get<FieldPtr<double>>(f.field).Of(s));
    case FieldKind::kWeekdays: return WeekdaysText(std::get<FieldPtr<std::uint8_t>>(f.field).Of(s));
  }
  return "";
}

std::string SetFieldValue(const ProfileField& f, const std::string& text, tProfileSettings& s) {
  switch (f.kind) {
    case FieldKind::kName: return Problem(f, "is changed with the rename command");
    case FieldKind::kText:
    case FieldKind::kPath: return SetText(f, text, s);
    case FieldKind::kFlag: {
      bool value = false;
      if (!ParseFlag(text, value)) return Problem(f, "\"" + text + "\" is not J/N, Y, 1/0 or true/false");
      std::get<FieldPtr<bool>>(f.field).Of(s) = value;
      return "";
    }
    case FieldKind::kInt32:
    case FieldKind::kInt64:
    case FieldKind::kUInt32: return SetNumber(f, text, s);
    case FieldKind::kReal: {
      double value = 0;
      if (!ParseReal(text, value)) return Problem(f, "\"" + text + "\" is not a number");
      if (value < 0 || value > kMaxSpeedLimit) return Problem(f, "must be 0 to 99999.99");
      std::get<FieldPtr<double>>(f.field).Of(s) = value;
      return "";
    }
    case FieldKind::kDateTime: {
      TDateTime value = 0;
      if (!ParseDateTime(text, kDateTimePattern, value)) {
        return Problem(f, "\"" + text + "\" is not a date-time YYYY-MM-DD hh:mm:ss");
      }
      std::get<FieldPtr<double>>(f.field).Of(s) = value;
      return "";
    }
    case FieldKind::kWeekdays: {
      std::uint8_t days = 0;
      if (!ParseWeekdays(text, days)) {
        return Problem(f, "\"" + text + "\" is not seven day letters MTWTFSS with - for a day not set");
      }
      // The stored empty set reads, and schedules, as every day: no day cannot be kept.
      if (days == 0) return Problem(f, "set at least one day (MTWTFSS for every day)");
      std::get<FieldPtr<std::uint8_t>>(f.field).Of(s) = days;
      return "";
    }
  }
  return "";
}

std::string ModeDirectionProblem(const tProfileSettings& s) {
  if (s.ExactMirror && s.MoveFiles) return "ExactMirror and MoveFiles cannot both be J";
  const bool oneDirection = s.LeftToRight != s.RightToLeft;
  if (s.ExactMirror && !oneDirection) return "ExactMirror needs exactly one direction";
  if (s.MoveFiles && !oneDirection) return "MoveFiles needs exactly one direction";
  return "";
}

std::string CheckEditorInvariants(const tProfileSettings& s) {
  if (!s.LeftToRight && !s.RightToLeft) {
    return "LeftToRight and RightToLeft: at least one direction must be J";
  }
  if (std::string problem = ModeDirectionProblem(s); !problem.empty()) return problem;
  if (s.MultipleVersions && s.MaxVersions < 1) return "MultipleVersions needs MaxVersions of 1 or more";
  if ((s.MaxAgeDays != kAgeFilterOff || s.MinAgeDays != 0) && !s.FilterTimestamps) {
    return "FilterTimestamps must be J while a file-age filter (MaxAgeDays, MinAgeDays) is on";
  }
  return "";
}

}  // namespace zezivov
