#pragma once
// Every profile field by its name, in the order of the settings table: how it is shown as text
// and how a text is checked and taken into it (the terminal program's "fields" and "set").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/OptionColumns.h"
#include "settings/ProfileSettings.h"

namespace zezivov {

enum class FieldKind { kName, kText, kPath, kFlag, kInt32, kInt64, kUInt32, kReal, kDateTime, kWeekdays };

struct ProfileField {
  const char* name = "";
  FieldKind kind = FieldKind::kText;
  ColumnField field;
  std::int64_t low = 0;   // numbers: the accepted range
  std::int64_t high = 0;  // numbers: the largest accepted; texts: the most bytes (0: no limit)
  bool nonEmpty = false;  // texts that must not be empty
};

const std::vector<ProfileField>& ProfileFields();
// The field of that name (letter case ignored), or null.
const ProfileField* FindProfileField(std::string_view name);

// The value as "fields" shows it: flags J/N, numbers in decimal, texts as they are, date-times
// "yyyy-MM-dd hh:nn:ss", Weekdays as "MTWTFSS" with "-" for a day not set.
std::string FieldValueText(const ProfileField& field, const tProfileSettings& settings);

// Takes text into the field when it reads and fits; returns "" or what is wrong with it.
std::string SetFieldValue(const ProfileField& field, const std::string& text,
                          tProfileSettings& settings);

// Exact mirror and move mode each need exactly one direction and do not go together: the
// reason a profile cannot run as set, or "". The editor, the terminal's set, preview and the
// run all refuse such a profile with this text.
std::string ModeDirectionProblem(const tProfileSettings& settings);

// The rules the editor keeps between fields; returns "" or the first rule broken.
std::string CheckEditorInvariants(const tProfileSettings& settings);

}  // namespace zezivov
