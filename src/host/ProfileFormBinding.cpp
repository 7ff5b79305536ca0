// ShowInForm and ReadFromForm: every row of the profile field table that has a binding, shown on
// its control and read back with its conversion. Fields without a binding are never touched.
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <charconv>
#include <cmath>

#include "base/FormatSettings.h"
#include "base/Text.h"
#include "engine/NextRun.h"
#include "engine/scan/Filters.h"
#include "host/ByteTexts.h"
#include "host/ProfileForm.h"
#include "settings/ProfileClock.h"
#include "settings/ProfileFields.h"

namespace zezivov {

namespace {

using C = EditorConversion;

// LastRun is shown only when it lies after 9 May 2003; earlier values mean "never".
constexpr TDateTime kFirstShownLastRun = 37750;
// Added to the maximum date when it is read, so that the upper bound covers the day almost to
// midnight; for example, day 45000 is stored as 45000.99999.
constexpr TDateTime kEndOfDayFraction = 0.99999;
// The file-age days shown when no file-age filter is on.
constexpr int kDefaultAgeDays = 14;
// "less than" shows only MaxAgeDays in this range.
constexpr int kMostShownMaxAge = 32767;
// The speed ReadSpeed returns for text that does not read or is out of range.
constexpr double kDefaultSpeed = 1.0;
// The largest speed ReadSpeed accepts; anything higher falls back to kDefaultSpeed.
constexpr double kMaxSpeed = 99999.99;
// The MaxVersions stored when the edit's text does not read or lies outside the MaxVersions row's
// limits.
constexpr int kDefaultMaxVersions = 2;
// The versions folder stored when the cleaned name is empty, "." or "..".
constexpr const char* kDefaultVersionsFolder = "Older";

// Picks the member pointer of type T out of the row's variant; std::get throws
// std::bad_variant_access if the row holds another type, so each conversion must match its field's
// type.
template <class T>
T& Field(const ProfileField& f, tProfileSettings& p) {
  return std::get<FieldPtr<T>>(f.field).Of(p);
}
template <class T>
const T& Field(const ProfileField& f, const tProfileSettings& p) {
  return std::get<FieldPtr<T>>(f.field).Of(p);
}

// The date is built from DecodeDateTime's parts, not through QDateTime, so no time zone takes
// part.
QDate ToQDate(TDateTime moment) {
  const DateTimeParts parts = DecodeDateTime(moment);
  return QDate(parts.year, parts.month, parts.day);
}

// Only the hour, minute and second parts are used; the time of day is taken from the same decoding
// as the date.
QTime ToQTime(TDateTime moment) {
  const DateTimeParts parts = DecodeDateTime(moment);
  return QTime(parts.hour, parts.minute, parts.second);
}

// A picker's date as a whole day, never through a local-time QDateTime (which would move or
// invalidate a time in a clock change).
TDateTime FromQDate(const QDate& date) { return EncodeDate(date.year(), date.month(), date.day()); }
// Milliseconds that the QTime may hold are dropped.
TDateTime FromQTime(const QTime& time) {
  return EncodeTime(time.hour(), time.minute(), time.second());
}

// A date the picker can show (year 100 and later).
bool Showable(const QDateEdit* picker, TDateTime moment) {
  // IsDateTimeInRange is tested first, and && stops on failure, so ToQDate only decodes moments
  // that are in range.
  return IsDateTimeInRange(moment) && ToQDate(moment) >= picker->minimumDate() &&
         ToQDate(moment) <= picker->maximumDate();
}

// The number in edit within the field's limits, else fallback.
std::int64_t ReadNumber(const QLineEdit* edit, const ProfileField& f, std::int64_t fallback) {
  // The text is trimmed before parsing; empty or non-numeric text, or a number outside the row's
  // limits, gives fallback. For example, with limits 1 to 99 the text " 150 " gives fallback.
  long long value = 0;
  if (!ParseInt64(TrimBlanks(edit->text().toStdString()), value)) return fallback;
  return value >= f.low && value <= f.high ? value : fallback;
}

std::string SpeedText(double speed) {
  char buffer[64];
  // Two fixed decimals, with a non-finite speed shown as 0.00; for example 2.5 becomes "2.50".
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::isfinite(speed) ? speed : 0.0,
                              std::chars_format::fixed, 2);
  std::string text(buffer, result.ptr);
  const size_t point = text.find('.');
  // Only the point is swapped for the current decimal separator, so with ',' the speed 2.5 shows
  // as "2,50".
  if (point != std::string::npos) text[point] = CurrentFormats().decimalSeparator;
  return text;
}

// Either decimal separator; 1.0 when the text does not read or lies beyond the column.
double ReadSpeed(const std::string& text) {
  // Only the first comma becomes a point, and from_chars must use up the whole text, so "1,5"
  // reads as 1.5 while "1,5,0" or "2 MB" falls back to 1.0.
  std::string number = TrimBlanks(text);
  const size_t comma = number.find(',');
  if (comma != std::string::npos) number[comma] = '.';
  double value = 0;
  auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (number.empty() || result.ec != std::errc() || result.ptr != number.data() + number.size() ||
      !std::isfinite(value) || value < 0 || value > kMaxSpeed) {
    return kDefaultSpeed;
  }
  return value;
}

constexpr const char* kShownSize = "zezivovShownSize";
constexpr const char* kShownSizeText = "zezivovShownSizeText";

// A size text has three decimals of its unit: a size shown and left alone keeps its exact
// value, only a typed one is read from the text.
void ShowSize(QLineEdit* edit, std::int64_t bytes) {
  // The exact byte count and the text shown for it are kept as dynamic properties on the edit, for
  // ReadSize to compare against.
  const QString text = QString::fromStdString(SizeEditText(bytes));
  edit->setText(text);
  edit->setProperty(kShownSize, QVariant::fromValue<qlonglong>(bytes));
  edit->setProperty(kShownSizeText, text);
}

std::int64_t ReadSize(const QLineEdit* edit, const ProfileField& f, std::int64_t fallback) {
  // Both checks are needed: an edit that ShowSize never filled has no stored count, and an edit
  // whose text changed is parsed. The stored count is returned without the range check.
  if (edit->property(kShownSizeText).toString() == edit->text() &&
      edit->property(kShownSize).isValid()) {
    return edit->property(kShownSize).toLongLong();
  }
  // ParseSizeText returns fallback for text it cannot read, and a parsed size outside the row's
  // limits also gives fallback.
  const std::int64_t value = ParseSizeText(edit->text().toStdString(), fallback);
  return value >= f.low && value <= f.high ? value : fallback;
}

std::string LastRunText(TDateTime lastRun) {
  // The negated comparison also turns a NaN moment into "never".
  if (!(lastRun > kFirstShownLastRun)) return "never";
  const FormatSettings& f = CurrentFormats();
  // Formatted with the current short date format and long time format, joined by a space.
  return FormatDateTime(f.shortDateFormat + " " + f.longTimeFormat, lastRun);
}

// The versions folder as a name below each folder: no "/" (a path separator here); "." and ".."
// (the folder itself, its parent) are no place for versions.
std::string CleanVersionsFolder(const std::string& text) {
  // Drops every "/" wherever it appears, but does no trimming; CleanedVersionsFolderName adds the
  // trimming and the "Older" fallback.
  std::string cleaned;
  for (char ch : text) {
    if (ch != '/') cleaned.push_back(ch);
  }
  return cleaned;
}

}  // namespace

