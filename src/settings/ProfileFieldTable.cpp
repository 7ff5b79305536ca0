// The one table of profile fields: name, kind and limits, option string columns, editor default
// and editor binding, a row per field. The option string layout is derived from it.
#include <algorithm>

#include "settings/ProfileFields.h"

namespace zezivov {

namespace {

using S = tProfileSettings;
using R = tReservedOptions;
using C = EditorConversion;

// Points a row at a member of tProfileSettings and leaves the reserved-options pointer null. Res
// below does the opposite, for positions held in tReservedOptions.
template <class T>
FieldPtr<T> F(T S::*p) { return {p, nullptr}; }
template <class T>
FieldPtr<T> Res(T R::*p) { return {nullptr, p}; }

// ---- columns --------------------------------------------------------------------------------

OptionColumn TextColumn(size_t first, size_t width) { return {first, width, ColumnKind::kText}; }
// Mask columns are always 255 wide. FileMasks at 511 spans 511 to 765, so ExcludeMasks starts at
// 766.
OptionColumn MaskColumn(size_t first) { return {first, 255, ColumnKind::kMaskText}; }
// A flag takes one position, which is why Flag rows pass only their position.
OptionColumn FlagColumn(size_t first) { return {first, 1, ColumnKind::kFlag}; }
// A blank column belongs to no field, but BuildColumns still puts it in the sorted layout.
OptionColumn BlankColumn(size_t first, size_t width) { return {first, width, ColumnKind::kBlank}; }
// Whole-number columns carry the value a read falls back to. Int64Column differs only in its kind
// and is used for the 13-wide size columns.
OptionColumn NumberColumn(size_t first, size_t width, double fallback) {
  OptionColumn c{first, width, ColumnKind::kNumber};
  c.fallback = fallback;
  return c;
}
OptionColumn Int64Column(size_t first, size_t width, double fallback) {
  OptionColumn c{first, width, ColumnKind::kInt64};
  c.fallback = fallback;
  return c;
}
// Real columns add a decimal count and how a failed read falls back. The default is kValue;
// LastRun, MinDate and MaxDate each choose another variant.
OptionColumn RealColumn(size_t first, size_t width, int decimals, double fallback,
                        RealFallback realFallback = RealFallback::kValue) {
  OptionColumn c{first, width, ColumnKind::kReal};
  c.decimals = decimals;
  c.fallback = fallback;
  c.realFallback = realFallback;
  return c;
}
// A date column is a real column flagged as a date. LastRun uses 20 positions with 10 decimals,
// and MinDate and MaxDate use 15 positions with 7.
OptionColumn DateColumn(size_t first, size_t width, int decimals, double fallback,
                        RealFallback realFallback = RealFallback::kValue) {
  OptionColumn c = RealColumn(first, width, decimals, fallback, realFallback);
  c.isDate = true;
  return c;
}
// Digit and letter columns are one position wide and hold the highest allowed digit or letter
// index. LetterColumn reuses this with only the kind changed; MediumPathMode, for example, allows
// up to 3 and falls back to 2.
OptionColumn DigitColumn(size_t first, int maxDigit, double fallback,
                         ColumnKind kind = ColumnKind::kDigit) {
  OptionColumn c{first, 1, kind};
  c.maxDigit = maxDigit;
  c.fallback = fallback;
  return c;
}
OptionColumn LetterColumn(size_t first, int maxLetter, double fallback) {
  return DigitColumn(first, maxLetter, fallback, ColumnKind::kLetter);
}

// Positions that hold no field: a reserved blank, and the older MinDate and MaxDate texts.
const OptionColumn kBlankColumns[] = {BlankColumn(1023, 1),
                                      BlankColumn(kOldMinDateFirst, 2 * kOldDateWidth)};

// ---- rows -----------------------------------------------------------------------------------

class Row {
 public:
  // Builds one ProfileField through chained calls, each changing f_ and returning the same Row.
  // The conversion operator then copies the finished field into the table. Kind and field pointer
  // are fixed here; every other member keeps ProfileField's default initialization unless a call
  // sets it.
  Row(const char* name, FieldKind kind, ColumnField field) {
    f_.name = name;
    f_.kind = kind;
    f_.field = field;
  }
  // Low and high are inclusive bounds that SetNumber checks; for text they are a byte count, where
  // a high of 0 turns the length check off. Must come before ReadWithinLimits, which copies the
  // values current at the time of its call.
  Row& Limits(std::int64_t low, std::int64_t high) {
    f_.low = low;
    f_.high = high;
    return *this;
  }
  Row& NonEmpty() {
    f_.nonEmpty = true;
    return *this;
  }
  // Stamps the row's field pointer into the column, so each column in the flattened layout knows
  // which member it fills. A row may add several columns, as NextRun does with its date and time.
  Row& Column(OptionColumn column) {
    column.field = f_.field;
    f_.columns.push_back(column);
    return *this;
  }
  // The last column reads a number outside the field's limits as its fallback.
  Row& ReadWithinLimits() {
    // Acts on the most recently added column, so this call and ZeroReadsAsFallback need a prior
    // Column call. For example, with FilesPerPackage limited to 10..10000, a stored 5 reads as the
    // fallback 250.
    f_.columns.back().validLow = f_.low;
    f_.columns.back().validHigh = f_.high;
    return *this;
  }
  Row& ZeroReadsAsFallback() {
    // Used where the lower limit is above zero: ReservedNumber1655 has limits 1 and up, and a
    // stored 0 reads as its fallback 3.
    f_.columns.back().zeroIsFallback = true;
    return *this;
  }
  Row& OlderPadding(char padding) {
    f_.columns.back().olderPadding = padding;
    return *this;
  }
  Row& Bookkeeping() {
    // OptionsWithoutBookkeeping cuts every column of a field marked here out of an option string.
    f_.bookkeeping = true;
    return *this;
  }
  Row& Default(EditorDefault value) {
    // Default and DefaultWhenNew write the same slot, so the later call wins. Only DefaultWhenNew
    // sets defaultOnlyWhenNew, which makes ApplyEditorDefaultValues skip the field unless it fills
    // a new empty profile.
    f_.editorDefault = std::move(value);
    return *this;
  }
  Row& DefaultWhenNew(EditorDefault value) {
    f_.editorDefault = std::move(value);
    f_.defaultOnlyWhenNew = true;
    return *this;
  }
  // Ties the field to an editor control by name with a conversion, and the fallback defaults to 0.
  // Rows such as WaitMinutes pass the same number as their column fallback, 10.
  Row& Bind(const char* control, EditorConversion conversion, std::int64_t fallback = 0) {
    f_.binding = {control, conversion, fallback};
    return *this;
  }
  // Implicit, so the braced list in BuildFields can hold Rows directly and convert each one to a
  // ProfileField.
  operator ProfileField() const { return f_; }

