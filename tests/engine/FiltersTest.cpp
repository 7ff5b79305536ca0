// Attribute rules, size and date limits, reserved names, backup version names and our
// temporary names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "base/DateTime.h"
#include "base/TemporaryNames.h"
#include "engine/scan/Filters.h"
#include "platform/ItemInfo.h"

namespace zezivov {
namespace {

using platform::kAttributeArchive;
using platform::kAttributeHidden;
using platform::kAttributeReadOnly;
using platform::kAttributeSystem;

// One row of the attribute table: the eight profile switches, the item's attribute bits, whether
// it is a folder, and the answer PassesAttributeRules must give.
struct AttributeCase {
  const char* name;
  bool filter, normal, hidden, archive, system, readOnly;  // FilterAttributes and Attr*
  bool processHidden, searchHidden;
  std::uint32_t attributes;
  bool isFolder;
  bool passes;
};

TEST(Filters, AttributeRules) {
  const std::uint32_t H = kAttributeHidden, A = kAttributeArchive, R = kAttributeReadOnly,
                      S = kAttributeSystem;
  // Without the filter, a hidden file needs ProcessHiddenFiles and a hidden folder needs
  // SearchHiddenFolders, and neither switch stands in for the other. With the filter on, a hidden
  // folder passes with no class allowed, H | A passes through the archive class alone, and A with
  // only the normal class allowed fails.
  for (const AttributeCase& c : {
           AttributeCase{"plain file, no filter", 0, 0, 0, 0, 0, 0, 0, 0, A, false, true},
           AttributeCase{"hidden file, no permission", 0, 0, 0, 0, 0, 0, 0, 0, H | A, false, false},
           AttributeCase{"hidden file, processed", 0, 0, 0, 0, 0, 0, 1, 0, H | A, false, true},
           AttributeCase{"hidden folder, not searched", 0, 0, 0, 0, 0, 0, 1, 0, H, true, false},
           AttributeCase{"hidden folder, searched", 0, 0, 0, 0, 0, 0, 0, 1, H, true, true},
           AttributeCase{"hidden folder, filter on", 1, 0, 0, 0, 0, 0, 0, 0, H, true, true},
           AttributeCase{"filter: hidden class", 1, 0, 1, 0, 0, 0, 0, 0, H, false, true},
           AttributeCase{"filter: archive class", 1, 0, 0, 1, 0, 0, 0, 0, A, false, true},
           AttributeCase{"filter: hidden file through archive", 1, 0, 0, 1, 0, 0, 0, 0, H | A,
                         false, true},
           AttributeCase{"filter: archive not allowed", 1, 1, 0, 0, 0, 0, 0, 0, A, false, false},
           AttributeCase{"filter: normal", 1, 1, 0, 0, 0, 0, 0, 0, 0, false, true},
           AttributeCase{"filter: read-only", 1, 0, 0, 0, 0, 1, 0, 0, R | A, false, true},
           AttributeCase{"filter: system", 1, 0, 0, 0, 1, 0, 0, 0, S, false, true},
           AttributeCase{"filter: nothing allowed", 1, 0, 0, 0, 0, 0, 0, 0, A, false, false},
       }) {
    SCOPED_TRACE(c.name);
    tProfileSettings s;
    s.FilterAttributes = c.filter;
    s.AttrNormal = c.normal;
    s.AttrHidden = c.hidden;
    s.AttrArchive = c.archive;
    s.AttrSystem = c.system;
    s.AttrReadOnly = c.readOnly;
    s.ProcessHiddenFiles = c.processHidden;
    s.SearchHiddenFolders = c.searchHidden;
    EXPECT_EQ(PassesAttributeRules(s, c.attributes, c.isFolder), c.passes);
  }
}

// A file's size and its last-write time in Unix seconds, and whether both limits let it through.
struct LimitCase {
  const char* name;
  std::int64_t size;
  std::int64_t unixTime;
  bool passes;
};

// Local dates with the zone fixed to UTC for the test.
TEST(Filters, SizeAndDateLimitsIncludeBothEnds) {
  // TZ is copied before setenv changes the environment, since the text getenv pointed at need not
  // outlive that change. A null pointer means TZ was unset, and it is unset again at the end.
  const char* zone = std::getenv("TZ");
  const std::string saved = zone != nullptr ? zone : "";
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  tProfileSettings s;
  s.FilterSizes = s.FilterTimestamps = true;
  s.MinSize = 10;
  s.MaxSize = 20;
  s.MinDate = EncodeDate(1970, 1, 1);
  // The time of day rides as a fraction of a day, and 0.99999 of one is 86399 seconds, so the
  // upper limit is 23:59:59 on 1 January 2020.
  s.MaxDate = EncodeDate(2020, 1, 1) + 0.99999;
  // Date edges at size 15: time 0 is the lower limit itself, 1577923140 is 23:59 on the last day,
  // 1577923200 is the midnight after it, and -60 is one minute before 1970.
  for (const LimitCase& c : {
           // 1577880000 is noon of 1 January 2020 UTC, well inside the dates, so the first four
           // rows test only the size limits of 10 and 20.
           LimitCase{"smallest size", 10, 1577880000, true},
           LimitCase{"largest size", 20, 1577880000, true},
           LimitCase{"too small", 9, 1577880000, false},
           LimitCase{"too large", 21, 1577880000, false},
           LimitCase{"1 January 1970, time 0", 15, 0, true},
           LimitCase{"the last day, 23:59", 15, 1577923140, true},
           LimitCase{"the day after", 15, 1577923200, false},
           LimitCase{"31 December 1969", 15, -60, false},
       }) {
    SCOPED_TRACE(c.name);
    FoundItem item{"f.txt", "F.TXT"};
    item.Size = c.size;
    item.LastWrite = platform::FileTimeFromUnix(c.unixTime, 0);
    EXPECT_EQ(PassesFileRules(s, "F.TXT", item), c.passes);
  }
  FoundItem folder{"d", "D"};
  folder.IsFolder = true;
  EXPECT_TRUE(PassesFileRules(s, "D", folder));
  if (zone != nullptr) {
    ::setenv("TZ", saved.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

TEST(Filters, ReservedNamesAreRefusedInAnyCase) {
  tProfileSettings s;
  FoundItem item{"x", ""};
  // Reserved names match without regard to letter case, but only as whole names: the same name
  // followed by ".txt" passes.
  for (const char* name : {"STARTVUVERUV.EXE", "StartVuveruv.exe", "vuveruv.ico"}) {
    EXPECT_FALSE(PassesFileRules(s, name, item)) << name;
  }
  EXPECT_TRUE(PassesFileRules(s, "Vuveruv.ico.txt", item));
  // Names of the same lengths that are not reserved, and a umlaut in a reserved name's place.
  for (const char* name :
       {"STARTVUVERUV.EXX", "vuveruv.icx", "VUVERUV.IC", "STARTV\xC3\xBCVERUV.EX"}) {
    // The umlaut's two bytes keep this name at the 16 bytes of the reserved name it resembles, yet
    // it is neither reserved nor refused.
    EXPECT_TRUE(PassesFileRules(s, name, item)) << name;
    EXPECT_FALSE(IsReservedName(name)) << name;
  }
  EXPECT_TRUE(IsReservedName("startVUVERUV.exe"));
}

struct NameCase {
  const char* name;
  bool versionCopy;
};

TEST(Filters, VersionCopyNames) {
  // The table accepts "$", one or more digits and "$" after a dot, or after "Kopie " following a
  // dot, at the name's end or before a further dot. Capital "KOPIE", no digit, no closing "$" or
  // no dot in front all fail.
  for (const NameCase& c : {
           NameCase{"report.$1$.doc", true},
           NameCase{"report.doc.$12$", true},
           NameCase{"report.Kopie $3$.doc", true},
           NameCase{"report.KOPIE $30$", false},
           NameCase{"report$.doc", false},
           NameCase{"report.$$.doc", false},
           NameCase{"report.$1.doc", false},
           NameCase{"report.doc", false},
           NameCase{"$1$", false},
           NameCase{".$1$", true},
       }) {
    EXPECT_EQ(IsVersionCopyName(c.name), c.versionCopy) << c.name;
  }
}

TEST(Filters, OurTemporaryNames) {
  // The number becomes 16 lowercase hex digits, its leading zero kept, between the path and
  // ".zztmp".
  const std::string made = TemporaryNameFor("/data/a.txt", 0x0123456789abcdefULL);
  EXPECT_EQ(made, "/data/a.txt.0123456789abcdef.zztmp");
  EXPECT_TRUE(IsTemporaryName("a.txt.0123456789abcdef.zztmp"));
  EXPECT_TRUE(IsTemporaryName("x.ffffffffffffffff.zztmp"));
  // Refused: nothing before the digits, capital hex, 15 digits, no digits at all, and an
  // underscore in place of the dot.
  for (const char* other : {".0123456789abcdef.zztmp", "a.0123456789ABCDEF.zztmp",
                            "a.0123456789abcde.zztmp", "a.zztmp", "a_0123456789abcdef.zztmp"}) {
    EXPECT_FALSE(IsTemporaryName(other)) << other;
  }
}

}  // namespace
}  // namespace zezivov
