/*
 * Holds an INI text as sections of entries in file order, with case-folded indexes from a section
 * name to its position and, per section, from a key to its entry position. Parse builds the
 * document line by line and keeps anything that is not a first-seen key as a raw entry; Serialize
 * writes it back with the byte-order mark and the first line end found. Read, Write and Delete
 * look names up through SectionPosition and KeyPosition, so any change to sections_ or entries
 * must keep sectionIndex_ and keyIndexes_ in step. IniChangeSet collects writes and deletes and
 * replays them onto another document. Values holding line ends are escaped behind a marker as %XX.
 */
#include "base/IniDocument.h"

#include <iterator>

#include "base/Text.h"

namespace zezivov {

namespace {

// A marker no value written by another program begins with in practice; values that do begin
// with it are escaped too, so the marker never misreads a verbatim value.
constexpr std::string_view kEscapedMarker = "{zz-escaped}";

// Parse strips it from the front and Serialize puts it back when byteOrderMark_ is set.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The newline keeps the two names apart, so section "ab" with key "c" and section "a" with key
// "bc" fold to different strings.
std::string FoldedKey(std::string_view section, std::string_view key) {
  return FoldCase(section) + '\n' + FoldCase(key);
}

// The text's lines without their ends (CR LF, LF or a lone CR; the last line may have none),
// and the first line end found ("" when there is none).
std::vector<std::string_view> SplitLines(std::string_view text, std::string_view& firstEnd) {
  std::vector<std::string_view> lines;
  firstEnd = "";
  size_t begin = 0;
  while (begin < text.size()) {
    // A CR directly followed by LF is one line end: "a\r\nb\rc" gives a, b, c with firstEnd
    // "\r\n". A final line end adds no empty line, and empty text gives no lines.
    const size_t at = text.find_first_of("\r\n", begin);
    if (at == std::string_view::npos) {
      lines.push_back(text.substr(begin));
      break;
    }
    const size_t endSize = text.compare(at, 2, "\r\n") == 0 ? 2 : 1;
    if (firstEnd.empty()) firstEnd = text.substr(at, endSize);
    lines.push_back(text.substr(begin, at - begin));
    begin = at + endSize;
  }
  return lines;
}

// The key a line would give when read ("" for a line that gives none).
std::string KeyOfLine(std::string_view line) {
  // The key is the trimmed text before the first '='; "=x", comments starting with ';' and section
  // lines give "", so Parse keeps them raw.
  const std::string trimmed = TrimBlanks(line);
  const size_t eq = line.find('=');
  if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '[' || eq == std::string_view::npos) {
    return "";
  }
  return TrimBlanks(line.substr(0, eq));
}

// -1 marks a non-hex character, which makes DecodeIniValue keep a '%' as written.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

// Only values with CR or LF, or starting with the marker, are escaped, and then only CR, LF and
// '%' become %XX: "a\nb" becomes the marker plus "a%0Ab". '%' has to be escaped too, or a literal
// "%0A" in such a value would decode to a line feed.
std::string EncodeIniValue(std::string_view value) {
  bool needsEscape = value.find_first_of("\r\n") != std::string_view::npos ||
                     StartsWith(value, kEscapedMarker);
  if (!needsEscape) return std::string(value);
  std::string out(kEscapedMarker);
  static const char* kHex = "0123456789ABCDEF";
  for (char ch : value) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '\r' || c == '\n' || c == '%') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

// A text without the marker is returned as it stands; after it, a '%' not followed by two hex
// digits is kept as written.
std::string DecodeIniValue(std::string_view stored) {
  if (!StartsWith(stored, kEscapedMarker)) return std::string(stored);
  std::string out;
  for (size_t i = kEscapedMarker.size(); i < stored.size(); ++i) {
    if (stored[i] == '%' && i + 2 < stored.size() && HexDigit(stored[i + 1]) >= 0 &&
        HexDigit(stored[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(stored[i + 1]) * 16 + HexDigit(stored[i + 2]));
      i += 2;
    } else {
      out += stored[i];
    }
  }
  return out;
}

IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument doc;
  // The mark is stripped before splitting so it does not become part of the first line or of a
  // preamble line.
  doc.byteOrderMark_ = StartsWith(text, kByteOrderMark);
  if (doc.byteOrderMark_) text.remove_prefix(kByteOrderMark.size());
  std::string_view firstEnd;
  const std::vector<std::string_view> lines = SplitLines(text, firstEnd);
  // A text with no line end keeps the default "\n".
  if (!firstEnd.empty()) doc.lineEnd_ = firstEnd;
  std::optional<size_t> current;
  for (std::string_view line : lines) {
    const std::string trimmed = TrimBlanks(line);
    // Any trimmed line in brackets is a section; the name inside is not trimmed, so "[ a ]" names
    // " a ". A repeated section sets current to its first appearance, and later lines are appended
    // there.
    if (!trimmed.empty() && trimmed.front() == '[' && trimmed.back() == ']') {
      const std::string_view name = std::string_view(trimmed).substr(1, trimmed.size() - 2);
      current = doc.SectionPosition(name);
      if (!current) current = doc.AddSection(name);
      continue;
    }
    // Lines before any section go to preamble_, key lines included, so Read never sees them.
    if (!current) {
      doc.preamble_.emplace_back(line);
      continue;
    }
    std::vector<Entry>& entries = doc.sections_[*current].entries;
    NameIndex& keys = doc.keyIndexes_[*current];
    std::string key = KeyOfLine(line);
    // A comment, a blank line, a line without "=" or a key seen before (the first one counts,
    // as on reading) stays as it stood.
    if (key.empty() || !keys.try_emplace(FoldCase(key), entries.size()).second) {
      entries.push_back({"", std::string(line), true});
      continue;
    }
    const size_t eq = line.find('=');
    // The value is everything after the first '=', untrimmed, then decoded.
    entries.push_back({std::move(key), DecodeIniValue(line.substr(eq + 1))});
  }
  return doc;
}

// Every line, the last one too, ends with lineEnd_, so a text without a final line end gains one.
// lastBlank starts true so no blank line comes before the first section when the preamble is empty
// or ends blank.
std::string IniDocument::Serialize() const {
  std::string out(byteOrderMark_ ? kByteOrderMark : "");
  bool lastBlank = true;
  for (const std::string& line : preamble_) {
    out += line;
    out += lineEnd_;
    lastBlank = TrimBlanks(line).empty();
  }
  for (const Section& section : sections_) {
    if (!lastBlank) out += lineEnd_;  // sections stand apart
    out += '[';
    out += section.name;
    out += ']';
    out += lineEnd_;
    lastBlank = false;
    for (const Entry& e : section.entries) {
      // Raw entries come out as they stood; keys as "key=" followed by the encoded value.
      const std::string line = e.raw ? e.value : e.key + '=' + EncodeIniValue(e.value);
      out += line;
      out += lineEnd_;
      lastBlank = TrimBlanks(line).empty();
    }
  }
  return out;
}

std::optional<size_t> IniDocument::SectionPosition(std::string_view section) const {
  const auto it = sectionIndex_.find(FoldCase(section));
  if (it == sectionIndex_.end()) return std::nullopt;
  return it->second;
}

// Callers check SectionPosition first; with a name already indexed, emplace would keep the old
// position while another section is still appended. keyIndexes_ grows with sections_ to stay
// parallel.
size_t IniDocument::AddSection(std::string_view section) {
  sectionIndex_.emplace(FoldCase(section), sections_.size());
  sections_.push_back({std::string(section), {}});
  keyIndexes_.emplace_back();
  return sections_.size() - 1;
}

std::optional<size_t> IniDocument::KeyPosition(size_t section, std::string_view key) const {
  // section must be a valid position; it is not checked.
  const NameIndex& keys = keyIndexes_[section];
  const auto it = keys.find(FoldCase(key));
  if (it == keys.end()) return std::nullopt;
  return it->second;
}

// Indexes the section's keys anew, after lines before some of them were removed.
void IniDocument::IndexKeys(size_t section) {
  NameIndex& keys = keyIndexes_[section];
  keys.clear();
  const std::vector<Entry>& entries = sections_[section].entries;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Raw lines are never indexed, and emplace keeps the first entry of a folded key.
    if (!entries[i].raw) keys.emplace(FoldCase(entries[i].key), i);
  }
}

