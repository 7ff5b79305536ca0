#pragma once
// The stored attributes the scan left unread (it reads files' "user.DOSATTRIB" values only
// where the attribute filter asks for them): before anything is decided, the entries whose
// place in the list hangs on a hidden bit have it read, and those it hides are taken out, as
// the scan would have left them out.
namespace zezivov {

class tSyncProfilePrep;

// everyEntry: also the pairs of one size and time on both sides, which the decisions leave
// alone in every mode; a review window can show them, and its user can act on them.
void ReadUnreadAttributes(tSyncProfilePrep& profile, bool everyEntry);

}  // namespace zezivov
