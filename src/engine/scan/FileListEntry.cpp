#include "engine/scan/FileListEntry.h"

namespace zezivov {

namespace {

// One empty text for every entry at the base level.
const std::shared_ptr<const std::string>& EmptyText() {
  static const auto empty = std::make_shared<const std::string>();
  return empty;
}

}  // namespace

SharedText::SharedText() : text_(EmptyText()) {}

SharedText::SharedText(std::string text)
    : text_(text.empty() ? EmptyText() : std::make_shared<const std::string>(std::move(text))) {}

}  // namespace zezivov
