// The editor page's controls and their captions, area by area.
#include "host/ProfileForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "settings/ProfileFields.h"

namespace zezivov {

namespace {

// The volume label box's caption; the ampersand makes V its keyboard mnemonic.
constexpr const char* kVolumeLabelCaption = "Must have this &volume label";
// The fixed pixel width of every numberEdit; other callers of lineEdit pass their own width, or 0
// to leave the width to the layout.
constexpr int kNumberWidth = 50;

// A row of widgets, left-aligned.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
  // The layout is returned without a parent, and the caller's addLayout takes it over; the
  // trailing stretch takes up any spare width, so the widgets stay packed on the left.
  auto* row = new QHBoxLayout;
  for (QWidget* widget : widgets) row->addWidget(widget);
  row->addStretch();
  return row;
}

// A plain label; where its text has an ampersand, the caller gives it a buddy, so that the
// mnemonic moves focus to that control.
QLabel* Caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  return label;
}

// The two radio buttons of a yes/no choice: the partner is checked to show false.
void Partners(QRadioButton* yes, QRadioButton* no) {
  // The partner is stored only on yes, as a dynamic property that showField's kChoice case reads
  // back to check no when the field is false. So only the first argument can be the bound control
  // of a kChoice row.
  yes->setProperty("partner", QVariant::fromValue(static_cast<QObject*>(no)));
  // The group makes the two buttons exclusive of each other even when they share a parent with
  // other radio buttons; it belongs to yes's parent and goes with it.
  auto* group = new QButtonGroup(yes->parent());
  group->addButton(yes);
  group->addButton(no);
}

QDateEdit* DatePicker(const char* name, QWidget* parent) {
  auto* picker = new QDateEdit(parent);
  picker->setObjectName(name);
  picker->setCalendarPopup(true);
  // The range starts at year 100, and Showable compares against these limits, so a stored date
  // outside them falls back to a default rather than being clamped by the picker.
  picker->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
  return picker;
}

QTimeEdit* TimePicker(const char* name, QWidget* parent) {
  auto* picker = new QTimeEdit(parent);
  picker->setObjectName(name);
  // Seconds are shown because FromQTime reads the hour, minute and second back into the stored
  // time.
  picker->setDisplayFormat("HH:mm:ss");
  return picker;
}

}  // namespace

// Builds the paths, the selection row and the notebook top to bottom with no outer margin;
// connectRules runs last, after every control it may refer to exists.
TProfileForm::TProfileForm(QWidget* parent) : QWidget(parent) {
  setObjectName("ProfileForm");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(createPathsArea());
  layout->addWidget(createSelectionArea());
  layout->addWidget(createNotebook());
  connectRules();
}

