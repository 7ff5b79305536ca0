#pragma once
// What the steps of one copy tell each other: the destination as it was found before anything
// was written, and the source as it was copied (a move deletes only that source).
#include <cstdint>

#include "engine/run/ResultCodes.h"
#include "platform/FileHandle.h"

namespace zezivov {

struct tDestinationFacts {
  bool exists = false;            // a file or link was at the destination path
  bool isLink = false;
  std::uint32_t attributes = 0;   // its attribute word (unknown: kUnknownAttributes)
  bool setAside = false;          // already made a backup version or moved to the trash
};

struct tCopiedSource {
  bool known = false;             // the copy is complete and identity is what it copied
  platform::FileIdentity identity;
};

// A refused read-only question: a copy reports the destination as read-only (101); a move
// passes the refusal on.
inline std::int32_t CopyRefusal(std::int32_t code) {
  return code == kResultConfirmationDenied ? kResultDestReadOnlyOrFull : code;
}

// Whether two identities name the same unchanged file: the same inode, size and last write.
inline bool SameUnchangedFile(const platform::FileIdentity& a, const platform::FileIdentity& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.lastWriteNs == b.lastWriteNs;
}

}  // namespace zezivov
