#pragma once
// Every profile field in one table, in the order of the settings list: its name and kind for the
// terminal program's "fields" and "set", its limits, its option string columns, its editor
// default and its editor binding. The option string layout, the field texts, the editor defaults
// and the editor page all read this one table.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "settings/EditorBinding.h"
#include "settings/OptionColumns.h"
#include "settings/ProfileSettings.h"

namespace zezivov {

enum class FieldKind { kName, kText, kPath, kFlag, kInt32, kInt64, kUInt32, kReal, kDateTime, kWeekdays };

// A value "reset to default values" or a new empty profile gives a field; none leaves it alone.
using EditorDefault =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string>;

struct ProfileField {
  const char* name = "";
  FieldKind kind = FieldKind::kText;
  ColumnField field;
  std::int64_t low = 0;   // numbers: the accepted range
  std::int64_t high = 0;  // numbers: the largest accepted; texts: the most bytes (0: no limit)
  bool nonEmpty = false;  // texts that must not be empty
  // Where the option string keeps the field (none for the separately stored texts; NextRun has
  // a date and a time column). Each column names the field again, for the encoder.
  std::vector<OptionColumn> columns;
  // Run bookkeeping: a change of these columns is no change of the settings.
  bool bookkeeping = false;
  EditorDefault editorDefault;
  bool defaultOnlyWhenNew = false;  // only a new empty profile takes the default, not the reset
  EditorBinding binding;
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

// Sets every field that has an editor default (those only for a new profile too when asked).
void ApplyEditorDefaultValues(tProfileSettings& settings, bool newEmptyProfile);

// The option string without the columns of run bookkeeping (LastRun, LastModified, the computer
// stamp, the medium state and the scrambled reserved text): two strings whose remainders are
// equal hold the same settings.
std::string OptionsWithoutBookkeeping(std::string options);

// The rules the editor keeps between fields; returns "" or the first rule broken.
std::string CheckEditorInvariants(const tProfileSettings& settings);

}  // namespace zezivov
