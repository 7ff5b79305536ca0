#pragma once
// The folders that a run may have emptied (sources of moved files, folders whose files were
// deleted), to be removed at the end of the copy phase when they are empty. Sorted, so that
// worked from the last to the first every folder comes before the folder that holds it.
#include <set>
#include <string>

namespace zezivov {

using FolderRemovalList = std::set<std::string>;

}  // namespace zezivov
