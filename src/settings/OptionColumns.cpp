/*
 * Builds, once, the ordered table of option string columns. Each entry holds a start counted from
 * 1, a width, a kind and the profile field it fills, either directly or inside ReservedOptions,
 * plus extras such as a fallback, decimals or a largest digit. Small helpers fix the width their
 * kind needs and set those extras, so the table reads as one list. A loop after the list adds
 * range rules to two columns, picked by their start. OptionColumns hands the same static table to
 * both encoder and decoder.
 */
#include "settings/OptionColumns.h"

namespace zezivov {

namespace {

using S = tProfileSettings;
using R = tReservedOptions;

// F fills only the direct member pointer and Res only the reserved one, so FieldPtr::Of reaches
// the field in tProfileSettings itself or in its ReservedOptions.
template <class T>
FieldPtr<T> F(T S::*p) { return {p, nullptr}; }
template <class T>
FieldPtr<T> Res(T R::*p) { return {nullptr, p}; }

OptionColumn Text(size_t first, size_t width, ColumnField field) {
  return {first, width, ColumnKind::kText, field};
}
// Mask columns are always 255 wide. Their kind makes the decoder take the text only when the masks
// field is still empty.
OptionColumn Mask(size_t first, ColumnField field) {
  return {first, 255, ColumnKind::kMaskText, field};
}
OptionColumn Flag(size_t first, ColumnField field) { return {first, 1, ColumnKind::kFlag, field}; }
OptionColumn Blank(size_t first, size_t width) { return {first, width, ColumnKind::kBlank, {}}; }
OptionColumn Number(size_t first, size_t width, ColumnField field, double fallback) {
  OptionColumn c{first, width, ColumnKind::kNumber, field};
  c.fallback = fallback;
  return c;
}
OptionColumn Int64(size_t first, size_t width, ColumnField field, double fallback) {
  OptionColumn c{first, width, ColumnKind::kInt64, field};
  c.fallback = fallback;
  return c;
}
// With the default kValue, an unreadable real takes the plain fallback. DateReal also marks the
// column as a date, so a reading outside the calendar falls back and one inside it snaps to the
// nearest whole second.
OptionColumn Real(size_t first, size_t width, int decimals, ColumnField field, double fallback,
                  RealFallback realFallback = RealFallback::kValue) {
  OptionColumn c{first, width, ColumnKind::kReal, field};
  c.decimals = decimals;
  c.fallback = fallback;
  c.realFallback = realFallback;
  return c;
}
OptionColumn DateReal(size_t first, size_t width, int decimals, ColumnField field,
                      double fallback, RealFallback realFallback = RealFallback::kValue) {
  OptionColumn c = Real(first, width, decimals, field, fallback, realFallback);
  c.isDate = true;
  return c;
}
// One character per value: a digit is '0' plus the value, a letter 'A' plus it. For Letter(1363,
// MediumPathMode, 3, 2), 'A' to 'D' read as 0 to 3 and any other character reads as 2. Encoding
// clamps the value to 0..3.
OptionColumn Digit(size_t first, ColumnField field, int maxDigit, double fallback,
                   ColumnKind kind = ColumnKind::kDigit) {
  OptionColumn c{first, 1, kind, field};
  c.maxDigit = maxDigit;
  c.fallback = fallback;
  return c;
}
OptionColumn Letter(size_t first, ColumnField field, int maxLetter, double fallback) {
  return Digit(first, field, maxLetter, fallback, ColumnKind::kLetter);
}

// List order is position order: each start equals the previous start plus its width. The columns
// run from 1 to 1785, the last being 1773 + 13 - 1, with no gap or overlap. Widening or inserting
// a column shifts every later one, and EncodeOptions returns an empty string when the total
// differs from kOptionStringLength.
std::vector<OptionColumn> BuildColumns() {
  // NextRun spans two entries, the date at 1026 and the time at 1036. The decoder skips both and
  // reads them together. The 20 blanks at 1314 hold older strings' date texts (at 1314 and 1324,
  // 10 wide each), which fill in MinDate and MaxDate as fallbacks.
  std::vector<OptionColumn> c = {
      Text(1, 255, F(&S::LeftPath)),
      Text(256, 255, F(&S::RightPath)),
      Mask(511, F(&S::FileMasks)),
      Mask(766, F(&S::ExcludeMasks)),
      Flag(1021, F(&S::Ignore2Secs)),
      Flag(1022, F(&S::Ignore1Hour)),
      Blank(1023, 1),
      Flag(1024, F(&S::Scheduled)),
      Flag(1025, F(&S::Repeat)),
      {1026, 10, ColumnKind::kNextRunDate, F(&S::NextRun)},
      {1036, 10, ColumnKind::kNextRunTime, F(&S::NextRun)},
      Number(1046, 4, F(&S::RepeatDays), 0),
      Number(1050, 4, F(&S::RepeatHours), 0),
      Number(1054, 4, F(&S::RepeatMinutes), 0),
      Number(1058, 2, F(&S::RepeatMode), 0),
      Flag(1060, F(&S::DatabaseSafe)),
      Flag(1061, F(&S::WaitForFileAccess)),
      Number(1062, 4, F(&S::WaitMinutes), 0),
      Flag(1066, F(&S::IncludeSubfolders)),
      Flag(1067, F(&S::UnattendedAlways)),
      Flag(1068, F(&S::RightToLeft)),
      Flag(1069, F(&S::LeftToRight)),
      Flag(1070, F(&S::DetectMoved)),
      Flag(1071, F(&S::SelectBaseFolderItems)),
      Flag(1072, F(&S::ExactMirror)),
      Flag(1073, F(&S::CreateEmptyFolders)),
      Flag(1074, F(&S::UAOverwriteReadOnly)),
      Flag(1075, F(&S::UAOverwriteLarger)),
      Flag(1076, F(&S::UAOverwriteNewer)),
      Flag(1077, F(&S::UADeleteFiles)),
      Number(1078, 10, F(&S::RepeatTimes), 1),
      DateReal(1088, 20, 10, F(&S::LastRun), 0, RealFallback::kDateTimeText),
      Flag(1108, F(&S::RecycleOverwritten)),
      Flag(1109, F(&S::RecycleDeleted)),
      Flag(1110, F(&S::ProcessHiddenFiles)),
      Flag(1111, F(&S::SearchHiddenFolders)),
      Flag(1112, F(&S::MultipleVersions)),
      Number(1113, 4, F(&S::MaxVersions), 2),
      Flag(1117, F(&S::UseVersionsFolder)),
      Flag(1118, F(&S::OlderSubfolder)),
      Text(1119, 100, F(&S::VersionsFolder)),
      Text(1219, 50, F(&S::VolumeLabel)),
      Flag(1269, F(&S::CacheRightList)),
      Flag(1270, F(&S::AutoUpdate)),
      Flag(1271, F(&S::RetryListBuild)),
      Number(1272, 5, F(&S::RetrySeconds), 30),
      Flag(1277, F(&S::SpeedLimit)),
      Real(1278, 8, 2, F(&S::SpeedLimitMBps), 1.0),
      Flag(1286, F(&S::FilterSizes)),
      Int64(1287, 13, F(&S::MinSize), 0),
      Int64(1300, 13, F(&S::MaxSize), static_cast<double>(k64GiB)),
      Flag(1313, F(&S::FilterTimestamps)),
      Blank(1314, 20),
      Flag(1334, F(&S::WarnReadOnly)),
      Flag(1335, F(&S::WarnLarger)),
      Flag(1336, F(&S::WarnNewer)),
      Flag(1337, F(&S::WarnDeletions)),
      Flag(1338, F(&S::SimplifiedPage)),
      Flag(1339, F(&S::UseSimplified)),
      Number(1340, 2, Res(&R::Number1340), 1),
      Number(1342, 8, F(&S::MaxAgeDays), kAgeFilterOff),
      Number(1350, 8, F(&S::MinAgeDays), 0),
      Flag(1358, F(&S::MoveFiles)),
      Flag(1359, Res(&R::Flag1359)),
      Flag(1360, F(&S::RunOnShutdown)),
      Flag(1361, F(&S::FavoritesProfile)),
      Flag(1362, Res(&R::Flag1362)),
      Letter(1363, F(&S::MediumPathMode), 3, 2),
      Flag(1364, F(&S::FilterAttributes)),
      Flag(1365, F(&S::AttrNormal)),
      Flag(1366, F(&S::AttrHidden)),
      Flag(1367, F(&S::AttrArchive)),
      Flag(1368, F(&S::AttrSystem)),
      Flag(1369, F(&S::AttrReadOnly)),
      Digit(1370, Res(&R::Digit1370), 9, 1),
      Flag(1371, F(&S::CopyNewFiles)),
      Flag(1372, Res(&R::Flag1372)),
      Flag(1373, F(&S::BothChangedCheck)),
      Digit(1374, F(&S::BothChangedRule), 5, 5),
      Flag(1375, Res(&R::Flag1375)),
      Digit(1376, F(&S::DeletionRule), 3, 0),
      Flag(1377, Res(&R::Flag1377)),
      Text(1378, 255, Res(&R::Text1378)),
      Flag(1633, Res(&R::Flag1633)),
      {1634, 20, ColumnKind::kSecret, Res(&R::Secret1634)},
      Flag(1654, Res(&R::Flag1654)),
      Number(1655, 8, Res(&R::Number1655), 3),
      {1663, 1, ColumnKind::kWeekdays, F(&S::Weekdays)},
      Digit(1664, F(&S::MovedFilesMode), 3, 2),
      Flag(1665, Res(&R::Flag1665)),
      Flag(1666, Res(&R::Flag1666)),
      Flag(1667, Res(&R::Flag1667)),
      DateReal(1668, 15, 7, F(&S::MinDate), kFirstJanuary1900, RealFallback::kOldMinDate),
      DateReal(1683, 15, 7, F(&S::MaxDate), kLastDecember2199, RealFallback::kOldMaxDate),
      Flag(1698, F(&S::OlderTree)),
      Flag(1699, F(&S::WarnMoving)),
      Flag(1700, F(&S::RemoveEmptiedFolders)),
      Flag(1701, Res(&R::Flag1701)),
      Digit(1702, F(&S::MediumState), 3, 0),
      Text(1703, 16, F(&S::ComputerName)),
      {1719, 16, ColumnKind::kSerial64, F(&S::SystemVolumeSerial)},
      Flag(1735, Res(&R::Flag1735)),
      Flag(1736, F(&S::MoveSourceTracking)),
      DateReal(1737, 20, 10, F(&S::LastModified), 0),
      {1757, 8, ColumnKind::kHex, F(&S::MediumSerial)},
      Flag(1765, F(&S::MediumIsRight)),
      Flag(1766, F(&S::MediumIsLeft)),
      Flag(1767, F(&S::UseZipPackages)),
      Number(1768, 5, F(&S::FilesPerPackage), 250),
      Int64(1773, 13, F(&S::MaxPackageFileSize), 5242880),
  };
  // Columns are matched by their start, so these numbers must follow any move. FilesPerPackage
  // then reads 10..10000 as written and anything else, such as 5 or 20000, as 250. The number at
  // 1655 reading 0 takes its fallback, 3.
  for (OptionColumn& column : c) {
    if (column.first == 1768) {
      column.validLow = 10;
      column.validHigh = 10000;
    }
    if (column.first == 1655) column.zeroIsFallback = true;
  }
  return c;
}

}  // namespace

// The table is built on the first call. C++ runs that initialization once even when first calls
// come from several threads, and every later call returns the same reference.
const std::vector<OptionColumn>& OptionColumns() {
  static const std::vector<OptionColumn> columns = BuildColumns();
  return columns;
}

}  // namespace zezivov
