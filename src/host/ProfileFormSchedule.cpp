// The schedule controls: moving the next run when "Next Run:" is checked, and simplified
// scheduling (a daily time, or every N minutes) kept in step with the advanced controls.
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <cmath>

#include "base/Text.h"
#include "engine/NextRun.h"
#include "host/ProfileForm.h"
#include "settings/ProfileClock.h"

namespace zezivov {

namespace {

constexpr int kDefaultEveryMinutes = 10;
// One minute as a fraction of a day. A TDateTime's whole part is the day and its fraction the time
// of day, as the floor calls below use.
constexpr double kMinute = 1.0 / 1440;

// Every-N-minutes starts one to two minutes from now, on a whole minute.
TDateTime EveryMinutesStart(TDateTime now) {
  // Example: 10:37:40 floors to 10:37, and adding 2 gives 10:39. The 1e-9 keeps an exact whole
  // minute, stored slightly low, from flooring to the minute before.
  return std::floor(now / kMinute + 1e-9) * kMinute + 2 * kMinute;
}

QTime TimeOf(TDateTime moment) {
  const DateTimeParts p = DecodeDateTime(moment);
  return QTime(p.hour, p.minute, p.second);
}

QDate DateOf(TDateTime moment) {
  const DateTimeParts p = DecodeDateTime(moment);
  return QDate(p.year, p.month, p.day);
}

// The number in an edit, or none.
bool ReadInt(const QLineEdit* edit, long long& value) {
  return ParseInt64(TrimBlanks(edit->text().toStdString()), value);
}

// Sets a control without running the handlers that follow a person's edits.
class Quietly {
 public:
  // Saves the previous flag and restores it on destruction, so a nested Quietly leaves the outer
  // one's true in place.
  explicit Quietly(bool& updating) : updating_(updating), old_(updating) { updating_ = true; }
  ~Quietly() { updating_ = old_; }
  Quietly(const Quietly&) = delete;
  Quietly& operator=(const Quietly&) = delete;

