/*
 * Maps errno values to the program's result codes and keeps, per thread, the code of the last
 * failure. Fail, FailFromErrno and FailAtPath each store the code in that thread-local slot and
 * return it, so a failure path records and reports in one statement. LastError reads the slot back
 * only on the thread that set it. MapErrnoForPath refines ENOENT by checking the parent folder,
 * and SystemErrorText gives the English text shown for a code.
 */
#include "platform/Errors.h"

#include <sys/stat.h>

#include <cerrno>

#include "base/Path.h"

namespace zezivov::platform {

namespace {
// Each thread sees only its own failures: a code set on another thread, such as a RunBounded
// worker, never reaches this thread's LastError.
thread_local ErrorCode tLastError = kOk;
}

// Several errno values collapse into one code: EACCES, EPERM and EISDIR all give 5, and every
// network fault gives 55. Only EEXIST depends on the context.
ErrorCode MapErrno(int err, ErrnoContext context) {
  switch (err) {
    case 0: return kOk;
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EACCES:
    case EPERM: return kAccessDenied;
    case EAGAIN:
    case ETXTBSY: return kSharingViolation;
    case EBUSY: return kLockViolation;
    // Under kExclusiveCreate EEXIST gives 80; under kGeneral it gives 183.
    case EEXIST: return context == ErrnoContext::kExclusiveCreate ? kFileExists : kAlreadyExists;
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case ENOTEMPTY: return kDirNotEmpty;
    case ENAMETOOLONG: return kFilenameTooLong;
    case EINVAL: return kInvalidParameter;
    case EFBIG: return kFileTooLarge;
    case EROFS: return kWriteProtect;
    case ENOTCONN:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ECONNRESET:
    case ECONNABORTED:
    case ETIMEDOUT:
    case EREMOTEIO:
    case ESTALE: return kUnexpectedNetError;
    case EISDIR: return kAccessDenied;  // a folder opened or deleted as a file
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EBADF: return kInvalidHandle;
    case ENOMEM: return kNotEnoughMemory;
    case EXDEV: return kNotSameDevice;
    case ENOMEDIUM: return kNotReady;
    case EOPNOTSUPP: return kNotSupported;
    case EIO: return kIoDevice;
    case ELOOP: return kCantResolveFilename;
    default: return kGeneralFailure;
  }
}

ErrorCode MapErrnoForPath(int err, const std::string& path, ErrnoContext context) {
  // For a failure on "a/b/c", the parent "a/b" is checked with stat, which follows links. If it
  // cannot be stat'd for any reason, the missing piece is a folder and the result is 3. If the
  // parent exists, or ParentPath gives an empty string, the result stays 2.
  if (err == ENOENT) {
    struct stat st {};
    std::string parent = ParentPath(path);
    if (!parent.empty() && ::stat(parent.c_str(), &st) != 0) return kPathNotFound;
  }
  return MapErrno(err, context);
}

ErrorCode LastError() { return tLastError; }

// errno is not read here: the caller's code is stored exactly as given.
ErrorCode Fail(ErrorCode code) {
  tLastError = code;
  return code;
}

ErrorCode FailAtPath(int err, const std::string& path, ErrnoContext context) {
  return Fail(MapErrnoForPath(err, path, context));
}

// Stores any code, kOk included, without the return a failure path needs.
void SetLastError(ErrorCode code) { tLastError = code; }

// The path is not considered here, so ENOENT always gives 2 and never 3.
ErrorCode FailFromErrno(int err, ErrnoContext context) {
  ErrorCode code = MapErrno(err, context);
  tLastError = code;
  return code;
}

std::string SystemErrorText(ErrorCode code) {
  switch (code) {
    case kOk: return "The operation completed successfully.";
    case kFileNotFound: return "The system cannot find the file specified.";
    case kPathNotFound: return "The system cannot find the path specified.";
    case kAccessDenied: return "Access is denied.";
    case kWriteProtect: return "The media is write protected.";
    case kGeneralFailure: return "A device attached to the system is not functioning.";
    case kSharingViolation:
      return "The process cannot access the file because it is being used by another process.";
    case kLockViolation:
      return "The process cannot access the file because another process has locked a portion "
             "of the file.";
    case kBadNetPath: return "The network path was not found.";
    case kUnexpectedNetError:
      return "The specified network resource or device is no longer available.";
    case kFileExists: return "The file exists.";
    case kInvalidParameter: return "The parameter is incorrect.";
    case kDiskFull: return "There is not enough space on the disk.";
    case kDirNotEmpty: return "The directory is not empty.";
    case kAlreadyExists: return "Cannot create a file when that file already exists.";
    case kFilenameTooLong: return "The filename or extension is too long.";
    case kFileTooLarge: return "The file size exceeds the limit allowed and cannot be saved.";
    case kTooManyOpenFiles: return "The system cannot open the file.";
    case kInvalidHandle: return "The handle is invalid.";
    case kNotEnoughMemory:
      return "Not enough memory resources are available to process this command.";
    case kNotSameDevice: return "The system cannot move the file to a different disk drive.";
    case kNotReady: return "The device is not ready.";
    case kNotSupported: return "The request is not supported.";
    case kIoDevice: return "The request could not be performed because of an I/O device error.";
    case kCantResolveFilename: return "The name of the file cannot be resolved by the system.";
    // Any code without a case gets its number in the text: code 9 gives "Unknown error (9).".
    default: return "Unknown error (" + std::to_string(code) + ").";
  }
}

}  // namespace zezivov::platform
