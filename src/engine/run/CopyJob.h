#pragma once
// What the run driver hands the copy engine for one file, and the state that the copies of one
// copy phase share (the one data buffer, the speed limit's pacing, the write errors in a row).
#include <cstdint>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/run/FreeSpace.h"
#include "platform/FileTime.h"
#include "platform/FolderHandle.h"

namespace zezivov {

// One file and one direction.
struct tCopyJob {
  std::string Direction;   // "L->R" or "L<-R": log lines and the ZIP decision
  std::string Name;        // shown in the copying window
  std::string SourcePath;  // the file to copy
  // SourcePath's base folder and its folder below it ("" or "/a/b"); without a base the source
  // is opened by its path.
  std::string SourceBase;
  std::string SourceSubFolder;
  platform::FileTime DestTime = 0;    // the entry's destination and source last-write times
  platform::FileTime SourceTime = 0;  // (for the read-only confirmation)
  std::int64_t DestSize = 0;
  std::int64_t SourceSize = 0;
  // The source keeps a "user.DOSATTRIB" value (as the scan found it); without one the copy
  // does not look for it.
  bool SourceHasDosAttribute = true;
  // The scan did not read the source's value: the copy looks for it, and one it cannot read
  // counts as none (as for a scan that could not read it).
  bool SourceDosAttributeUnread = false;
  std::int32_t* DeletedCounter = nullptr;  // files removed from the source side (move mode)
  std::int32_t* RenamedCounter = nullptr;  // files made a backup version on the destination side
  std::int32_t* FoldersCounter = nullptr;  // folders created on the destination side
  std::string DestBase;       // the destination side's base folder
  std::string DestSubFolder;  // the destination's folder below DestBase: "" or "/a/b"
  std::string DestFolder;     // DestBase + DestSubFolder
  std::string DestPath;       // DestFolder + "/" + the file's name
  // The scan found a file at DestPath. When it did not, a file there now has appeared since
  // (another program's new file): it is kept, never replaced (183).
  bool DestListed = true;
};

// The destination folder of the last copy, held open for the copies into the same folder.
struct tHeldFolder {
  std::string base;
  std::string subFolder;
  platform::FolderHandle handle;
};

// Shared by the copies of one copy phase; set up by the run driver at its start.
struct tCopyPhaseState {
  std::vector<char> CopyBuffer;       // blocks that copy_file_range cannot move go through it
  std::int64_t CopyBufferSize = 0;    // 100 kB to 1 MB: the largest file to copy, clamped
  bool SpeedLimited = false;          // the speed-limit box at the last block
  TDateTime LastUpdate = 0;           // the last progress update (the speed limit's pacing)
  std::int64_t BytesAtLastUpdate = 0;
  std::int32_t WriteErrorsInRow = 0;  // files given up in a row for write errors
  std::string ResultNote;             // appended to the run's result line
  std::int32_t PackageFileCount = 0;  // files in the open ZIP package
  tFreeSpaceFigures FreeSpace;        // the destination volumes' free space
  tHeldFolder DestFolder;
  tHeldFolder SourceFolder;  // the source folder of the last copy, likewise
};

}  // namespace zezivov