void TProfileForm::ShowInForm(const tSyncProfileBase& profile) {
  // updating_ stays true while the fields are written; the enabling rules run only after it has
  // been cleared.
  updating_ = true;
  // shown_ is reset first, so members of tSettingsProfile beyond the copied tProfileSettings part
  // start from their defaults rather than the previous profile's values.
  shown_ = tSettingsProfile();
  static_cast<tProfileSettings&>(shown_) = profile;
  // What an auto-updating schedule has left behind shows moved forward.
  AdvancePassedNextRun(shown_, ProfileNow());
  // Rows are shown in table order, and only the bound ones; rows that share a show method (the
  // date filters, last run and result) run it once for each row.
  for (const ProfileField& field : ProfileFields()) {
    if (field.binding.bound()) showField(field, shown_);
  }
  shownOnce_ = true;
  updating_ = false;
  applyEnablingRules();
  adjustSubfolderBox();
}

void TProfileForm::showField(const ProfileField& f, const tSyncProfileBase& p) {
  const EditorBinding& b = f.binding;
  switch (b.conversion) {
    case C::kNone:
    case C::kListSelection: return;
    // ShowBytes fills the edit from the stored byte string; ReadBytes is its counterpart when
    // reading.
    case C::kText: ShowBytes(control<QLineEdit>(b.control), Field<std::string>(f, p)); return;
    case C::kTrimmedText:
      ShowBytes(control<QLineEdit>(b.control), TrimBlanks(Field<std::string>(f, p)));
      return;
    // QAbstractButton lets a kCheck row bind either a check box or a radio button.
    case C::kCheck: control<QAbstractButton>(b.control)->setChecked(Field<bool>(f, p)); return;
    case C::kCheckNotUnchecked:
      // Shown only as checked or unchecked; reading counts any state other than unchecked, a
      // partly checked box included, as true.
      control<QCheckBox>(b.control)->setCheckState(Field<bool>(f, p) ? Qt::Checked : Qt::Unchecked);
      return;
    case C::kChoice: {
      auto* yes = control<QRadioButton>(b.control);
      // The partner comes from the property Partners set; qobject_cast returns null if the
      // property is missing.
      auto* no = qobject_cast<QRadioButton*>(yes->property("partner").value<QObject*>());
      (Field<bool>(f, p) ? yes : no)->setChecked(true);
      return;
    }
    case C::kNumber:
      control<QLineEdit>(b.control)->setText(QString::number(Field<std::int32_t>(f, p)));
      return;
    case C::kSpinNumber: control<QSpinBox>(b.control)->setValue(Field<std::int32_t>(f, p)); return;
    case C::kDateAndTime: showNextRun(p.NextRun); return;
    case C::kRepeatChoice: {
      const char* names[] = {"rbRepeatWhileNoError", "rbRepeatIndefinitely", "rbRepeatOnly"};
      // A RepeatMode outside 0 to 2 is shown as Repeat While No Error (mode 0).
      const int mode = p.RepeatMode >= 0 && p.RepeatMode <= 2 ? p.RepeatMode : 0;
      control<QRadioButton>(names[mode])->setChecked(true);
      return;
    }
    // kLastRun passes the kept result and kLastResult passes the kept time, so after both rows the
    // label shows both parts of the profile, whichever row comes first.
    case C::kLastRun: showLastRun(p.LastRun, lastResultShown_); return;
    case C::kLastResult: showLastRun(lastRunShown_, p.LastResult); return;
    case C::kVersionCount: showVersions(p); return;
    case C::kVersionsFolder:
      ShowBytes(control<QLineEdit>(b.control), CleanVersionsFolder(p.VersionsFolder));
      return;
    case C::kVolumeLabel: showVolumeLabel(p.VolumeLabel); return;
    case C::kSpeed:
      control<QLineEdit>(b.control)->setText(QString::fromStdString(SpeedText(p.SpeedLimitMBps)));
      return;
    case C::kSize: ShowSize(control<QLineEdit>(b.control), Field<std::int64_t>(f, p)); return;
    case C::kTimestamps:
    case C::kFileAge: showDateFilters(p); return;
    // A true SimplifiedPage selects Basic (index 1); false selects Advanced (index 0).
    case C::kScheduleTab: tcSchedule_->setCurrentIndex(p.SimplifiedPage ? 1 : 0); return;
    case C::kSimplified: showSimplified(p); return;
    // The items text has no control; it is only kept in editorBaseItems_, and kItemsText writes it
    // back on reading.
    case C::kItemsText: editorBaseItems_ = p.BaseFolderItems; return;
  }
}