// The object name is what control<T>() and the field table's bindings look the box up by, so it
// must match the bound name exactly.
QCheckBox* TProfileForm::checkBox(const char* name, const QString& caption, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

// The radio button is likewise found by its object name; kChoice and kRepeatChoice rows look it up
// this way.
QRadioButton* TProfileForm::radioButton(const char* name, const QString& caption,
                                        QWidget* parent) {
  auto* button = new QRadioButton(caption, parent);
  button->setObjectName(name);
  return button;
}

// A width of 0 or less leaves the edit's width to the layout; any positive width fixes it in
// pixels.
QLineEdit* TProfileForm::lineEdit(const char* name, QWidget* parent, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  if (width > 0) edit->setFixedWidth(width);
  return edit;
}

// An edit for a whole number within the field's limits: what cannot be stored cannot be typed.
QLineEdit* TProfileForm::numberEdit(const char* name, const char* field, QWidget* parent) {
  // field names a row of the profile field table; its result is dereferenced directly, so the name
  // must exist in that table.
  QLineEdit* edit = lineEdit(name, parent, kNumberWidth);
  const ProfileField* f = FindProfileField(field);
  // The validator takes int bounds, so the field's limits are narrowed to int; text outside them
  // is refused as it is typed, and ReadNumber checks the same limits again when reading.
  edit->setValidator(new QIntValidator(static_cast<int>(f->low), static_cast<int>(f->high), edit));
  // The length is the digit count of high, for example at most four characters when high is 9999.
  edit->setMaxLength(static_cast<int>(std::to_string(f->high).size()));
  return edit;
}

QWidget* TProfileForm::createPathsArea() {
  // Grid rows 0 and 1 hold the left and right base paths, each with a label and a folder button;
  // rows 2 and 3 hold the include and exclude masks, with a hint in column 2.
  auto* area = new QGroupBox("Base Paths For Synchronization", this);
  auto* grid = new QGridLayout(area);
  edLeftPath_ = lineEdit("edLeftPath", area);
  edRightPath_ = lineEdit("edRightPath", area);
  auto* leftLabel = Caption("&Left:", area);
  auto* rightLabel = Caption("&Right:", area);
  // With a buddy, the label's mnemonic (Alt+L, Alt+R) moves focus to its edit.
  leftLabel->setBuddy(edLeftPath_);
  rightLabel->setBuddy(edRightPath_);
  auto* btLeft = new QPushButton("...", area);
  btLeft->setObjectName("btLeftFolder");
  auto* btRight = new QPushButton("...", area);
  btRight->setObjectName("btRightFolder");
  // Each button opens the folder chooser for its own edit; chooseFolder is given the edit to fill
  // in and the dialog's title.
  connect(btLeft, &QPushButton::clicked, this, [this] {
    chooseFolder(edLeftPath_, "Please choose base folder for the left hand side:");
  });
  connect(btRight, &QPushButton::clicked, this, [this] {
    chooseFolder(edRightPath_, "Please choose base folder for the right hand side:");
  });
  grid->addWidget(leftLabel, 0, 0);
  grid->addWidget(edLeftPath_, 0, 1);
  grid->addWidget(btLeft, 0, 2);
  grid->addWidget(rightLabel, 1, 0);
  grid->addWidget(edRightPath_, 1, 1);
  grid->addWidget(btRight, 1, 2);
  // The mask edits are kept in no member and are found later by object name.
  auto* masks = lineEdit("edFileMasks", area);
  auto* excludes = lineEdit("edExcludeMasks", area);
  auto* masksLabel = Caption("Filename &Mask(s)", area);
  auto* excludesLabel = Caption("&But Exclude These", area);
  masksLabel->setBuddy(masks);
  excludesLabel->setBuddy(excludes);
  grid->addWidget(masksLabel, 2, 0);
  grid->addWidget(masks, 2, 1);
  grid->addWidget(Caption("(separate with semicolon)", area), 2, 2);
  grid->addWidget(excludesLabel, 3, 0);
  grid->addWidget(excludes, 3, 1);
  grid->addWidget(Caption("(separate with semicolon)", area), 3, 2);
  return area;
}

QWidget* TProfileForm::createSelectionArea() {
  auto* area = new QWidget(this);
  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  // The direction boxes are also kept in no member; the binding reaches them by name.
  layout->addLayout(Row({checkBox("cbLeftToRight", "&Copy Left To Right", area),
                         checkBox("cbRightToLeft", "C&opy Right To Left", area)}));
  cbIncludeSubfolders_ = checkBox("cbIncludeSubfolders", "&Include Subfolders", area);
  cbSelectBaseFolderItems_ =
      checkBox("cbSelectBaseFolderItems", "Select Folders and Files...", area);
  // The link opens the item dialog through editItems; the href text is never looked at.
  auto* editList = new QLabel("<a href=\"edit\">(edit list)</a>", area);
  editList->setObjectName("lbEditList");
  connect(editList, &QLabel::linkActivated, this, [this] { editItems(); });
  layout->addLayout(Row({cbIncludeSubfolders_, cbSelectBaseFolderItems_, editList}));
  cbVolumeLabel_ = checkBox("cbVolumeLabel", kVolumeLabelCaption, area);
  rbNormalSync_ = radioButton("rbNormalSync", "Normal Synchronizing", area);
  rbMoveFiles_ = radioButton("rbMoveFiles", "Move Files", area);
  // Move Files is the yes side of the pair, so Normal Synchronizing being checked shows the field
  // as false.
  Partners(rbMoveFiles_, rbNormalSync_);
  // The form starts on Normal Synchronizing, so that one mode is checked before any profile is
  // shown.
  rbNormalSync_->setChecked(true);
  layout->addLayout(Row({cbVolumeLabel_, rbNormalSync_, rbMoveFiles_}));
  return area;
}

QWidget* TProfileForm::createNotebook() {
  // A reset link above a notebook of eight option pages; each page is built by its own create
  // method.
  auto* group = new QGroupBox("More Profile-Specific Settings", this);
  auto* layout = new QVBoxLayout(group);
  auto* reset = new QLabel("<a href=\"reset\">reset to default values</a>", group);
  reset->setObjectName("lbResetDefaults");
  // The reset link shows the editor defaults on the controls through applyEditorDefaults.
  connect(reset, &QLabel::linkActivated, this, [this] { applyEditorDefaults(); });
  nbOptions_ = new QTabWidget(group);
  nbOptions_->setObjectName("nbOptions");
  nbOptions_->addTab(createModesPage(), "Modes");
  nbOptions_->addTab(createFiltersPage(), "Filters");
  nbOptions_->addTab(createMorePage(), "More");
  nbOptions_->addTab(createComparisonPage(), "Comparison");
  nbOptions_->addTab(createSchedulePage(), "Schedule");
  nbOptions_->addTab(createAttendedPage(), "Attended");
  nbOptions_->addTab(createUnattendedPage(), "Unattended");
  // The index of the Pro tab is kept for hideProPage; it is the last of the eight tabs, so its
  // index is 7.
  proPageIndex_ = nbOptions_->addTab(createProPage(), "Pro");
  layout->addLayout(Row({reset}));
  layout->addWidget(nbOptions_);
  return group;
}

QWidget* TProfileForm::createModesPage() {
  // The page is created without a parent; addTab places it in the notebook, which then owns it.
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // The note is kept as a member, unlike the Exact Mirror box beside it, so it can be reached
  // without a lookup by name.
  lbExactMirrorNote_ = Caption("available when synchronizing in one direction only", page);
  lbExactMirrorNote_->setObjectName("lbExactMirrorNote");
  layout->addLayout(Row({checkBox("cbExactMirror", "Exact Mirror", page), lbExactMirrorNote_}));
  layout->addWidget(checkBox("cbCreateEmptyFolders", "Create Empty Folders", page));
  layout->addWidget(checkBox("cbRemoveEmptiedFolders", "Remove Folders That Were Emptied", page));
  layout->addWidget(checkBox("cbDetectMoved", "Detect If Files Have Been Moved", page));
  layout->addWidget(checkBox("cbDatabaseSafe", "Database-Safe: Enforce Exclusive Access", page));
  // The wait box, its minutes edit (limited to the WaitMinutes field) and the unit label share one
  // row.
  layout->addLayout(Row({checkBox("cbWaitForFileAccess", "Wait For File Access, max.", page),
                         numberEdit("edWaitMinutes", "WaitMinutes", page),
                         Caption("minutes", page)}));
  layout->addStretch();
  return page;
}

QWidget* TProfileForm::createFiltersPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(checkBox("cbProcessHiddenFiles", "Process Hidden Files", page));
  layout->addWidget(checkBox("cbSearchHiddenFolders", "Search Hidden Folders", page));
  // The size edits have no validator: they show size texts from ShowSize, and ReadSize parses
  // those texts and checks their range when reading.
  layout->addLayout(Row({checkBox("cbFilterSizes", "Constrain File Sizes: min.", page),
                         lineEdit("edMinSize", page, 90), Caption("Bytes,   max.", page),
                         lineEdit("edMaxSize", page, 90), Caption("Bytes", page)}));
  pickMinDate_ = DatePicker("pickMinDate", page);
  pickMaxDate_ = DatePicker("pickMaxDate", page);
  layout->addLayout(Row({checkBox("cbFilterTimestamps", "Constrain Timestamps, min.", page),
                         pickMinDate_, Caption("max.", page), pickMaxDate_}));
  // spAgeDays_ serves both choices: under less than its days are MaxAgeDays, under over they are
  // MinAgeDays (see readDateFilters).
  rbAgeLessThan_ = radioButton("rbAgeLessThan", "less than", page);
  rbAgeOver_ = radioButton("rbAgeOver", "over", page);
  Partners(rbAgeLessThan_, rbAgeOver_);
  spAgeDays_ = new QSpinBox(page);
  spAgeDays_->setObjectName("spAgeDays");
  // Up to the largest MaxAgeDays that shows as "less than", so that no stored value is cut.
  spAgeDays_->setRange(1, 32767);
  layout->addLayout(Row({checkBox("cbFileAge", "&File Age:", page), rbAgeLessThan_, rbAgeOver_,
                         spAgeDays_, Caption("Days", page)}));
  layout->addStretch();
  return page;
}

