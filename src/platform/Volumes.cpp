/*
 * Answers questions about the volume holding a path without letting a stalled file system block
 * the caller. AskVolume reads the mount table and fstab and maps a "//server/share" path onto the
 * local mount serving it. It then hands copies of the tables to ExamineVolume, which RunBounded
 * runs within the query limit; a timeout becomes kUnexpectedNetError for a network volume and
 * kNotReady otherwise. ExamineVolume rejects paths below unmounted known mount points, resolves
 * the nearest existing ancestor and finds its mount, then adds space from statvfs and facts from
 * sysfs, udev links and libblkid as the Depth asks. The public queries differ in the Depth they
 * pass and the fields they copy out.
 */
#include "platform/Volumes.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

#include "base/Path.h"
#include "platform/BoundedCall.h"
#include "platform/MountTable.h"
#include "platform/SystemRoots.h"
#include "platform/VolumeIdentity.h"

namespace zezivov::platform {

namespace {

// Milliseconds, atomic so that SetVolumeQueryLimit and readers on other threads may meet; each
// bounded call reads it once, when the call is made.
std::atomic<long long> gQueryLimitMs{3000};

struct Tables {
  std::vector<MountEntry> mounted;
  std::vector<MountEntry> known;  // fstab: mount points that may or may not be mounted now
};

// How much a query learns about the volume beyond its mount entry.
enum class Depth { kMountOnly, kSpace, kFacts };

// The worker's whole result: the other fields are filled for the Depth asked only when code is
// kOk, and Failed leaves them all empty.
struct Answer {
  ErrorCode code = kOk;
  MountEntry holding;
  VolumeFacts facts;
  std::uint64_t freeForCaller = 0;
  std::uint64_t totalBytes = 0;
};

Answer Failed(ErrorCode code) {
  Answer answer;
  answer.code = code;
  return answer;
}

// A mount counts as network by its file system type, by a "//server/share" source, or by an
// nfs-style "server:/path" source holding ":/".
bool IsNetworkSource(const MountEntry& entry) {
  return IsNetworkFileSystem(entry.fsType) || IsNetworkPath(entry.source) ||
         entry.source.find(":/") != std::string::npos;
}

// 21 or 53 when path lies below a mount point that is known but not mounted now.
ErrorCode CheckMounted(const Tables& tables, const std::string& path, bool networkPath) {
  const std::optional<MountEntry> holding = MountHolding(tables.mounted, path);
  if (!holding) return kOk;
  // An autofs entry as the holding mount means the automount point has nothing mounted on it now.
  if (holding->fsType == "autofs") return networkPath ? kBadNetPath : kNotReady;
  // Otherwise an fstab mount point between the holding mount's target and path that is not mounted
  // means path lies where a volume is absent; it is a network failure when either the path or that
  // entry is network.
  if (auto known = UnmountedMountPointAbove(tables.known, holding->target, path)) {
    return networkPath || IsNetworkSource(*known) ? kBadNetPath : kNotReady;
  }
  return kOk;
}

struct CanonicalPath {
  std::string existing;  // the real path of the nearest existing ancestor (or path itself)
  std::string full;      // that with the rest of path appended
};

// Volume questions about a folder not made yet are answered for the volume it will be made on.
std::optional<CanonicalPath> CanonicalExistingPrefix(const std::string& path, int& err) {
  std::string head = path;
  std::string rest;
  // Each round in which realpath fails with ENOENT or ENOTDIR moves one name from head to the
  // front of rest: for "/mnt/d/new/sub" with only "/mnt/d" existing, rest ends as "/new/sub", and
  // full is the real path of "/mnt/d" with that appended.
  for (;;) {
    if (char* resolved = ::realpath(head.c_str(), nullptr)) {
      CanonicalPath result{resolved, resolved};
      std::free(resolved);
      if (!rest.empty()) result.full = CleanPath(result.existing + rest);
      return result;
    }
    // Any other errno, such as EACCES or ELOOP, ends the search with that error rather than
    // climbing past it.
    if (errno != ENOENT && errno != ENOTDIR) {
      err = errno;
      return std::nullopt;
    }
    const std::string parent = ParentPath(head);
    // Climbing stops when ParentPath gives nothing new; with no existing ancestor at all the error
    // is ENOENT.
    if (parent.empty() || parent == head) {
      err = ENOENT;
      return std::nullopt;
    }
    rest = "/" + FileNamePart(head) + rest;
    head = parent;
  }
}

VolumeIdentity IdentityOf(const MountEntry& entry, const SystemRoots& roots) {
  std::string kernelName = KernelDeviceName(roots.sysfs, entry.major, entry.minor);
  // When sysfs has no name for major:minor, a device path as source still gives one: "/dev/sdb1"
  // gives "sdb1".
  if (kernelName.empty() && IsAbsolutePath(entry.source)) kernelName = FileNamePart(entry.source);
  VolumeIdentity identity = IdentityFromUdevNames(roots.devDisk, kernelName);
  // A UUID among the udev links is enough; only without one is the device itself read.
  if (!identity.uuid.empty()) return identity;
  VolumeIdentity probed;
  struct stat st {};
  // An absolute source that is itself a regular file or block device is probed directly; otherwise
  // the node /dev/<kernelName> is.
  if (IsAbsolutePath(entry.source) && ::stat(entry.source.c_str(), &st) == 0 &&
      (S_ISREG(st.st_mode) || S_ISBLK(st.st_mode))) {
    // A failed probe may have filled some fields, so it is reset to empty.
    if (!ProbeIdentity(entry.source, probed)) probed = {};
  } else if (!kernelName.empty()) {
    if (!ProbeIdentity("/dev/" + kernelName, probed)) probed = {};
  }
  // A udev label is kept over the probed one; the UUID comes from the probe, since the udev one
  // was empty.
  if (identity.label.empty()) identity.label = probed.label;
  identity.uuid = probed.uuid;
  return identity;
}

VolumeFacts FactsOf(const MountEntry& entry, const SystemRoots& roots) {
  VolumeFacts facts;
  facts.mountPoint = entry.target;
  facts.source = entry.source;
  facts.fileSystem = entry.fsType;
  facts.network = IsNetworkSource(entry);
  // Network, virtual and major-0 mounts have no device to ask, so removable stays false, label
  // stays empty and serial stays 0.
  const bool local = !facts.network && !IsVirtualFileSystem(entry.fsType) && entry.major != 0;
  facts.removable = local && IsRemovableDevice(roots.sysfs, entry.major, entry.minor);
  if (local) {
    const VolumeIdentity identity = IdentityOf(entry, roots);
    facts.label = identity.label;
    facts.serial = SerialFromUuid(identity.uuid);
  }
  return facts;
}

// Everything that touches the file system; runs on the bounded worker.
Answer ExamineVolume(const std::string& path, const Tables& tables, const SystemRoots& roots,
                     bool networkPath, Depth depth) {
  // This first check uses only the tables and the path's text, so an absent known mount is
  // reported before any call touches the path.
  if (ErrorCode code = CheckMounted(tables, CleanPath(path), networkPath); code != kOk) {
    return Failed(code);
  }
  int err = 0;
  const std::optional<CanonicalPath> canonical = CanonicalExistingPrefix(path, err);
  if (!canonical) return Failed(MapErrnoForPath(err, path));
  const std::optional<MountEntry> holding = MountHolding(tables.mounted, canonical->full);
  if (!holding) return Failed(kPathNotFound);
  // Checked again on the resolved path, since a link may lead below another unmounted mount point.
  if (ErrorCode code = CheckMounted(tables, canonical->full, networkPath); code != kOk) {
    return Failed(code);
  }
  Answer answer;
  answer.holding = *holding;
  // kMountOnly stops before statvfs, so QueryMountPoint never asks the volume itself.
  if (depth == Depth::kMountOnly) return answer;
  struct statvfs space {};
  // statvfs is asked about the existing ancestor, since the full path may not exist yet.
  if (::statvfs(canonical->existing.c_str(), &space) != 0) return Failed(MapErrno(errno));
  // f_bavail counts blocks free to an unprivileged caller and f_blocks all data blocks, both in
  // units of f_frsize.
  answer.freeForCaller = static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize;
  answer.totalBytes = static_cast<std::uint64_t>(space.f_blocks) * space.f_frsize;
  if (depth == Depth::kFacts) answer.facts = FactsOf(*holding, roots);
  return answer;
}

ErrorCode LoadTables(const SystemRoots& roots, Tables& tables) {
  std::optional<std::vector<MountEntry>> mounted = ReadMountTable(roots.mountInfo);
  // Without the mount table nothing can be answered; fstab is optional and reads as empty when it
  // cannot be read.
  if (!mounted) return Fail(kGeneralFailure);
  tables.mounted = std::move(*mounted);
  tables.known = ReadMountTable(roots.fstab).value_or(std::vector<MountEntry>{});
  return kOk;
}

ErrorCode AskVolume(const std::string& path, Depth depth, Answer& answer) {
  const SystemRoots roots = CurrentSystemRoots();
  Tables tables;
  if (ErrorCode code = LoadTables(roots, tables); code != kOk) return code;
  std::string local = path;
  const bool networkPath = IsNetworkPath(path);
  if (networkPath) {
    const std::optional<ShareMount> share = NetworkShareMount(tables.mounted, path);
    if (!share) return Fail(kBadNetPath);
    // The share's mount target takes the place of "//server/share": "//srv/share/a" served at
    // "/mnt/s" becomes "/mnt/s/a".
    local = CleanPath(share->entry.target + share->rest);
  }
  const std::optional<MountEntry> lexical = MountHolding(tables.mounted, CleanPath(local));
  // Decided from the path's text and the table before the worker starts, so picking the timeout's
  // code needs no file system call.
  const bool networkVolume = networkPath || (lexical && IsNetworkSource(*lexical));
  std::optional<Answer> result = RunBounded<Answer>(
      [local, tables, roots, networkPath, depth] {
        return ExamineVolume(local, tables, roots, networkPath, depth);
      },
      VolumeQueryLimit());
  // An empty result means the worker did not finish within the limit.
  if (!result) return Fail(networkVolume ? kUnexpectedNetError : kNotReady);
  if (result->code != kOk) return Fail(result->code);
  answer = std::move(*result);
  return kOk;
}

// The real path of folder, or "" when it cannot be had within the query limit.
std::string RealFolderPath(const std::string& folder) {
  // realpath can block on a stalled mount, so it runs under the same limit; a timeout and a
  // failure both give "".
  std::optional<std::string> real = RunBounded<std::string>(
      [folder]() -> std::string {
        char* resolved = ::realpath(folder.c_str(), nullptr);
        std::string result = resolved != nullptr ? resolved : "";
        std::free(resolved);
        return result;
      },
      VolumeQueryLimit());
  return real.value_or("");
}

}  // namespace

bool IsNetworkPath(const std::string& path) {
  std::string server, share, rest;
  return SplitNetworkPath(path, server, share, rest);
}

ErrorCode ResolveNetworkPath(const std::string& path, std::string& localPath) {
  if (!IsNetworkPath(path)) return Fail(kInvalidParameter);
  const std::optional<std::vector<MountEntry>> table =
      ReadMountTable(CurrentSystemRoots().mountInfo);
  if (!table) return Fail(kGeneralFailure);
  const std::optional<ShareMount> share = NetworkShareMount(*table, path);
  if (!share) return Fail(kBadNetPath);
  localPath = CleanPath(share->entry.target + share->rest);
  return kOk;
}

ErrorCode QueryVolume(const std::string& path, VolumeFacts& facts) {
  Answer answer;
  if (ErrorCode code = AskVolume(path, Depth::kFacts, answer); code != kOk) return code;
  facts = std::move(answer.facts);
  return kOk;
}

ErrorCode QueryMountPoint(const std::string& path, MountState& state) {
  Answer answer;
  if (ErrorCode code = AskVolume(path, Depth::kMountOnly, answer); code != kOk) return code;
  state.mountPoint = answer.holding.target;
  state.network = IsNetworkSource(answer.holding);
  return kOk;
}

ErrorCode UnmountedMountPointsBelow(const std::string& folder, std::vector<std::string>& below) {
  below.clear();
  Tables tables;
  if (ErrorCode code = LoadTables(CurrentSystemRoots(), tables); code != kOk) return code;
  const std::vector<std::string> idle = UnmountedMountPoints(tables.mounted, tables.known);
  if (idle.empty()) return kOk;  // the usual machine: nothing else to look at
  // The folder is compared in two forms, as written (cleaned, trailing delimiters stripped) and as
  // resolved through links, since fstab may name either.
  std::vector<std::string> forms = {StripTrailingDelims(CleanPath(folder), true)};
  const std::string real = RealFolderPath(folder);
  if (!real.empty() && real != forms[0]) forms.push_back(real);
  for (const std::string& point : idle) {
    for (const std::string& form : forms) {
      // Only points strictly below a form count, and each point is reported once, relative to the
      // first form it lies below: folder "/media" with point "/media/usb" gives "/usb", while the
      // root form keeps the point whole.
      if (point == form || !IsPathAtOrBelow(point, form)) continue;
      below.push_back(form == "/" ? point : point.substr(form.size()));
      break;
    }
  }
  // Sorting and unique drop duplicates, which arise when two different points give the same
  // relative path under the two forms.
  std::sort(below.begin(), below.end());
  below.erase(std::unique(below.begin(), below.end()), below.end());
  return kOk;
}

ErrorCode QueryVolumeSpace(const std::string& path, std::uint64_t& freeForCaller,
                           std::uint64_t& totalBytes) {
  Answer answer;
  if (ErrorCode code = AskVolume(path, Depth::kSpace, answer); code != kOk) return code;
  freeForCaller = answer.freeForCaller;
  totalBytes = answer.totalBytes;
  return kOk;
}

ErrorCode ProbeVolumeFile(const std::string& deviceOrImage, VolumeFacts& facts) {
  struct stat st {};
  // stat comes first so that an absent or unreachable file gets the code for its own errno rather
  // than the probe's plain false.
  if (::stat(deviceOrImage.c_str(), &st) != 0) return FailAtPath(errno, deviceOrImage);
  VolumeIdentity identity;
  if (!ProbeIdentity(deviceOrImage, identity)) {
    // A failed probe is told apart by read access: an unreadable file is denied, and a readable
    // one holds no known file system.
    return Fail(::access(deviceOrImage.c_str(), R_OK) != 0 ? kAccessDenied : kInvalidParameter);
  }
  // Only source, label, file system and serial are set; the mount point and both flags keep
  // whatever facts held.
  facts.source = deviceOrImage;
  facts.label = identity.label;
  facts.fileSystem = identity.fsType;
  facts.serial = SerialFromUuid(identity.uuid);
  return kOk;
}

std::uint32_t VolumeSerialFromUuid(const std::string& uuid) { return SerialFromUuid(uuid); }

std::uint32_t SystemVolumeSerial() {
  // A function-local static is initialised once, thread-safely, on the first call; a failed query
  // caches 0 for the rest of the process.
  static const std::uint32_t serial = [] {
    VolumeFacts facts;
    return QueryVolume("/", facts) == kOk ? facts.serial : 0;
  }();
  return serial;
}

void SetVolumeQueryLimit(std::chrono::milliseconds limit) { gQueryLimitMs = limit.count(); }

std::chrono::milliseconds VolumeQueryLimit() {
  return std::chrono::milliseconds(gQueryLimitMs.load());
}

}  // namespace zezivov::platform
