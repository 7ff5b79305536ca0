/*
 * Answers questions about this computer and process: the host name from uname, a private per-user
 * temporary folder, the local time as a TDateTime, and sleeping. PrivateTempFolder keeps, under a
 * mutex, one made folder per TEMP path and checks it again on each call before reusing it.
 */
#include "platform/Machine.h"

#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>

#include "base/Path.h"
#include "platform/UserFolders.h"

namespace zezivov::platform {

namespace {

std::string ReadComputerName() {
  struct utsname names {};
  // On failure the name is empty, and since ComputerName keeps the first answer it stays empty for
  // the process.
  if (::uname(&names) != 0) return "";
  return names.nodename;
}

// Ours, a folder, not a link, and closed to everyone else.
bool IsOurPrivateFolder(const std::string& folder) {
  struct stat st {};
  // lstat, so a link at the path is not taken for the folder; the mode test rejects any group or
  // other permission bit.
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

}  // namespace

const std::string& ComputerName() {
  static const std::string name = ReadComputerName();
  return name;
}

ErrorCode PrivateTempFolder(std::string& folder) {
  static std::mutex mutex;
  static std::map<std::string, std::string> madeInTemp;
  std::lock_guard<std::mutex> lock(mutex);
  const std::string temp = TempFolder();
  auto known = madeInTemp.find(temp);
  // A folder that vanished or changed owner or mode is replaced by a new one, and the map entry
  // for this TEMP is overwritten.
  if (known != madeInTemp.end() && IsOurPrivateFolder(known->second)) {
    folder = known->second;
    return kOk;
  }
  std::string pattern = JoinPath(temp, "zezivov-XXXXXX");
  // mkdtemp replaces the six X's in place and creates the folder with mode 0700.
  if (::mkdtemp(pattern.data()) == nullptr) return FailAtPath(errno, pattern);
  madeInTemp[temp] = pattern;
  folder = pattern;
  return kOk;
}

TDateTime LocalNow() {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  struct tm fields {};
  ::localtime_r(&now.tv_sec, &fields);
  return EncodeDate(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday) +
         EncodeTime(fields.tm_hour, fields.tm_min, fields.tm_sec == 60 ? 59 : fields.tm_sec,
                    static_cast<int>(now.tv_nsec / 1000000));
}

void SleepMilliseconds(unsigned milliseconds) {
  if (milliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace zezivov::platform