QWidget* TProfileForm::createMorePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // The recycle-bin row: a caption followed by two independent boxes, one for overwritten files
  // and one for deleted files.
  layout->addLayout(Row({Caption("Use Recycle Bin For", page),
                         checkBox("cbRecycleOverwritten", "Overwritten", page),
                         checkBox("cbRecycleDeleted", "Deleted Files", page)}));
  layout->addLayout(
      Row({checkBox("cbMultipleVersions", "Keep multiple backup versions, max.", page),
           numberEdit("edMaxVersions", "MaxVersions", page)}));
  // The versions folder edit; its text has every "/" removed both when it is shown and when it is
  // read.
  layout->addLayout(Row({checkBox("cbUseVersionsFolder", "Move into folder:", page),
                         lineEdit("edVersionsFolder", page, 160)}));
  // This box and the next are the two places for older versions; olderChoiceClicked is given
  // whichever one was clicked.
  layout->addWidget(checkBox("cbOlderSubfolder", "As a subfolder in each folder", page));
  layout->addWidget(checkBox("cbOlderTree", "Recreate tree below one \"Older\" folder", page));
  // The retry box with its seconds edit, limited to the RetrySeconds field.
  layout->addLayout(
      Row({checkBox("cbRetryListBuild", "Retry building file list upon failure, after", page),
           numberEdit("edRetrySeconds", "RetrySeconds", page), Caption("seconds.", page)}));
  // The speed edit has no validator either; ReadSpeed accepts either decimal separator and falls
  // back to 1.0.
  layout->addLayout(Row({checkBox("cbSpeedLimit", "Obey Speed Limit:", page),
                         lineEdit("edSpeedLimit", page, 70), Caption("MB/sec", page)}));
  layout->addWidget(checkBox("cbCacheRightList",
                             "Read file list of right path only once (backup medium).", page));
  layout->addStretch();
  return page;
}