void TProfileForm::ReadFromForm(tSyncProfileBase& base) const {
  for (const ProfileField& field : ProfileFields()) {
    if (field.binding.bound()) readField(field, base);
  }
  // The age fields are reset before readDateFilters, so only the chosen side takes the days; with
  // over checked, MaxAgeDays stays kAgeFilterOff and MinAgeDays takes the days.
  base.MaxAgeDays = kAgeFilterOff;
  base.MinAgeDays = 0;
  readDateFilters(base);
  // An auto-updating schedule never stores a next run that has passed.
  AdvancePassedNextRun(base, ProfileNow());
}

void TProfileForm::readField(const ProfileField& f, tSyncProfileBase& p) const {
  const EditorBinding& b = f.binding;
  switch (b.conversion) {
    case C::kNone:
    case C::kListSelection:
    case C::kTimestamps:
    case C::kFileAge: return;  // the date filters are read together, after the rest
    case C::kText: Field<std::string>(f, p) = ReadBytes(control<QLineEdit>(b.control)); return;
    case C::kTrimmedText:
      Field<std::string>(f, p) = TrimBlanks(ReadBytes(control<QLineEdit>(b.control)));
      return;
    case C::kCheck: Field<bool>(f, p) = control<QAbstractButton>(b.control)->isChecked(); return;
    case C::kCheckNotUnchecked:
      Field<bool>(f, p) = control<QCheckBox>(b.control)->checkState() != Qt::Unchecked;
      return;
    // Only the yes button is read; its partner being checked reads as false.
    case C::kChoice: Field<bool>(f, p) = control<QRadioButton>(b.control)->isChecked(); return;
    case C::kNumber:
      Field<std::int32_t>(f, p) =
          static_cast<std::int32_t>(ReadNumber(control<QLineEdit>(b.control), f, b.fallback));
      return;
    case C::kSpinNumber: Field<std::int32_t>(f, p) = control<QSpinBox>(b.control)->value(); return;
    case C::kDateAndTime: p.NextRun = readNextRun(); return;
    case C::kRepeatChoice:
      // If neither of these two is checked, the mode is read as 0 (repeat while no error).
      p.RepeatMode = control<QRadioButton>("rbRepeatIndefinitely")->isChecked() ? 1
                     : control<QRadioButton>("rbRepeatOnly")->isChecked()       ? 2
                                                                                : 0;
      return;
    // LastRun and LastResult are written back from what showLastRun last kept, not read from the
    // labels.
    case C::kLastRun: p.LastRun = lastRunShown_; return;
    case C::kLastResult: p.LastResult = lastResultShown_; return;
    case C::kVersionCount:
      // MaxVersions is read against its own field row, with 2 as fallback. The box only counts
      // while at least one version is kept, so a checked box with 0 stores MultipleVersions as
      // false.
      p.MaxVersions = static_cast<std::int32_t>(ReadNumber(control<QLineEdit>("edMaxVersions"),
                                                           *FindProfileField("MaxVersions"),
                                                           kDefaultMaxVersions));
      p.MultipleVersions =
          control<QCheckBox>("cbMultipleVersions")->isChecked() && p.MaxVersions >= 1;
      return;
    case C::kVersionsFolder:
      p.VersionsFolder = CleanedVersionsFolderName(ReadBytes(control<QLineEdit>(b.control)));
      return;
    // The label is stored only while the box is checked; an unchecked box stores an empty label.
    case C::kVolumeLabel: p.VolumeLabel = cbVolumeLabel_->isChecked() ? volumeLabel_ : ""; return;
    case C::kSpeed:
      p.SpeedLimitMBps = ReadSpeed(control<QLineEdit>(b.control)->text().toStdString());
      return;
    case C::kSize:
      Field<std::int64_t>(f, p) = ReadSize(control<QLineEdit>(b.control), f, b.fallback);
      return;
    case C::kScheduleTab: p.SimplifiedPage = tcSchedule_->currentIndex() == 1; return;
    case C::kSimplified: p.UseSimplified = control<QCheckBox>(b.control)->isChecked(); return;
    case C::kItemsText: p.BaseFolderItems = editorBaseItems_; return;
  }
}

