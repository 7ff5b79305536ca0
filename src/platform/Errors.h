#pragma once
// Result codes: 0 for success, else the Windows-style codes the program acts on, mapped from
// errno. Every failing platform call also sets the calling thread's last error.
// Codes 9 and 54 are never produced here: a locked file answers 32, a network fault 55.
#include <cstdint>
#include <string>

namespace zezivov::platform {

using ErrorCode = std::uint32_t;

inline constexpr ErrorCode kOk = 0;
inline constexpr ErrorCode kFileNotFound = 2;
inline constexpr ErrorCode kPathNotFound = 3;
inline constexpr ErrorCode kAccessDenied = 5;
inline constexpr ErrorCode kWriteProtect = 19;
inline constexpr ErrorCode kSharingViolation = 32;
inline constexpr ErrorCode kLockViolation = 33;
inline constexpr ErrorCode kBadNetPath = 53;
inline constexpr ErrorCode kUnexpectedNetError = 55;
inline constexpr ErrorCode kFileExists = 80;
inline constexpr ErrorCode kInvalidParameter = 87;
inline constexpr ErrorCode kDiskFull = 112;
inline constexpr ErrorCode kDirNotEmpty = 145;
inline constexpr ErrorCode kAlreadyExists = 183;
inline constexpr ErrorCode kFilenameTooLong = 206;
inline constexpr ErrorCode kFileTooLarge = 223;
inline constexpr ErrorCode kGeneralFailure = 31;
inline constexpr ErrorCode kTooManyOpenFiles = 4;
inline constexpr ErrorCode kInvalidHandle = 6;
inline constexpr ErrorCode kNotEnoughMemory = 8;
inline constexpr ErrorCode kNotSameDevice = 17;
inline constexpr ErrorCode kNotReady = 21;
inline constexpr ErrorCode kNotSupported = 50;
inline constexpr ErrorCode kIoDevice = 1117;
inline constexpr ErrorCode kCantResolveFilename = 1921;

enum class ErrnoContext {
  kGeneral,
  kExclusiveCreate,  // EEXIST means "file exists" (80) rather than "already exists" (183)
};

// Maps an errno value to its result code (unknown values give kGeneralFailure).
ErrorCode MapErrno(int err, ErrnoContext context = ErrnoContext::kGeneral);

// Maps errno for a failure on path: ENOENT becomes 3 when the parent folder is missing.
ErrorCode MapErrnoForPath(int err, const std::string& path,
                          ErrnoContext context = ErrnoContext::kGeneral);

ErrorCode LastError();
void SetLastError(ErrorCode code);

// Sets the last error from errno and returns the mapped code.
ErrorCode FailFromErrno(int err, ErrnoContext context = ErrnoContext::kGeneral);

// Sets the last error to code and returns it, so a failure path reads "return Fail(kX);".
ErrorCode Fail(ErrorCode code);

// Sets the last error from errno for a failure on path (see MapErrnoForPath) and returns it.
ErrorCode FailAtPath(int err, const std::string& path,
                     ErrnoContext context = ErrnoContext::kGeneral);

// English text for a result code ("Access is denied." for 5); a generic text for unknown codes.
std::string SystemErrorText(ErrorCode code);

// Why a folder that is a known mount point with nothing mounted on it is not read. Its code is
// kNotReady, as the volume queries answer for such a folder; this text says more than 21's.
inline constexpr const char* kNotMountedText = "The volume is not mounted.";

}  // namespace zezivov::platform
