#pragma once
// The root of the profile class chain: a profile's settings, their option string, and the
// operations every profile class shares. The engine and window classes derive from it.
#include <string>
#include <vector>

#include "settings/ProfileSettings.h"
#include "settings/RunOutcome.h"

namespace zezivov {

// The editor page as the window-bound profile class sees it; defined by the windows layer.
class TProfileForm;

// One parsed base folder item.
struct tBaseFolderItem {
  std::string Text;       // the item's folder path with "/" separators, marks and file list cut
  std::string Path;       // Text made relative to a base folder where it lies below one
  std::string FileList;   // "|name|name|", or empty when the whole folder takes part
  bool Obsolete = false;  // "?": listed, but given no action
  bool AllSubfolders = false;  // "*": the folder with all its subfolders

  bool operator==(const tBaseFolderItem&) const = default;
};

class tSyncProfileBase : public tProfileSettings {
 public:
  tSyncProfileBase();
  explicit tSyncProfileBase(const std::string& name);
  virtual ~tSyncProfileBase();
  tSyncProfileBase(const tSyncProfileBase&) = default;
  tSyncProfileBase& operator=(const tSyncProfileBase&) = default;

  // The virtual operations, in slot order.
  // Slot 0: copies the editor page's controls into the fields.
  virtual void ReadFromForm(TProfileForm& form) = 0;
  // Slot 1: shows the fields in the editor page.
  virtual void ShowInForm(TProfileForm& form) = 0;
  // Slot 2: runs the profile once and says how it ended (CopyPhaseCompleted gives the classic
  // yes/no answer where a caller needs it).
  virtual RunOutcome Execute(bool unattended, bool withReview) = 0;
  // Slot 3: base folder item paths are compared relative to the base folders.
  virtual bool UseRelativeItemPaths() const = 0;
  // Slot 4: records this computer's name and system volume serial (when empty, or always).
  virtual void StampComputer(bool force);

  // The 1785-byte option string of the current fields; "" should a column ever come out of
  // another width (such a string must never be stored).
  std::string EncodeOptions() const;
  // Fills the fields from an option string; false (nothing changed) below 1067 bytes.
  bool DecodeOptions(const std::string& text);

  bool IsDangerousUnattended(bool scheduled) const;
  // Moves MinDate and MaxDate to the file-age filter's days, counted back from now.
  void UpdateAgeDates();

  // The "reset to default values" of the editor page: the editor defaults of the field table.
  void ApplyEditorDefaults();
  // What the editor's "Create a new, empty profile" sets, editor defaults included.
  void ApplyNewEmptyProfile();
  // Move mode and exact mirror are switched off while both directions are on.
  void ApplyDirectionRules();

  // Rebuilds LeftItems and RightItems from BaseFolderItems.
  void ParseBaseFolderItems(bool upperCase);
  // A few CR LF-ended lines describing the profile.
  std::string ProfileSummary(bool withSchedule, bool withLastRun);

  // Derived from BaseFolderItems by ParseBaseFolderItems; never stored.
  std::vector<tBaseFolderItem> LeftItems;
  std::vector<tBaseFolderItem> RightItems;
  // The items text was "*": everything of both sides takes part.
  bool AllItemsSelected = false;
};

}  // namespace zezivov
