// Moves left/a.txt ("new") onto right/a.txt (an old file) in move mode, with right a tmpfs of its
// own so that the move has to copy, and prints "<code> <left content>|<right content>|<temporary
// names left in right>". With a third argument "copy" it copies a left/a.txt of three blocks
// instead; with "fresh" it moves with no old file at right. The copy engine tests run it under strace, which makes the fsync or the close of the
// temporary file, or a read of the source, fail; the temporary name is fixed so that strace can
// name it.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "base/TemporaryNames.h"
#include "engine/run/TemporaryDestination.h"
#include "platform/PlatformTestSupport.h"
#include "support/RecordingProfile.h"

namespace {

// A short file's content; a long one's size (read without reading it: strace may fail reads).
std::string Content(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "(none)";
  if (st.st_size > 16) return std::to_string(st.st_size) + " bytes";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int TemporaryNames(const std::string& folder) {
  int count = 0;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (dirent* entry = ::readdir(dir)) count += zezivov::IsTemporaryName(entry->d_name);
    ::closedir(dir);
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) return 2;
  const std::string left = argv[1];
  const std::string right = argv[2];
  const std::string mode = argc == 4 ? argv[3] : "";
  const bool move = mode != "copy";
  if (const std::string refused = zezivov::test::MountPrivateTmpfs(right, "1m"); !refused.empty()) {
    std::printf("%s\n", refused.c_str());
    return 1;
  }
  std::ofstream(left + "/a.txt") << (move ? std::string("new") : std::string(250000, 'b'));
  if (mode != "fresh") std::ofstream(right + "/a.txt") << "old";
  zezivov::SetTemporaryTokenSource([] { return std::uint64_t{0x1234}; });
  zezivov::test::RecordingOwner owner;
  zezivov::test::RecordingProfile profile(&owner, "probe");
  profile.MoveFiles = move;
  profile.CopyPhase.CopyBufferSize = 102400;
  profile.UnattendedRun = true;
  profile.SetUpConfirmations();
  zezivov::tCopyJob job;
  job.Direction = "L->R";
  job.Name = "a.txt";
  job.SourcePath = left + "/a.txt";
  job.DeletedCounter = &profile.Results.DeletedLeft;
  job.RenamedCounter = &profile.Results.RenamedRight;
  job.FoldersCounter = &profile.Results.FoldersCreatedRight;
  job.DestBase = job.DestFolder = right;
  job.DestPath = right + "/a.txt";
  const std::int32_t code = profile.CopyOrMove(job);
  std::printf("%d %s|%s|%d\n", code, Content(left + "/a.txt").c_str(),
              Content(right + "/a.txt").c_str(), TemporaryNames(right));
  return 0;
}