 private:
  ProfileField f_;
};

// The profile name gets no option column, and SetFieldValue refuses to set it.
Row Name(const char* name) { return Row(name, FieldKind::kName, F(&S::ProfileName)); }
Row Text(const char* name, FieldPtr<std::string> p, std::int64_t maxBytes) {
  // The byte limit becomes high; passing 0, as FileMasks and LastResult do, turns SetText's length
  // check off.
  return Row(name, FieldKind::kText, p).Limits(0, maxBytes);
}
// A base folder is never empty, wherever it is set from ("new", "set").
Row Path(const char* name, FieldPtr<std::string> p) {
  // Paths get 255 as their byte limit, matching the 255-wide text columns of LeftPath and
  // RightPath.
  return Row(name, FieldKind::kPath, p).Limits(0, 255).NonEmpty();
}
Row Flag(const char* name, FieldPtr<bool> p, size_t column) {
  // Each flag row owns one one-position column at the given place.
  return Row(name, FieldKind::kFlag, p).Column(FlagColumn(column));
}
// A flag with a check box of the same name.
Row Check(const char* name, FieldPtr<bool> p, size_t column, const char* control) {
  // Adds the kCheck binding to the control named by the caller.
  return Flag(name, p, column).Bind(control, C::kCheck);
}
Row Int(const char* name, FieldPtr<std::int32_t> p, std::int64_t low, std::int64_t high) {
  // Keeps the caller's inclusive range, so for RepeatMode only 0, 1 and 2 pass SetNumber.
  return Row(name, FieldKind::kInt32, p).Limits(low, high);
}
Row Big(const char* name, FieldPtr<std::int64_t> p) {
  // The limit matches the 13-wide Int64Column that MinSize, MaxSize and MaxPackageFileSize each
  // use.
  return Row(name, FieldKind::kInt64, p).Limits(0, 9999999999999LL);  // 13 digits
}
Row Unsigned(const char* name, FieldPtr<std::uint32_t> p) {
  // The full uint32 range, checked in SetNumber against the parsed 64-bit value before the
  // narrowing cast.
  return Row(name, FieldKind::kUInt32, p).Limits(0, UINT32_MAX);
}
// Date rows set no limits; each row adds its own columns and defaults.
Row Date(const char* name, FieldPtr<double> p) { return Row(name, FieldKind::kDateTime, p); }

// Serves as both the column fallback and the binding fallback of MaxPackageFileSize, so both fall
// back to the same size.
constexpr std::int64_t kDefaultPackageFileSize = 5242880;
// The editor reads the latest date as its day plus this fraction.
constexpr TDateTime kEndOfDayFraction = 0.99999;

// Rows appear in ProfileFields in this order. FindProfileField returns the first name match, and
// ApplyEditorDefaultValues applies defaults in this order. Rows with no Column call, such as
// ProfileName, LastResult and BaseFolderItems, live only in the settings and take no place in the
// option string.
std::vector<ProfileField> BuildFields() {
  // Positions are 1-based: LeftPath takes 1 to 255 and RightPath 256 to 510. Reserved rows write
  // to tReservedOptions through Res. MaxDate's editor default adds kEndOfDayFraction to its day,
  // while its column fallback is the bare day. MaxAgeDays and MinAgeDays both bind to cbFileAge
  // with kFileAge.
  return {
      Name("ProfileName").Bind("tvProfiles", C::kListSelection),
      Path("LeftPath", F(&S::LeftPath)).Column(TextColumn(1, 255)).DefaultWhenNew(std::string(""))
          .Bind("edLeftPath", C::kTrimmedText),
      Path("RightPath", F(&S::RightPath)).Column(TextColumn(256, 255)).DefaultWhenNew(std::string(""))
          .Bind("edRightPath", C::kTrimmedText),
      Text("FileMasks", F(&S::FileMasks), 0).Column(MaskColumn(511)).DefaultWhenNew(std::string("(all)"))
          .Bind("edFileMasks", C::kText),
      Text("ExcludeMasks", F(&S::ExcludeMasks), 0).Column(MaskColumn(766))
          .DefaultWhenNew(std::string("(none)")).Bind("edExcludeMasks", C::kText),
      Check("Ignore2Secs", F(&S::Ignore2Secs), 1021, "cbIgnore2Secs").Default(false),
      Check("Ignore1Hour", F(&S::Ignore1Hour), 1022, "cbIgnore1Hour").Default(false),
      Check("Scheduled", F(&S::Scheduled), 1024, "cbNextRun").Default(false),
      Check("Repeat", F(&S::Repeat), 1025, "cbRepeat").Default(true),
      Check("AutoUpdate", F(&S::AutoUpdate), 1270, "cbAutoUpdate"),
      Date("NextRun", F(&S::NextRun))
          .Column({1026, 10, ColumnKind::kNextRunDate})
          .Column({1036, 10, ColumnKind::kNextRunTime})
          .Bind("pickNextRunDate", C::kDateAndTime),
      Date("LastRun", F(&S::LastRun))
          .Column(DateColumn(1088, 20, 10, 0, RealFallback::kDateTimeText)).Bookkeeping()
          .DefaultWhenNew(0.0).Bind("lbLastRun", C::kLastRun),
      Date("LastModified", F(&S::LastModified)).Column(DateColumn(1737, 20, 10, 0)).Bookkeeping(),
      Text("LastResult", F(&S::LastResult), 0).Bind("lbLastResult", C::kLastResult),
      Int("RepeatDays", F(&S::RepeatDays), 0, 9999).Column(NumberColumn(1046, 4, 0)).Default(1)
          .Bind("edRepeatDays", C::kNumber, 0),
      Int("RepeatHours", F(&S::RepeatHours), 0, 9999).Column(NumberColumn(1050, 4, 0)).Default(0)
          .Bind("edRepeatHours", C::kNumber, 0),
      Int("RepeatMinutes", F(&S::RepeatMinutes), 0, 9999).Column(NumberColumn(1054, 4, 0))
          .Default(0).Bind("edRepeatMinutes", C::kNumber, 0),
      Int("RepeatMode", F(&S::RepeatMode), 0, 2).Column(NumberColumn(1058, 2, 0)).Default(0)
          .Bind("rbRepeatWhileNoError", C::kRepeatChoice),
      Int("RepeatTimes", F(&S::RepeatTimes), 0, INT32_MAX).Column(NumberColumn(1078, 10, 1))
          .Bind("edRepeatTimes", C::kNumber, 1),
      Check("DatabaseSafe", F(&S::DatabaseSafe), 1060, "cbDatabaseSafe").Default(false),
      Check("WaitForFileAccess", F(&S::WaitForFileAccess), 1061, "cbWaitForFileAccess")
          .Default(true),
      Int("WaitMinutes", F(&S::WaitMinutes), 0, 9999).Column(NumberColumn(1062, 4, 0)).Default(10)
          .Bind("edWaitMinutes", C::kNumber, 10),
      Flag("IncludeSubfolders", F(&S::IncludeSubfolders), 1066).DefaultWhenNew(true)
          .Bind("cbIncludeSubfolders", C::kCheckNotUnchecked),
      Flag("UnattendedAlways", F(&S::UnattendedAlways), 1067).Default(false)
          .Bind("rbUnattendedAlways", C::kChoice),
      Check("LeftToRight", F(&S::LeftToRight), 1069, "cbLeftToRight").DefaultWhenNew(true),
      Check("RightToLeft", F(&S::RightToLeft), 1068, "cbRightToLeft").DefaultWhenNew(true),
      Check("SelectBaseFolderItems", F(&S::SelectBaseFolderItems), 1071, "cbSelectBaseFolderItems")
          .DefaultWhenNew(false),
      Check("DetectMoved", F(&S::DetectMoved), 1070, "cbDetectMoved").Default(true),
      Check("CreateEmptyFolders", F(&S::CreateEmptyFolders), 1073, "cbCreateEmptyFolders")
          .Default(false),
      Check("ExactMirror", F(&S::ExactMirror), 1072, "cbExactMirror").Default(false),
      Check("UAOverwriteReadOnly", F(&S::UAOverwriteReadOnly), 1074, "cbUAOverwriteReadOnly")
          .Default(true),
      Check("UAOverwriteLarger", F(&S::UAOverwriteLarger), 1075, "cbUAOverwriteLarger")
          .Default(true),
      Check("UAOverwriteNewer", F(&S::UAOverwriteNewer), 1076, "cbUAOverwriteNewer")
          .Default(false),
      Check("UADeleteFiles", F(&S::UADeleteFiles), 1077, "cbUADeleteFiles").Default(false),
      Check("RecycleOverwritten", F(&S::RecycleOverwritten), 1108, "cbRecycleOverwritten")
          .Default(true),
      Check("RecycleDeleted", F(&S::RecycleDeleted), 1109, "cbRecycleDeleted").Default(true),
      Check("ProcessHiddenFiles", F(&S::ProcessHiddenFiles), 1110, "cbProcessHiddenFiles")
          .Default(false),
      Check("SearchHiddenFolders", F(&S::SearchHiddenFolders), 1111, "cbSearchHiddenFolders")
          .Default(false),
      Check("RemoveEmptiedFolders", F(&S::RemoveEmptiedFolders), 1700, "cbRemoveEmptiedFolders")
          .OlderPadding('J'),
      Flag("MultipleVersions", F(&S::MultipleVersions), 1112).Default(false)
          .Bind("cbMultipleVersions", C::kVersionCount),
      Int("MaxVersions", F(&S::MaxVersions), 0, 9999).Column(NumberColumn(1113, 4, 2)).Default(2)
          .Bind("edMaxVersions", C::kVersionCount),
      Check("UseVersionsFolder", F(&S::UseVersionsFolder), 1117, "cbUseVersionsFolder")
          .Default(true),
      Check("OlderSubfolder", F(&S::OlderSubfolder), 1118, "cbOlderSubfolder").Default(true),
      // The two versions-folder choices exclude each other.
      Check("OlderTree", F(&S::OlderTree), 1698, "cbOlderTree").Default(false),
      Text("VersionsFolder", F(&S::VersionsFolder), 100).NonEmpty()
          .Column(TextColumn(1119, 100)).Default(std::string("Older"))
          .Bind("edVersionsFolder", C::kVersionsFolder),
      Check("WarnReadOnly", F(&S::WarnReadOnly), 1334, "cbWarnReadOnly").OlderPadding('J')
          .Default(true),
      Check("WarnLarger", F(&S::WarnLarger), 1335, "cbWarnLarger").OlderPadding('J')
          .Default(true),
      Check("WarnNewer", F(&S::WarnNewer), 1336, "cbWarnNewer").OlderPadding('J').Default(true),
      Check("WarnDeletions", F(&S::WarnDeletions), 1337, "cbWarnDeletions").OlderPadding('J')
          .Default(true),
      Check("WarnMoving", F(&S::WarnMoving), 1699, "cbWarnMoving").OlderPadding('J'),
      Check("RetryListBuild", F(&S::RetryListBuild), 1271, "cbRetryListBuild"),
      Int("RetrySeconds", F(&S::RetrySeconds), 0, 99999).Column(NumberColumn(1272, 5, 30))
          .Bind("edRetrySeconds", C::kNumber, 30),
      Check("SpeedLimit", F(&S::SpeedLimit), 1277, "cbSpeedLimit").Default(false),
      Row("SpeedLimitMBps", FieldKind::kReal, F(&S::SpeedLimitMBps))
          .Column(RealColumn(1278, 8, 2, 1.0)).Default(1.0).Bind("edSpeedLimit", C::kSpeed),
      Check("FilterSizes", F(&S::FilterSizes), 1286, "cbFilterSizes").Default(false),
      Big("MinSize", F(&S::MinSize)).Column(Int64Column(1287, 13, 0)).Default(std::int64_t{0})
          .Bind("edMinSize", C::kSize, 0),
      Big("MaxSize", F(&S::MaxSize)).Column(Int64Column(1300, 13, static_cast<double>(k64GiB)))
          .Default(k64GiB).Bind("edMaxSize", C::kSize, k64GiB),
      Flag("FilterTimestamps", F(&S::FilterTimestamps), 1313).Default(false)
          .Bind("cbFilterTimestamps", C::kTimestamps),
      Date("MinDate", F(&S::MinDate))
          .Column(DateColumn(1668, 15, 7, kFirstJanuary1900, RealFallback::kOldMinDate))
          .Default(kFirstJanuary1900).Bind("pickMinDate", C::kTimestamps),
      Date("MaxDate", F(&S::MaxDate))
          .Column(DateColumn(1683, 15, 7, kLastDecember2199, RealFallback::kOldMaxDate))
          .Default(kLastDecember2199 + kEndOfDayFraction).Bind("pickMaxDate", C::kTimestamps),
      Int("MaxAgeDays", F(&S::MaxAgeDays), 0, 99999999)
          .Column(NumberColumn(1342, 8, kAgeFilterOff)).Default(kAgeFilterOff)
          .Bind("cbFileAge", C::kFileAge),
      Int("MinAgeDays", F(&S::MinAgeDays), 0, 99999999).Column(NumberColumn(1350, 8, 0))
          .Default(0).Bind("cbFileAge", C::kFileAge),
      Text("VolumeLabel", F(&S::VolumeLabel), 50).Column(TextColumn(1219, 50)).DefaultWhenNew(std::string(""))
          .Bind("cbVolumeLabel", C::kVolumeLabel),
      Check("CacheRightList", F(&S::CacheRightList), 1269, "cbCacheRightList"),
      Flag("SimplifiedPage", F(&S::SimplifiedPage), 1338).Default(true)
          .Bind("tcSchedule", C::kScheduleTab),
      Flag("UseSimplified", F(&S::UseSimplified), 1339).Bind("cbUseSimplified", C::kSimplified),
      Flag("MoveFiles", F(&S::MoveFiles), 1358).Bind("rbMoveFiles", C::kChoice),
      Flag("RunOnShutdown", F(&S::RunOnShutdown), 1360),
      Flag("FavoritesProfile", F(&S::FavoritesProfile), 1361),
      Int("MediumPathMode", F(&S::MediumPathMode), 0, 3).Column(LetterColumn(1363, 3, 2)),
      Flag("FilterAttributes", F(&S::FilterAttributes), 1364),
      Flag("AttrNormal", F(&S::AttrNormal), 1365),
      Flag("AttrHidden", F(&S::AttrHidden), 1366),
      Flag("AttrArchive", F(&S::AttrArchive), 1367),
      Flag("AttrSystem", F(&S::AttrSystem), 1368),
      Flag("AttrReadOnly", F(&S::AttrReadOnly), 1369),
      Flag("CopyNewFiles", F(&S::CopyNewFiles), 1371),
      Flag("BothChangedCheck", F(&S::BothChangedCheck), 1373),
      Int("BothChangedRule", F(&S::BothChangedRule), 0, 5).Column(DigitColumn(1374, 5, 5)),
      Int("DeletionRule", F(&S::DeletionRule), 0, 3).Column(DigitColumn(1376, 3, 0)),
      Int("MovedFilesMode", F(&S::MovedFilesMode), 0, 3).Column(DigitColumn(1664, 3, 2)),
      Row("Weekdays", FieldKind::kWeekdays, F(&S::Weekdays))
          .Column({1663, 1, ColumnKind::kWeekdays}).OlderPadding(static_cast<char>(0x80)),
      Check("UseZipPackages", F(&S::UseZipPackages), 1767, "cbUseZipPackages"),
      Int("FilesPerPackage", F(&S::FilesPerPackage), 10, 10000)
          .Column(NumberColumn(1768, 5, 250)).ReadWithinLimits()
          .Bind("spFilesPerPackage", C::kSpinNumber),
      Big("MaxPackageFileSize", F(&S::MaxPackageFileSize))
          .Column(Int64Column(1773, 13, kDefaultPackageFileSize))
          .Bind("edMaxPackageFileSize", C::kSize, kDefaultPackageFileSize),
      Text("BaseFolderItems", F(&S::BaseFolderItems), 0).DefaultWhenNew(std::string(""))
          .Bind("lbEditList", C::kItemsText),
      Text("ComputerName", F(&S::ComputerName), 16).Column(TextColumn(1703, 16)).Bookkeeping(),
      Unsigned("SystemVolumeSerial", F(&S::SystemVolumeSerial))
          .Column({1719, 16, ColumnKind::kSerial64}).Bookkeeping(),
      Flag("MoveSourceTracking", F(&S::MoveSourceTracking), 1736),
      Int("MediumState", F(&S::MediumState), 0, 3).Column(DigitColumn(1702, 3, 0)).Bookkeeping(),
      Unsigned("MediumSerial", F(&S::MediumSerial)).Column({1757, 8, ColumnKind::kHex}),
      Flag("MediumIsRight", F(&S::MediumIsRight), 1765),
      Flag("MediumIsLeft", F(&S::MediumIsLeft), 1766),
      Int("ReservedNumber1340", Res(&R::Number1340), 0, 99).Column(NumberColumn(1340, 2, 1)),
      Flag("ReservedFlag1359", Res(&R::Flag1359), 1359),
      Flag("ReservedFlag1362", Res(&R::Flag1362), 1362),
      Int("ReservedDigit1370", Res(&R::Digit1370), 0, 9).Column(DigitColumn(1370, 9, 1)),
      Flag("ReservedFlag1372", Res(&R::Flag1372), 1372),
      Flag("ReservedFlag1375", Res(&R::Flag1375), 1375),
      Flag("ReservedFlag1377", Res(&R::Flag1377), 1377),
      Text("ReservedText1378", Res(&R::Text1378), 255).Column(TextColumn(1378, 255)),
      Flag("ReservedFlag1633", Res(&R::Flag1633), 1633),
      // Scrambled differently on every encoding.
      Text("ReservedSecret1634", Res(&R::Secret1634), 15)
          .Column({1634, 20, ColumnKind::kSecret}).Bookkeeping(),
      Flag("ReservedFlag1654", Res(&R::Flag1654), 1654),
      Int("ReservedNumber1655", Res(&R::Number1655), 1, 99999999)
          .Column(NumberColumn(1655, 8, 3)).ZeroReadsAsFallback(),
      Flag("ReservedFlag1665", Res(&R::Flag1665), 1665),
      Flag("ReservedFlag1666", Res(&R::Flag1666), 1666),
      Flag("ReservedFlag1667", Res(&R::Flag1667), 1667),
      Flag("ReservedFlag1701", Res(&R::Flag1701), 1701).OlderPadding('J'),
      Flag("ReservedFlag1735", Res(&R::Flag1735), 1735).Bookkeeping(),
  };
}

// Flattens every row's columns plus the blank ones into one list ordered by first position, which
// gives the option string's layout from left to right.
std::vector<OptionColumn> BuildColumns() {
  std::vector<OptionColumn> columns(std::begin(kBlankColumns), std::end(kBlankColumns));
  for (const ProfileField& field : ProfileFields()) {
    columns.insert(columns.end(), field.columns.begin(), field.columns.end());
  }
  // std::sort is not stable, so this order is well defined only while no two columns share a first
  // position.
  std::sort(columns.begin(), columns.end(),
            [](const OptionColumn& a, const OptionColumn& b) { return a.first < b.first; });
  return columns;
}

}  // namespace

// Built once, on the first call. Later calls return the same static vector, so pointers into it,
// such as those FindProfileField returns, stay valid.
const std::vector<ProfileField>& ProfileFields() {
  static const std::vector<ProfileField> fields = BuildFields();
  return fields;
}

// BuildColumns calls ProfileFields, so the field table is always built before the layout.
const std::vector<OptionColumn>& OptionColumns() {
  static const std::vector<OptionColumn> columns = BuildColumns();
  return columns;
}

}  // namespace zezivov