std::string CleanedVersionsFolderName(const std::string& text) {
  const std::string cleaned = TrimBlanks(CleanVersionsFolder(text));
  // For example, " / " becomes two blanks, trims to empty and is stored as "Older"; " ./ " trims
  // to "." and also becomes "Older".
  if (cleaned.empty() || cleaned == "." || cleaned == "..") return kDefaultVersionsFolder;
  return cleaned;
}

std::string VersionsFolderWithoutSeparators(const std::string& text) {
  // Unlike CleanedVersionsFolderName, this keeps blanks and never substitutes "Older".
  return CleanVersionsFolder(text);
}

void TProfileForm::showNextRun(TDateTime nextRun) {
  // A date the picker cannot show becomes tomorrow at midnight.
  if (!Showable(pickNextRunDate_, nextRun)) nextRun = std::floor(ProfileNow()) + 1;
  pickNextRunDate_->setDate(ToQDate(nextRun));
  pickNextRunTime_->setTime(ToQTime(nextRun));
}

TDateTime TProfileForm::readNextRun() const {
  // The picked date is a whole day and the picked time a fraction of a day; CombineDateAndTime
  // joins the two into one moment.
  return CombineDateAndTime(FromQDate(pickNextRunDate_->date()),
                            FromQTime(pickNextRunTime_->time()));
}

