#pragma once
// The program's version as the user sees it.
namespace zezivov {
inline constexpr const char* kProgramTitle = "Zezivov";
inline constexpr const char* kVersionText = "1.26a";
inline constexpr const char* kBuildText = "100";
}  // namespace zezivov
