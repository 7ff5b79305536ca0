#pragma once
// How the profile editor page shows a field and reads it back: the control (by its object name)
// and the conversion between the control's state and the field. A field without a binding has no
// control, so the editor never touches it.
#include <cstdint>

namespace zezivov {

enum class EditorConversion {
  kNone,               // no control: the field keeps the value the editor loaded
  kListSelection,      // the selected profile list entry (the page sets the name)
  kText,               // an edit, as it is
  kTrimmedText,        // an edit, trimmed both ways
  kCheck,              // a check box
  kCheckNotUnchecked,  // a check box that may be grayed: any state but unchecked is true
  kChoice,             // the radio button that means true; its partner means false
  kNumber,             // an edit holding a whole number; the fallback when it holds none
  kSpinNumber,         // a spin box with the field's limits
  kDateAndTime,        // the date picker named, with its time picker ("...Time" for "...Date")
  kRepeatChoice,       // three radio buttons: while no error 0, indefinitely 1, only n times 2
  kLastRun,            // a label showing "never" or the date and time; read from the page
  kLastResult,         // a label
  kVersionCount,       // the versions box and its number (MultipleVersions, MaxVersions)
  kVersionsFolder,     // the versions folder edit, cleaned
  kVolumeLabel,        // the volume label box and the label kept beside it
  kSpeed,              // a real with either decimal separator, two decimals shown
  kSize,               // a size text ("64G"); the fallback when it does not read
  kTimestamps,         // the timestamp box and its two date pickers
  kFileAge,            // the file-age box, "less than"/"over" and the days
  kScheduleTab,        // which side tab of the schedule page is active ("Basic" means true)
  kSimplified,         // the simplified scheduling box, shown checked only for its two kinds
  kItemsText,          // the base folder items text the item dialog produced
};

struct EditorBinding {
  const char* control = nullptr;  // the control's object name
  EditorConversion conversion = EditorConversion::kNone;
  std::int64_t fallback = 0;      // kNumber and kSize: what text that does not read means

  bool bound() const { return conversion != EditorConversion::kNone; }
};

}  // namespace zezivov
