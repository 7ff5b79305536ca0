// "Remove From List All Files With This Extension..." of the review window.
#include <algorithm>
#include <unordered_set>

#include "base/Text.h"
#include "engine/decide/ReviewEditing.h"
#include "engine/ProgressDialog.h"
#include "engine/QuestionRoutines.h"
#include "engine/SyncProfileRun.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsProfile.h"

namespace zezivov {

namespace {

// The placeholder for an empty mask list, replaced outright rather than appended to.
constexpr const char* kNoMasks = "(none)";
// The progress bar moves every 4096 rows, so a large list does not update it on every row.
constexpr std::int32_t kProgressStep = 4096;

// Folder rows on either side are never removed by extension.
bool IsFileRow(const TFileListEntry& e) { return !e.LeftIsFolder && !e.RightIsFolder; }

// Empty pieces are kept: "a;;b" gives "a", "" and "b", and "" gives one empty piece.
std::vector<std::string> SplitMasks(const std::string& masks) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= masks.size()) {
    const size_t end = std::min(masks.find(';', start), masks.size());
    parts.push_back(masks.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Each text is quoted and the texts are separated by a comma and a blank, as in ".tmp" followed by
// ".bak".
std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) {
    joined += (joined.empty() ? "\"" : ", \"") + text + "\"";
  }
  return joined;
}

}  // namespace

bool ExtensionStorable(const std::string& extension) {
  if (extension.empty()) return false;
  // A ';' would split the mask, and '*', '?', '[' or ']' would let it match more than this one
  // extension.
  if (extension.find_first_of(";[]*?") != std::string::npos) return false;
  return extension.front() != ' ' && extension.back() != ' ';
}

std::string AppendExclusion(const std::string& masks, const std::string& extension) {
  const std::string mask = "*" + extension;
  if (masks.empty() || masks == kNoMasks) return mask;
  const std::vector<std::string> present = SplitMasks(masks);
  // Masks are compared whole and with exact case, so "*.TMP" already present does not keep "*.tmp"
  // from being appended.
  if (std::find(present.begin(), present.end(), mask) != present.end()) return masks;
  return masks + ";" + mask;
}

void ReviewEditor::StoreExclusions(const std::vector<std::string>& extensions) {
  auto append = [&extensions](std::string masks) {
    for (const std::string& extension : extensions) masks = AppendExclusion(masks, extension);
    return masks;
  };
  profile_.ExcludeMasks = append(profile_.ExcludeMasks);
  // The stored profile gets the exclusions now, whatever becomes of the run; what else is
  // stored there stays as it is.
  if (!profile_.ProfileName.empty()) {
    // Without a profile name only the run's masks change; otherwise the stored profile is loaded
    // by name and updated in the same way.
    tSettingsProfile stored(profile_.ProfileName);
    UpdateProfile(stored, [&append](tSyncProfileBase& p) {
      p.ExcludeMasks = append(p.ExcludeMasks);
      return std::string();
    });
  }
  profile_.ShowChangesInEditor();
}

bool ReviewEditor::RemoveExtensions(std::int32_t first, std::int32_t last) {
  if (!ValidSelection(first, last)) return false;
  const std::string question =
      first == last ? "Store the exclusion of file extension \"" +
                          NameExtension(EntryOfRow(first).Name) + "\" in the profile?"
                    : "Store the exclusion of these file extensions in the profile?";
  // A negative answer cancels with nothing removed, 1 removes the rows and stores the exclusions,
  // and any other answer removes them without storing.
  const int answer = Decide(question, true, true);
  if (answer < 0) return false;
  std::vector<std::string> extensions;  // each once, in the order of the rows
  std::unordered_set<std::string> folded;
  for (std::int32_t row = first; row <= last; ++row) {
    const TFileListEntry& e = EntryOfRow(row);
    const std::string extension = NameExtension(e.Name);
    if (!IsFileRow(e) || extension.empty()) continue;
    // Extensions are matched case-folded, and the first spelling of each is the one kept for
    // storing: ".JPG" after ".jpg" adds nothing.
    if (folded.insert(FoldCase(extension)).second) extensions.push_back(extension);
  }
  ProgressDialog* progress = Progress();
  if (progress != nullptr) progress->StartProgress(RowCount(), false);
  // The removal scans every row of the list, not only the selection; files without an extension
  // are kept, since an empty extension never enters the folded set.
  KeepRows([&](std::int32_t row) {
    if (progress != nullptr && row % kProgressStep == 0) progress->SetProgressPosition(row);
    const TFileListEntry& e = EntryOfRow(row);
    return !IsFileRow(e) || !folded.contains(FoldCase(NameExtension(e.Name)));
  });
  if (progress != nullptr) progress->FinishProgress();
  if (answer != 1) return true;
  std::vector<std::string> storable;
  std::vector<std::string> refused;
  // The storable ones are stored together and the rest are reported, although their rows are
  // already gone.
  for (const std::string& extension : extensions) {
    (ExtensionStorable(extension) ? storable : refused).push_back(extension);
  }
  if (!storable.empty()) StoreExclusions(storable);
  if (!refused.empty()) {
    ShowWarning("These extensions were removed from the list but cannot be stored as exclusions: " +
                Joined(refused));
  }
  return true;
}

}  // namespace zezivov