// Keys in file order and original spelling; raw lines are left out, and an unknown section gives
// an empty list.
std::vector<std::string> IniDocument::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  if (const Section* s = FindSection(section)) {
    for (const Entry& e : s->entries) {
      if (!e.raw) keys.push_back(e.key);
    }
  }
  return keys;
}

const IniDocument::Section* IniDocument::FindSection(std::string_view section) const {
  const std::optional<size_t> position = SectionPosition(section);
  // The pointer goes into sections_, so any call that adds or removes a section can leave it
  // dangling.
  return position ? &sections_[*position] : nullptr;
}

std::optional<std::string> IniDocument::Read(std::string_view section, std::string_view key) const {
  const std::optional<size_t> position = SectionPosition(section);
  if (!position) return std::nullopt;
  const std::optional<size_t> at = KeyPosition(*position, key);
  if (!at) return std::nullopt;
  return sections_[*position].entries[*at].value;
}

void IniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
  // A missing section gets the next free position and is appended at the end before its entries
  // are used.
  const size_t position = SectionPosition(section).value_or(sections_.size());
  if (position == sections_.size()) AddSection(section);
  std::vector<Entry>& entries = sections_[position].entries;
  if (const std::optional<size_t> existing = KeyPosition(position, key)) {
    // An existing key keeps its spelling and place; only its value changes.
    entries[*existing].value = value;
    return;
  }
  // A new key goes after the section's last key, before the blank lines that close it; only
  // those unindexed lines move.
  auto at = entries.end();
  // Only blank raw lines are stepped over: with entries [a=1, "", ""] the new key goes to index 1
  // and both blank lines follow it, while a trailing comment stays before the new key.
  while (at != entries.begin() && std::prev(at)->raw && TrimBlanks(std::prev(at)->value).empty()) {
    --at;
  }
  keyIndexes_[position].emplace(FoldCase(key), static_cast<size_t>(at - entries.begin()));
  entries.insert(at, {std::string(key), std::string(value)});
}