QWidget* TProfileForm::createComparisonPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // These two comparison boxes are found only by name, like most check boxes on the pages.
  layout->addWidget(checkBox("cbIgnore2Secs", "Ignore 2 Second Time Differences", page));
  layout->addWidget(checkBox("cbIgnore1Hour", "Ignore Exact 1 Hour Time Differences", page));
  layout->addStretch();
  return page;
}

QWidget* TProfileForm::createSchedulePage() {
  // Created without a parent, because createNotebook's addTab takes it as the Schedule page. Index
  // 0 is Advanced and index 1 is Basic, the order the kScheduleTab row maps SimplifiedPage onto.
  tcSchedule_ = new QTabWidget;
  tcSchedule_->setObjectName("tcSchedule");
  // The side tabs; Qt draws their captions turned by 90 degrees.
  tcSchedule_->setTabPosition(QTabWidget::West);
  tcSchedule_->addTab(createAdvancedSchedule(), "Advanced");
  tcSchedule_->addTab(createBasicSchedule(), "Basic");
  return tcSchedule_;
}

QWidget* TProfileForm::createAdvancedSchedule() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // The date and time pickers together show NextRun; readNextRun combines them into one moment.
  pickNextRunDate_ = DatePicker("pickNextRunDate", page);
  pickNextRunTime_ = TimePicker("pickNextRunTime", page);
  layout->addLayout(Row({checkBox("cbNextRun", "Next Run:", page), pickNextRunDate_,
                         pickNextRunTime_, checkBox("cbAutoUpdate", "Auto-Update", page)}));
  // Days, hours and minutes each take the limits of their own field row.
  layout->addLayout(Row({checkBox("cbRepeat", "Repeat after", page),
                         numberEdit("edRepeatDays", "RepeatDays", page), Caption("days", page),
                         numberEdit("edRepeatHours", "RepeatHours", page), Caption("hours", page),
                         numberEdit("edRepeatMinutes", "RepeatMinutes", page),
                         Caption("mins", page)}));
  auto* whileNoError = radioButton("rbRepeatWhileNoError", "Repeat While No Error", page);
  auto* indefinitely = radioButton("rbRepeatIndefinitely", "Repeat Indefinitely", page);
  auto* only = radioButton("rbRepeatOnly", "Only ", page);
  // One exclusive group holds all three repeat choices; kRepeatChoice finds them by name and maps
  // them to RepeatMode 0, 1 and 2 in this order.
  auto* group = new QButtonGroup(page);
  for (QRadioButton* button : {whileNoError, indefinitely, only}) group->addButton(button);
  layout->addWidget(whileNoError);
  layout->addWidget(indefinitely);
  layout->addLayout(Row({only, numberEdit("edRepeatTimes", "RepeatTimes", page),
                         Caption("Times.", page)}));
  // The label starts as "never", the same text LastRunText gives for any LastRun that is not a
  // real date.
  lbLastRun_ = Caption("never", page);
  lbLastRun_->setObjectName("lbLastRun");
  lbLastResult_ = Caption("", page);
  lbLastResult_->setObjectName("lbLastResult");
  // Plain text, so a result containing markup characters is shown exactly as written.
  lbLastResult_->setTextFormat(Qt::PlainText);
  layout->addLayout(Row({Caption("Last Run:", page), lbLastRun_}));
  layout->addLayout(Row({Caption("Result:", page), lbLastResult_}));
  layout->addStretch();
  return page;
}

