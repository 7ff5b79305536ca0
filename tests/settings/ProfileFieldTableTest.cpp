// The one table of profile fields: every row is consistent with itself, the editor's bindings
// leave exactly the fields without a control alone, and the bookkeeping columns are those the
// change test ignores.
#include <set>
#include <variant>

#include "ProfileTestSupport.h"
#include "settings/ProfileFields.h"

namespace zezivov::test {
namespace {

class ProfileFieldTableTest : public ProfileTest {};

template <class T>
constexpr bool kIsFieldPtr = !std::is_same_v<T, std::monostate>;

// The type a row's field holds, as the index of the matching EditorDefault alternative; -1 for
// a type no editor default can have.
int DefaultIndexOfField(const ColumnField& field) {
  return std::visit(
      [](const auto& p) -> int {
        using Ptr = std::decay_t<decltype(p)>;
        if constexpr (!kIsFieldPtr<Ptr>) {
          return -1;
        } else {
          using T = std::decay_t<decltype(p.Of(std::declval<tProfileSettings&>()))>;
          if constexpr (std::is_same_v<T, bool>) return 1;
          if constexpr (std::is_same_v<T, std::int32_t>) return 2;
          if constexpr (std::is_same_v<T, std::int64_t>) return 3;
          if constexpr (std::is_same_v<T, double>) return 4;
          if constexpr (std::is_same_v<T, std::string>) return 5;
          return -1;
        }
      },
      field);
}

TEST_F(ProfileFieldTableTest, EveryRowIsConsistent) {
  std::set<std::string> names;
  for (const ProfileField& f : ProfileFields()) {
    SCOPED_TRACE(f.name);
    EXPECT_TRUE(names.insert(f.name).second) << "named twice";
    EXPECT_NE(f.field.index(), 0u) << "no field";
    for (const OptionColumn& column : f.columns) {
      EXPECT_EQ(column.field, f.field) << "a column of another field at " << column.first;
      EXPECT_GE(column.width, 1u);
    }
    // A default of another type than its field would silently never be applied.
    if (!std::holds_alternative<std::monostate>(f.editorDefault)) {
      EXPECT_EQ(static_cast<int>(f.editorDefault.index()), DefaultIndexOfField(f.field));
    }
    if (f.binding.bound()) {
      EXPECT_NE(f.binding.control, nullptr);
    }
  }
}

// The editor gives no control to these fields; everything else has one. A field missing a
// binding would be reset or lost by the editor, a binding too many would invent a control.
TEST_F(ProfileFieldTableTest, FieldsWithoutABindingAreThoseWithoutAControl) {
  const std::set<std::string> withoutControl = {
      "LastModified",       "RunOnShutdown",      "FavoritesProfile",   "MediumPathMode",
      "FilterAttributes",   "AttrNormal",         "AttrHidden",         "AttrArchive",
      "AttrSystem",         "AttrReadOnly",       "CopyNewFiles",       "BothChangedCheck",
      "BothChangedRule",    "DeletionRule",       "MovedFilesMode",     "Weekdays",
      "ComputerName",       "SystemVolumeSerial", "MoveSourceTracking", "MediumState",
      "MediumSerial",       "MediumIsRight",      "MediumIsLeft",       "ReservedNumber1340",
      "ReservedFlag1359",   "ReservedFlag1362",   "ReservedDigit1370",  "ReservedFlag1372",
      "ReservedFlag1375",   "ReservedFlag1377",   "ReservedText1378",   "ReservedFlag1633",
      "ReservedSecret1634", "ReservedFlag1654",   "ReservedNumber1655", "ReservedFlag1665",
      "ReservedFlag1666",   "ReservedFlag1667",   "ReservedFlag1701",   "ReservedFlag1735",
  };
  std::set<std::string> unbound;
  for (const ProfileField& f : ProfileFields()) {
    if (!f.binding.bound()) unbound.insert(f.name);
  }
  EXPECT_EQ(unbound, withoutControl);
}

TEST_F(ProfileFieldTableTest, ResetToDefaultsLeavesPathsMasksAndFieldsWithoutDefaultAlone) {
  tSettingsProfile p;
  FillEveryField(p);
  tSettingsProfile reset = p;
  reset.ApplyEditorDefaults();
  EXPECT_EQ(reset.LeftPath, p.LeftPath);
  EXPECT_EQ(reset.FileMasks, p.FileMasks);
  EXPECT_EQ(reset.VolumeLabel, p.VolumeLabel);
  EXPECT_EQ(reset.BaseFolderItems, p.BaseFolderItems);
  EXPECT_EQ(reset.LastRun, p.LastRun);
  EXPECT_EQ(reset.AutoUpdate, p.AutoUpdate);
  EXPECT_EQ(reset.RetrySeconds, p.RetrySeconds);
  EXPECT_EQ(reset.Weekdays, p.Weekdays);
  EXPECT_FALSE(reset.ExactMirror);
  EXPECT_FALSE(reset.OlderTree);  // "as a subfolder in each folder" is the default choice
  EXPECT_EQ(reset.MaxAgeDays, kAgeFilterOff);
  EXPECT_EQ(reset.SpeedLimitMBps, 1.0);
  EXPECT_EQ(reset.MaxDate, EncodeDate(2199, 12, 31) + 0.99999);
}

// LastRun, LastModified, the computer stamp, the medium state, the flag after it and the
// scrambled reserved text: positions 1088-1107, 1634-1653 and 1702-1756.
TEST_F(ProfileFieldTableTest, BookkeepingColumnsAreTheRunsOwn) {
  std::string numbered(kOptionStringLength, ' ');
  for (size_t i = 0; i < numbered.size(); ++i) numbered[i] = static_cast<char>(i % 251);
  std::string expected = numbered;
  expected.erase(1736, 20).erase(1701, 34).erase(1633, 20).erase(1087, 20);
  EXPECT_EQ(OptionsWithoutBookkeeping(numbered), expected);
}

}  // namespace
}  // namespace zezivov::test