bool IniDocument::Delete(std::string_view section, std::string_view key) {
  const std::optional<size_t> position = SectionPosition(section);
  if (!position) return false;
  // A repeated line of the key goes too: kept, it would be the key again when the file is read.
  const size_t erased = std::erase_if(sections_[*position].entries, [&](const Entry& e) {
    // Raw lines are matched through KeyOfLine, in any case, so the key's duplicate lines go along
    // with it.
    return SameTextFolded(e.raw ? KeyOfLine(e.value) : e.key, key);
  });
  if (erased == 0) return false;
  // Entries after a removed one have moved up, so the section's key positions are rebuilt.
  IndexKeys(*position);
  return true;
}

void IniDocument::EnsureSection(std::string_view section) {
  if (!SectionPosition(section)) AddSection(section);
}

bool IniDocument::DeleteSection(std::string_view section) {
  const auto found = sectionIndex_.find(FoldCase(section));
  if (found == sectionIndex_.end()) return false;
  const size_t position = found->second;
  sectionIndex_.erase(found);
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(position));
  keyIndexes_.erase(keyIndexes_.begin() + static_cast<std::ptrdiff_t>(position));
  // Positions above the removed section drop by one: deleting "b" from [a, b, c] moves c from 2 to
  // 1.
  for (auto& [name, at] : sectionIndex_) {
    if (at > position) --at;
  }
  return true;
}

void IniChangeSet::RecordWrite(std::string_view section, std::string_view key,
                               std::string_view value) {
  // A repeated key keeps its first place in changes_ and takes the new value, which also turns a
  // recorded delete back into a write; the spelling first recorded is kept.
  std::string folded = FoldedKey(section, key);
  auto it = order_.find(folded);
  if (it != order_.end()) {
    changes_[it->second].value = std::string(value);
    return;
  }
  order_[folded] = changes_.size();
  changes_.push_back({std::string(section), std::string(key), std::string(value)});
}

void IniChangeSet::RecordDelete(std::string_view section, std::string_view key) {
  std::string folded = FoldedKey(section, key);
  auto it = order_.find(folded);
  // A recorded write of the key becomes a delete in the same place.
  if (it != order_.end()) {
    changes_[it->second].value.reset();
    return;
  }
  order_[folded] = changes_.size();
  changes_.push_back({std::string(section), std::string(key), std::nullopt});
}

bool IniChangeSet::Contains(std::string_view section, std::string_view key) const {
  return order_.count(FoldedKey(section, key)) != 0;
}

void IniChangeSet::ApplyTo(IniDocument& document) const {
  // Replayed in the order keys were first recorded; a write may add a section the document lacks.
  for (const Change& c : changes_) {
    if (c.value) {
      document.Write(c.section, c.key, *c.value);
    } else {
      document.Delete(c.section, c.key);
    }
  }
}

}  // namespace zezivov
