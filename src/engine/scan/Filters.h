#pragma once
// The filters a found item passes before it becomes an entry: attributes, reserved names, size
// and date limits, and the names of backup versions. Each looks at one item of one side.
#include <cstdint>
#include <string>

#include "engine/scan/FoundItem.h"
#include "settings/ProfileSettings.h"

namespace zezivov {

// The attribute rules (hidden items need permission; with the attribute filter on, files pass
// through the classes it allows and folders always pass).
bool PassesAttributeRules(const tProfileSettings& settings, std::uint32_t attributes,
                          bool isFolder);

// Reserved names, size and date limits. name: the item's name as the merge compares it.
bool PassesFileRules(const tProfileSettings& settings, const std::string& name,
                     const FoundItem& item);

// The start program and icon the run puts on a removable medium, refused in any letter case.
bool IsReservedName(const std::string& name);

// The name has the form of a backup version made by the run: "report.$1$.doc",
// "report.doc.$12$", "report.Kopie $3$.doc".
bool IsVersionCopyName(const std::string& name);

// The size texts of the editor: "1.5 M", "64 G", "100 k", "1536"; defaultValue when unreadable.
std::int64_t ParseSizeText(const std::string& text, std::int64_t defaultValue);
// 1536 -> "1.500 k", 64 GiB -> "64.000 G".
std::string SizeEditText(std::int64_t bytes);

}  // namespace zezivov
