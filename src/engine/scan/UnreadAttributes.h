#pragma once
// The stored attributes the scan left unread (unattended, it reads files' "user.DOSATTRIB"
// values only where the attribute filter asks for them or nothing pairs with the file): once
// the list is built, the entries whose place in it hangs on a hidden bit have it read, and
// those it hides are taken out, as the scan would have left them out.
namespace zezivov {

class tSyncProfilePrep;

// everyEntry: also the pairs of one size and time on both sides, which the decisions leave
// without an action. A review window or a filter showing unaffected entries can show them (and
// a user act on them), and moving files removes a source folder only when it was taken over
// whole, which a hidden pair inside it denies.
void ReadUnreadAttributes(tSyncProfilePrep& profile, bool everyEntry);

}  // namespace zezivov
