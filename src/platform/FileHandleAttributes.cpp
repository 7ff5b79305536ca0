// The permission bits and the DOS attribute value of an open file, so that a copy takes them over
// from its source without a path that could name something else meanwhile.
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>

#include "platform/FileHandle.h"

namespace zezivov::platform {

namespace {

constexpr const char* kDosAttributeName = "user.DOSATTRIB";
constexpr std::size_t kDosAttributeMax = 256;

bool NoUserAttributes(int err) { return err == ENODATA || err == ENOTSUP || err == ERANGE; }

}  // namespace

ErrorCode FileHandle::Permissions(unsigned& permissions) const {
  if (fd_ < 0) return Fail(kInvalidHandle);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return FailFromErrno(errno);
  permissions = st.st_mode & 07777;
  return kOk;
}

ErrorCode FileHandle::CopyDosAttributesFrom(const FileHandle& source, bool valueSeen) {
  if (fd_ < 0 || source.fd_ < 0) return Fail(kInvalidHandle);
  char value[kDosAttributeMax];
  const ssize_t length = ::fgetxattr(source.fd_, kDosAttributeName, value, sizeof value);
  if (length < 0) return NoUserAttributes(errno) || !valueSeen ? kOk : FailFromErrno(errno);
  if (::fsetxattr(fd_, kDosAttributeName, value, static_cast<std::size_t>(length), 0) != 0) {
    return errno == ENOTSUP ? kOk : FailFromErrno(errno);
  }
  return kOk;
}

}  // namespace zezivov::platform
