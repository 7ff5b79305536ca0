#pragma once
// What the platform reports about one file-system item: its kind, attribute word, times and size.
#include <cstdint>

#include "platform/FileTime.h"

namespace zezivov::platform {

// The attribute word. Read-only = no owner write permission; hidden = a name starting with "."
// or the hidden bit kept in the "user.DOSATTRIB" extended attribute; system = from that
// attribute; archive = set for regular files unless that attribute clears it. Links carry
// kAttributeReparsePoint, FIFOs, sockets and device nodes kAttributeDevice.
enum FileAttribute : std::uint32_t {
  kAttributeReadOnly = 0x1,
  kAttributeHidden = 0x2,
  kAttributeSystem = 0x4,
  kAttributeFolder = 0x10,
  kAttributeArchive = 0x20,
  kAttributeDevice = 0x40,
  kAttributeReparsePoint = 0x400,
};

enum class ItemKind { kFile, kFolder, kLink, kFifo, kSocket, kDevice };

struct ItemInfo {
  ItemKind kind = ItemKind::kFile;
  std::uint32_t attributes = 0;
  FileTimes times;         // a link's own times, never its target's
  std::uint64_t size = 0;  // bytes of a file; a link's target text length; 0 for others
  // A "user.DOSATTRIB" value is kept for the item (whatever its form), so a copy takes it over.
  bool dosAttributeStored = false;
  // A file listed without its "user.DOSATTRIB" value being looked at (the listing was asked to
  // leave files' values for later): its attribute word holds what name, kind and mode give, and
  // dosAttributeStored means nothing.
  bool dosAttributeUnread = false;
  bool IsLink() const { return kind == ItemKind::kLink; }
  bool IsFolder() const { return kind == ItemKind::kFolder; }
  // FIFOs, sockets and device nodes: reported so that a scan can skip them, never opened.
  bool IsSpecial() const {
    return kind == ItemKind::kFifo || kind == ItemKind::kSocket || kind == ItemKind::kDevice;
  }
};

}  // namespace zezivov::platform