 private:
  bool& updating_;
  bool old_;
};

}  // namespace

// The box is checked only for a simplified, scheduled, repeating, auto-updating profile whose
// interval is exactly one day or minutes alone. For example, 0 days, 0 hours and 15 minutes shows
// run-every, with the time computed from now rather than the stored next run.
void TProfileForm::showSimplified(const tSyncProfileBase& p) {
  const bool daily = p.RepeatDays == 1 && p.RepeatHours == 0 && p.RepeatMinutes == 0;
  const bool everyMinutes = p.RepeatDays == 0 && p.RepeatHours == 0 && p.RepeatMinutes > 0;
  control<QCheckBox>("cbUseSimplified")
      ->setChecked(p.UseSimplified && p.Scheduled && p.Repeat && p.AutoUpdate &&
                   (daily || everyMinutes));
  // Any whole-day interval or zero minutes picks daily, even one that is not a simplified kind,
  // such as 2 days.
  const bool chooseDaily = p.RepeatDays >= 1 || p.RepeatMinutes == 0;
  (chooseDaily ? rbRunDaily_ : rbRunEvery_)->setChecked(true);
  edEveryMinutes_->setText(QString::number(p.RepeatMinutes));
  pickDailyTime_->setTime(TimeOf(chooseDaily ? p.NextRun : EveryMinutesStart(ProfileNow())));
}

// On check, CheckNextRun works on a copy of the form's profile; its auto-update and next run are
// then shown. Quietly keeps the time handlers from firing while the next run is shown.
void TProfileForm::nextRunClicked() {
  if (control<QCheckBox>("cbNextRun")->isChecked()) {
    // The rule the overview's "&Schedule" shares.
    tSettingsProfile profile = profileNow();
    CheckNextRun(profile, ProfileNow());
    control<QCheckBox>("cbAutoUpdate")->setChecked(profile.AutoUpdate);
    const Quietly quiet(updating_);
    showNextRun(profile.NextRun);
  }
  applyEnablingRules();
}

// Simplified scheduling requires repeating indefinitely and auto-update, so leaving either one
// drops it.
void TProfileForm::repeatChoiceClicked() {
  if (!control<QRadioButton>("rbRepeatIndefinitely")->isChecked()) {
    control<QCheckBox>("cbUseSimplified")->setChecked(false);
  }
  applyEnablingRules();
}

void TProfileForm::autoUpdateClicked() {
  if (!control<QCheckBox>("cbAutoUpdate")->isChecked()) {
    control<QCheckBox>("cbUseSimplified")->setChecked(false);
  }
  applyEnablingRules();
}

// Unchecking simplified scheduling also unchecks the next run.
void TProfileForm::simplifiedClicked() {
  if (control<QCheckBox>("cbUseSimplified")->isChecked()) {
    applySimplifiedKind();
  } else {
    control<QCheckBox>("cbNextRun")->setChecked(false);
  }
  applyEnablingRules();
}

// Puts the chosen simplified kind into the advanced controls: the next run, the interval, and
// repeating indefinitely with auto-update.
void TProfileForm::applySimplifiedKind() {
  // Does nothing unless simplified is checked, since the daily and every radios call it directly.
  if (!control<QCheckBox>("cbUseSimplified")->isChecked()) return;
  const Quietly quiet(updating_);
  const TDateTime now = ProfileNow();
  TDateTime time = 0;
  if (rbRunEvery_->isChecked()) {
    long long minutes = kDefaultEveryMinutes;
    if (!ReadInt(edEveryMinutes_, minutes)) minutes = kDefaultEveryMinutes;
    // An unreadable value becomes 10, and zero or a negative value becomes 1.
    if (minutes <= 0) minutes = 1;
    edEveryMinutes_->setText(QString::number(minutes));
    control<QLineEdit>("edRepeatDays")->setText("0");
    control<QLineEdit>("edRepeatMinutes")->setText(QString::number(minutes));
    const TDateTime start = EveryMinutesStart(now);
    // Keeps only the time of day of the start.
    time = start - std::floor(start);
    pickDailyTime_->setTime(TimeOf(start));
  } else {
    rbRunDaily_->setChecked(true);
    control<QLineEdit>("edRepeatDays")->setText("1");
    control<QLineEdit>("edRepeatMinutes")->setText("0");
    const QTime daily = pickDailyTime_->time();
    time = EncodeTime(daily.hour(), daily.minute(), daily.second());
  }
  control<QLineEdit>("edRepeatHours")->setText("0");
  // Today when the time lies later today, else tomorrow.
  const TDateTime today = std::floor(now);
  // The comparison is strict. Example: now 18:00 with daily 09:00 gives 09:00 tomorrow; a time
  // equal to now also goes to tomorrow.
  const TDateTime next = today + time > now ? today + time : today + 1 + time;
  control<QCheckBox>("cbNextRun")->setChecked(true);
  control<QCheckBox>("cbAutoUpdate")->setChecked(true);
  control<QCheckBox>("cbRepeat")->setChecked(true);
  control<QRadioButton>("rbRepeatIndefinitely")->setChecked(true);
  pickNextRunDate_->setDate(DateOf(next));
  pickNextRunTime_->setTime(TimeOf(next));
  applyEnablingRules();
}

void TProfileForm::basicTimeEdited() {
  rbRunDaily_->setChecked(true);
  applySimplifiedKind();
}

// Copies the text as typed, without validation and without rerunning applySimplifiedKind.
void TProfileForm::basicMinutesEdited() {
  rbRunEvery_->setChecked(true);
  control<QLineEdit>("edRepeatDays")->setText("0");
  control<QLineEdit>("edRepeatHours")->setText("0");
  control<QLineEdit>("edRepeatMinutes")->setText(edEveryMinutes_->text());
}

// Simplified scheduling stays only for its two kinds: exactly one day, or minutes alone.
void TProfileForm::advancedIntervalEdited() {
  const QString hours = control<QLineEdit>("edRepeatHours")->text();
  const QString minutesText = control<QLineEdit>("edRepeatMinutes")->text();
  // Hours and minutes are compared as text, so "00" does not count as zero and drops simplified
  // scheduling. The days value of -1 is used only when daysRead is true.
  long long days = -1;
  long long minutes = 0;
  const bool daysRead = ReadInt(control<QLineEdit>("edRepeatDays"), days);
  const bool daily = daysRead && days == 1 && hours == "0" && minutesText == "0";
  const bool everyMinutes = daysRead && days == 0 && hours == "0" &&
                            ReadInt(control<QLineEdit>("edRepeatMinutes"), minutes) && minutes != 0;
  if (!daily && !everyMinutes) control<QCheckBox>("cbUseSimplified")->setChecked(false);
  // The minutes edit mirrors the text even when simplified scheduling was just dropped.
  edEveryMinutes_->setText(minutesText);
  applyEnablingRules();
}

void TProfileForm::advancedTimeEdited() {
  const Quietly quiet(updating_);
  // Mirrors the next-run time into the daily picker quietly, so basicTimeEdited does not fire
  // back.
  pickDailyTime_->setTime(pickNextRunTime_->time());
}

// Reads the form, applies the editor defaults and shows the result again.
void TProfileForm::applyEditorDefaults() {
  tSettingsProfile profile = profileNow();
  profile.ApplyEditorDefaults();
  ShowInForm(profile);
}

}  // namespace zezivov