QWidget* TProfileForm::createBasicSchedule() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // The box that chooses simplified scheduling, bound by name to UseSimplified.
  layout->addWidget(
      checkBox("cbUseSimplified", "This Profile Is Scheduled (Simplified Scheduling)", page));
  rbRunDaily_ = radioButton("rbRunDaily", "Run Every Day At", page);
  rbRunEvery_ = radioButton("rbRunEvery", "Run Every ", page);
  // Run Every Day At is the yes side, so Run Every being checked shows the field as false.
  Partners(rbRunDaily_, rbRunEvery_);
  pickDailyTime_ = TimePicker("pickDailyTime", page);
  // The every-minutes edit takes its limits from the RepeatMinutes row, the same row the advanced
  // schedule's minutes edit uses.
  edEveryMinutes_ = numberEdit("edEveryMinutes", "RepeatMinutes", page);
  layout->addLayout(Row({rbRunDaily_, pickDailyTime_}));
  layout->addLayout(Row({rbRunEvery_, edEveryMinutes_, Caption("minutes.", page)}));
  auto* startScheduler = new QPushButton("&Start Scheduler", page);
  startScheduler->setObjectName("btStartScheduler");
  // The button only emits startSchedulerRequested; the form itself starts nothing.
  connect(startScheduler, &QPushButton::clicked, this, &TProfileForm::startSchedulerRequested);
  layout->addLayout(Row({startScheduler}));
  layout->addStretch();
  return page;
}

QWidget* TProfileForm::createAttendedPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // The attended warnings are plain check boxes found by name.
  layout->addWidget(checkBox("cbWarnReadOnly", "Warn Before Overwriting Read-Only Files", page));
  layout->addWidget(
      checkBox("cbWarnNewer", "Warn Before Overwriting Newer Files With Older Ones", page));
  layout->addWidget(
      checkBox("cbWarnLarger", "Warn Before Overwriting Larger Files With Smaller Ones", page));
  layout->addWidget(checkBox("cbWarnDeletions", "Warn before Deleting Files ", page));
  layout->addWidget(checkBox(
      "cbWarnMoving", "Warn Before Running a Profile that Moves Files and Deletes From Source",
      page));
  layout->addStretch();
  return page;
}

QWidget* TProfileForm::createUnattendedPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // Always is the yes side; When Running Scheduled being checked shows the field as false.
  auto* always = radioButton("rbUnattendedAlways", "Always", page);
  auto* scheduled = radioButton("rbUnattendedScheduled", "When Running Scheduled", page);
  Partners(always, scheduled);
  layout->addLayout(Row({always, scheduled}));
  layout->addWidget(checkBox("cbUAOverwriteReadOnly", "Overwrite Read-Only Files", page));
  layout->addWidget(checkBox("cbUAOverwriteLarger",
                             "Overwrite Larger Files With Smaller Ones If File Dates Require It",
                             page));
  layout->addWidget(
      checkBox("cbUAOverwriteNewer", "Exact Mirror Mode May Overwrite Newer Files", page));
  layout->addWidget(checkBox("cbUADeleteFiles", "Exact Mirror Mode May Delete Files", page));
  layout->addStretch();
  return page;
}

QWidget* TProfileForm::createProPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(checkBox("cbUseZipPackages", "Send small files in ZIP packages", page));
  // Files per package is a spin box whose range is the FilesPerPackage field's limits, narrowed to
  // int.
  auto* perPackage = new QSpinBox(page);
  perPackage->setObjectName("spFilesPerPackage");
  const ProfileField* field = FindProfileField("FilesPerPackage");
  perPackage->setRange(static_cast<int>(field->low), static_cast<int>(field->high));
  layout->addLayout(Row({Caption("Files per package:", page), perPackage}));
  layout->addLayout(Row({Caption("Largest file in a package:", page),
                         lineEdit("edMaxPackageFileSize", page, 90)}));
  layout->addStretch();
  return page;
}

// Hides only the tab, by its stored index; its controls still exist, so their bound fields are
// still shown and read.
void TProfileForm::hideProPage() { nbOptions_->setTabVisible(proPageIndex_, false); }

}  // namespace zezivov
