/*
 * Reads mount tables with libmount into MountEntry values and answers questions over them: which
 * mount holds a path, which known mount points are not mounted, which file-system types are
 * network or virtual, and which mounted share serves a "//server/share/rest" path. ReadMountTable
 * is the only function that calls libmount; the others work on the vectors it returns and rely on
 * their order where a later entry must win over an earlier one.
 */
#include "platform/MountTable.h"

#include <libmount.h>
#include <sys/sysmacros.h>

#include <memory>
#include <set>

#include "base/Path.h"
#include "base/Text.h"

namespace zezivov::platform {

namespace {

// Lets unique_ptr release the table and iterator through libmount's own functions.
struct TableDeleter {
  void operator()(libmnt_table* table) const { mnt_unref_table(table); }
};
struct IterDeleter {
  void operator()(libmnt_iter* iter) const { mnt_free_iter(iter); }
};

// libmount returns null for absent fields; they become empty strings.
std::string Text(const char* value) { return value != nullptr ? value : ""; }

MountEntry EntryOf(libmnt_fs* fs) {
  MountEntry entry;
  entry.target = Text(mnt_fs_get_target(fs));
  entry.source = Text(mnt_fs_get_source(fs));
  entry.fsType = Text(mnt_fs_get_fstype(fs));
  const dev_t device = mnt_fs_get_devno(fs);
  entry.major = ::major(device);
  entry.minor = ::minor(device);
  return entry;
}

// Skips lines libmount cannot parse rather than losing the whole table.
int IgnoreParseError(libmnt_table*, const char*, int) { return 1; }

// "//server/share" with nothing or only "/" after it.
std::optional<std::string> SmbRest(const MountEntry& entry, const std::string& server,
                                   const std::string& share, const std::string& rest) {
  // A source counts only when it names exactly this share with at most delimiters after it, server
  // and share compared case-folded: "//nas/data/" matches "//NAS/Data/x" with rest "/x", while
  // "//nas/data/sub" does not.
  std::string s, sh, sourceRest;
  if (!SplitNetworkPath(entry.source, s, sh, sourceRest) ||
      !StripTrailingDelims(sourceRest).empty()) {
    return std::nullopt;
  }
  if (!SameTextFolded(s, server) || !SameTextFolded(sh, share)) return std::nullopt;
  return rest;
}

// "server:/export" where /export is a whole-segment prefix of /share/rest.
std::optional<std::string> NfsRest(const MountEntry& entry, const std::string& server,
                                   const std::string& onServer) {
  // Example: source "nas:/export/home" and onServer "/export/home/ann/x" give exported
  // "/export/home" and rest "/ann/x".
  const size_t colon = entry.source.find(":/");
  if (colon == std::string::npos || !SameTextFolded(entry.source.substr(0, colon), server)) {
    return std::nullopt;
  }
  const std::string exported = StripTrailingDelims(entry.source.substr(colon + 1));
  // An export that strips to nothing is rejected, as is one longer than the path asked for.
  if (exported.empty() || onServer.size() < exported.size() ||
      !SameTextFolded(onServer.substr(0, exported.size()), exported)) {
    return std::nullopt;
  }
  // Whole segments only: "/export/homes/x" does not lie below "/export/home".
  if (onServer.size() > exported.size() && onServer[exported.size()] != kPathDelim) {
    return std::nullopt;
  }
  return onServer.substr(exported.size());
}

}  // namespace

std::optional<std::vector<MountEntry>> ReadMountTable(const std::string& file) {
  std::unique_ptr<libmnt_table, TableDeleter> table(mnt_new_table());
  if (!table) return std::nullopt;
  mnt_table_set_parser_errcb(table.get(), IgnoreParseError);
  // A file that cannot be parsed at all gives none, unlike a readable empty table, which gives an
  // empty list.
  if (mnt_table_parse_file(table.get(), file.c_str()) != 0) return std::nullopt;
  std::unique_ptr<libmnt_iter, IterDeleter> iter(mnt_new_iter(MNT_ITER_FORWARD));
  std::vector<MountEntry> entries;
  libmnt_fs* fs = nullptr;
  // If the iterator cannot be made, the result is an empty list rather than none.
  while (iter && mnt_table_next_fs(table.get(), iter.get(), &fs) == 0) {
    entries.push_back(EntryOf(fs));
  }
  return entries;
}

std::optional<MountEntry> MountHolding(const std::vector<MountEntry>& table,
                                       const std::string& path) {
  const MountEntry* best = nullptr;
  for (const MountEntry& entry : table) {
    if (!IsPathAtOrBelow(path, entry.target)) continue;
    // ">=" lets the later of two equal targets win, as with a mount stacked on the same point;
    // otherwise the deepest target wins: for "/home/ann", "/home" beats "/".
    if (best == nullptr || entry.target.size() >= best->target.size()) best = &entry;
  }
  if (best == nullptr) return std::nullopt;
  return *best;
}

std::optional<MountEntry> UnmountedMountPointAbove(const std::vector<MountEntry>& known,
                                                   const std::string& mounted,
                                                   const std::string& path) {
  for (const MountEntry& entry : known) {
    // Looks for a known point strictly deeper than the mount that actually holds path and lying
    // between the two, e.g. mounted "/", known "/mnt/usb", path "/mnt/usb/a": the path sits where
    // a file system belongs but is not mounted. The first such entry in known's order is returned.
    if (!IsAbsolutePath(entry.target) || entry.target.size() <= mounted.size()) continue;
    if (IsPathAtOrBelow(path, entry.target) && IsPathAtOrBelow(entry.target, mounted)) {
      return entry;
    }
  }
  return std::nullopt;
}

std::vector<std::string> UnmountedMountPoints(const std::vector<MountEntry>& mounted,
                                              const std::vector<MountEntry>& known) {
  const auto point = [](const std::string& target) {
    // Paths are cleaned and trailing delimiters stripped so "/mnt/x/" and "/mnt/x" compare equal.
    return StripTrailingDelims(CleanPath(target), true);
  };
  std::set<std::string> inUse;
  for (const MountEntry& entry : mounted) {
    // autofs entries are trigger points, not real mounts, so they do not count as in use; their
    // targets are offered as idle below unless a real mount sits there. The set sorts and
    // de-duplicates the result.
    if (entry.fsType != "autofs") inUse.insert(point(entry.target));
  }
  std::set<std::string> idle;
  const auto consider = [&](const MountEntry& entry) {
    if (IsAbsolutePath(entry.target) && inUse.count(point(entry.target)) == 0) {
      idle.insert(point(entry.target));
    }
  };
  for (const MountEntry& entry : known) consider(entry);
  for (const MountEntry& entry : mounted) {
    if (entry.fsType == "autofs") consider(entry);
  }
  return {idle.begin(), idle.end()};
}

bool IsNetworkFileSystem(const std::string& fsType) {
  static const std::set<std::string> kNetwork = {"cifs",      "smb3",       "smbfs", "nfs",
                                                 "nfs4",      "ncpfs",      "afs",   "ceph",
                                                 "glusterfs", "fuse.sshfs", "davfs", "9p"};
  return kNetwork.count(fsType) != 0;
}

bool IsVirtualFileSystem(const std::string& fsType) {
  static const std::set<std::string> kVirtual = {"tmpfs", "ramfs", "overlay",  "autofs",
                                                 "proc",  "sysfs", "devtmpfs", "squashfs"};
  // Every type starting with "fuse" is virtual, including "fuse.sshfs", which also counts as
  // network.
  return kVirtual.count(fsType) != 0 || StartsWith(fsType, "fuse");
}

bool SplitNetworkPath(const std::string& path, std::string& server, std::string& share,
                      std::string& rest) {
  // The shortest form "//s/x" has five characters; server and share must be non-empty, and rest is
  // empty or starts with a delimiter: "//nas/data/a/b" gives "nas", "data" and "/a/b".
  if (path.size() < 5 || path[0] != kPathDelim || path[1] != kPathDelim) return false;
  const size_t serverEnd = path.find(kPathDelim, 2);
  if (serverEnd == std::string::npos || serverEnd == 2) return false;
  size_t shareEnd = path.find(kPathDelim, serverEnd + 1);
  if (shareEnd == std::string::npos) shareEnd = path.size();
  if (shareEnd == serverEnd + 1) return false;
  server = path.substr(2, serverEnd - 2);
  share = path.substr(serverEnd + 1, shareEnd - serverEnd - 1);
  rest = path.substr(shareEnd);
  return true;
}

std::optional<ShareMount> NetworkShareMount(const std::vector<MountEntry>& table,
                                            const std::string& networkPath) {
  std::string server, share, rest;
  if (!SplitNetworkPath(networkPath, server, share, rest)) return std::nullopt;
  // For NFS the share is the first segment of the path on the server.
  const std::string onServer = "/" + share + rest;
  // Walked from the end so a later entry wins over an earlier one; types starting with "nfs"
  // include nfs4.
  for (auto it = table.rbegin(); it != table.rend(); ++it) {
    std::optional<std::string> below;
    if (it->fsType == "cifs" || it->fsType == "smb3" || it->fsType == "smbfs") {
      below = SmbRest(*it, server, share, rest);
    } else if (StartsWith(it->fsType, "nfs")) {
      below = NfsRest(*it, server, onServer);
    }
    if (below) return ShareMount{*it, *below};
  }
  return std::nullopt;
}

}  // namespace zezivov::platform
