#include "platform/Trash.h"

#include <gio/gio.h>
#include <sys/stat.h>

#include <cerrno>

namespace zezivov::platform {

namespace {

ErrorCode CodeOfGioError(const GError* error) {
  if (error == nullptr || error->domain != G_IO_ERROR) return kGeneralFailure;
  switch (error->code) {
    case G_IO_ERROR_NOT_FOUND: return kFileNotFound;
    case G_IO_ERROR_PERMISSION_DENIED: return kAccessDenied;
    case G_IO_ERROR_READ_ONLY: return kWriteProtect;
    case G_IO_ERROR_NO_SPACE: return kDiskFull;
    case G_IO_ERROR_NOT_SUPPORTED: return kNotSupported;
    case G_IO_ERROR_BUSY: return kSharingViolation;
    default: return kGeneralFailure;
  }
}

}  // namespace

ErrorCode MoveToTrash(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return FailAtPath(errno, path);
  // The local file system directly: a desktop's virtual file system modules (gvfs) would add a
  // session bus to a plain rename.
  GFile* file = g_vfs_get_file_for_path(g_vfs_get_local(), path.c_str());
  GError* error = nullptr;
  const gboolean trashed = g_file_trash(file, nullptr, &error);
  g_object_unref(file);
  if (trashed) return kOk;
  const ErrorCode code = CodeOfGioError(error);
  g_clear_error(&error);
  return Fail(code);
}

}  // namespace zezivov::platform
