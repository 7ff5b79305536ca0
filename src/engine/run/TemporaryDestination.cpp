/*
 * Picks temporary names and manages one temporary destination file from creation to Keep or
 * Discard. The name is fixed at construction. created_ records that a file or link exists under
 * that name, and unnamed_ that the file has none. Discard, also run by the destructor, removes
 * only what created_ marks.
 */
#include "engine/run/TemporaryDestination.h"

#include <mutex>
#include <random>

#include "base/TemporaryNames.h"

namespace zezivov {

namespace {

// A folder entry holds 255 bytes; the suffix takes 23 of them.
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::size_t kSuffixBytes = 1 + kTemporaryTokenDigits + kTemporarySuffix.size();

std::function<std::uint64_t()>& TokenSource() {
  // An empty source makes NextTemporaryToken fall back to RandomToken.
  static std::function<std::uint64_t()> source;
  return source;
}

std::uint64_t RandomToken() {
  // The generator is seeded once, on first use.
  static std::mt19937_64 generator{std::random_device{}()};
  return generator();
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string TemporaryFileName(const std::string& name, std::uint64_t token) {
  std::size_t keep = name.size();
  if (keep + kSuffixBytes > kMaxNameBytes) {
    keep = kMaxNameBytes - kSuffixBytes;
    while (keep > 1 && IsContinuationByte(name[keep])) --keep;
  }
  return TemporaryNameFor(std::string_view(name).substr(0, keep), token);
}

void SetTemporaryTokenSource(std::function<std::uint64_t()> source) {
  TokenSource() = std::move(source);
}

std::uint64_t NextTemporaryToken() { return TokenSource() ? TokenSource()() : RandomToken(); }

tTemporaryDestination::tTemporaryDestination(const platform::FolderHandle& folder,
                                             const std::string& finalName)
    : folder_(folder),
      finalName_(finalName),
      name_(TemporaryFileName(finalName, NextTemporaryToken())) {}

tTemporaryDestination::~tTemporaryDestination() { Discard(); }

platform::ErrorCode tTemporaryDestination::CreateFile(bool unnamed) {
  // Any refusal of a file without a name leaves the named one to report what is wrong.
  if (unnamed && folder_.CreateUnnamedFile(0600, file_) == platform::kOk) {
    // created_ stays false, since there is no name for Discard to remove.
    unnamed_ = true;
    return platform::kOk;
  }
  const platform::ErrorCode code = folder_.CreateFile(name_, 0600, file_);
  created_ = code == platform::kOk;
  return code;
}

platform::ErrorCode tTemporaryDestination::CreateLink(const std::string& target) {
  const platform::ErrorCode code = folder_.CreateLink(target, name_);
  created_ = code == platform::kOk;
  return code;
}

platform::ErrorCode tTemporaryDestination::Close() {
  // For an unnamed file, the open handle is kept in unnamedFile_, because Keep can name it only
  // while it is open.
  return unnamed_ ? file_.CloseKeeping(unnamedFile_) : file_.Close();
}

platform::ErrorCode tTemporaryDestination::Keep(bool replace) {
  if (unnamed_) {
    // A name can only be added: replacing goes through a named temporary file.
    if (replace || !unnamedFile_.IsOpen()) return platform::Fail(platform::kInvalidParameter);
    const platform::ErrorCode code = folder_.LinkUnnamed(unnamedFile_, finalName_);
    (void)unnamedFile_.Close();
    return code;
  }
  const platform::ErrorCode code = folder_.Rename(name_, finalName_, replace);
  // Once renamed, nothing is left under name_ for Discard to remove. On failure created_ stays
  // set, so the temporary file is removed.
  if (code == platform::kOk) created_ = false;
  return code;
}

void tTemporaryDestination::Discard() {
  if (file_.IsOpen()) (void)file_.Close();
  if (unnamedFile_.IsOpen()) (void)unnamedFile_.Close();
  if (created_) {
    // The caller's error code is saved and restored around Remove, so cleanup after a failed step
    // does not replace the error that step reports.
    const platform::ErrorCode error = platform::LastError();
    (void)folder_.Remove(name_);
    platform::SetLastError(error);
    created_ = false;
  }
}

}  // namespace zezivov