void TProfileForm::showVersions(const tSyncProfileBase& p) {
  auto* box = control<QCheckBox>("cbMultipleVersions");
  auto* number = control<QLineEdit>("edMaxVersions");
  // A MaxVersions below 1 shows as 0 with the box unchecked, whatever MultipleVersions holds.
  if (p.MaxVersions < 1) {
    number->setText("0");
    box->setChecked(false);
  } else {
    number->setText(QString::number(p.MaxVersions));
    box->setChecked(p.MultipleVersions);
  }
}

void TProfileForm::showDateFilters(const tSyncProfileBase& p) {
  auto* timestamps = control<QCheckBox>("cbFilterTimestamps");
  auto* age = control<QCheckBox>("cbFileAge");
  // A MaxAgeDays from 1 to 32767 shows as less than; otherwise any nonzero MinAgeDays shows as
  // over. For example, MaxAgeDays 0 with MinAgeDays 30 shows "over 30 days".
  const bool lessThan = p.MaxAgeDays >= 1 && p.MaxAgeDays <= kMostShownMaxAge;
  const bool over = !lessThan && p.MinAgeDays != 0;
  // With FilterTimestamps on, exactly one of the two boxes is checked: the timestamps box only
  // when neither age case applies.
  timestamps->setChecked(p.FilterTimestamps && !lessThan && !over);
  age->setChecked(p.FilterTimestamps && (lessThan || over));
  (over ? rbAgeOver_ : rbAgeLessThan_)->setChecked(true);
  const int days = lessThan ? p.MaxAgeDays : over ? p.MinAgeDays : kDefaultAgeDays;
  // Days outside the spin box's range of 1 to 32767 show as 14.
  spAgeDays_->setValue(days >= spAgeDays_->minimum() && days <= spAgeDays_->maximum()
                           ? days
                           : kDefaultAgeDays);
  // Both dates must be showable, otherwise both pickers fall back to the full range from 1900 to
  // 2199.
  const bool datesShowable = Showable(pickMinDate_, p.MinDate) && Showable(pickMaxDate_, p.MaxDate);
  pickMinDate_->setDate(ToQDate(datesShowable ? p.MinDate : kFirstJanuary1900));
  pickMaxDate_->setDate(ToQDate(datesShowable ? p.MaxDate : kLastDecember2199));
}

void TProfileForm::readDateFilters(tSyncProfileBase& p) const {
  const bool age = control<QCheckBox>("cbFileAge")->isChecked();
  // The age box also turns FilterTimestamps on, because both filters are stored under that one
  // flag.
  p.FilterTimestamps = control<QCheckBox>("cbFilterTimestamps")->isChecked() || age;
  p.MinDate = FromQDate(pickMinDate_->date());
  p.MaxDate = FromQDate(pickMaxDate_->date()) + kEndOfDayFraction;
  // The days are stored only when the age box is checked; otherwise ReadFromForm's reset values
  // stand.
  if (age) {
    (rbAgeOver_->isChecked() ? p.MinAgeDays : p.MaxAgeDays) = spAgeDays_->value();
  }
  p.UpdateAgeDates();
}

void TProfileForm::showLastRun(TDateTime lastRun, const std::string& result) {
  // Both parts are kept so that readField can write them back unchanged.
  lastRunShown_ = lastRun;
  lastResultShown_ = result;
  lbLastRun_->setText(QString::fromStdString(LastRunText(lastRun)));
  lbLastResult_->setText(QString::fromStdString(result));
}

}  // namespace zezivov
