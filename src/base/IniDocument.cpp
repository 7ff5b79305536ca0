#include "base/IniDocument.h"

#include <iterator>

#include "base/Text.h"

namespace zezivov {

namespace {

// A marker no value written by another program begins with in practice; values that do begin
// with it are escaped too, so the marker never misreads a verbatim value.
constexpr std::string_view kEscapedMarker = "{zz-escaped}";

std::string FoldedKey(std::string_view section, std::string_view key) {
  return FoldCase(section) + '\n' + FoldCase(key);
}

IniDocument::Entry* FindEntry(IniDocument::Section& section, std::string_view key) {
  for (IniDocument::Entry& e : section.entries) {
    if (!e.raw && SameTextFolded(e.key, key)) return &e;
  }
  return nullptr;
}

const IniDocument::Entry* FindEntry(const IniDocument::Section& section, std::string_view key) {
  return FindEntry(const_cast<IniDocument::Section&>(section), key);
}

// The key a line would give when read ("" for a line that gives none).
std::string KeyOfLine(std::string_view line) {
  const std::string trimmed = TrimBlanks(line);
  const size_t eq = line.find('=');
  if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '[' || eq == std::string_view::npos) {
    return "";
  }
  return TrimBlanks(line.substr(0, eq));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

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
  const size_t firstBreak = text.find('\n');
  doc.crlf_ = firstBreak != std::string_view::npos && firstBreak > 0 && text[firstBreak - 1] == '\r';
  std::vector<std::string> lines = SplitText(text, '\n');
  if (!lines.empty() && lines.back().empty()) lines.pop_back();  // the text's final line end
  Section* current = nullptr;
  for (std::string& line : lines) {
    // A verbatim value never holds CR, so a trailing CR is always a CR LF line end.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = TrimBlanks(line);
    if (!trimmed.empty() && trimmed.front() == '[' && trimmed.back() == ']') {
      const std::string name = trimmed.substr(1, trimmed.size() - 2);
      current = doc.FindSectionMutable(name);
      if (current == nullptr) {
        doc.sections_.push_back({name, {}});
        current = &doc.sections_.back();
      }
      continue;
    }
    if (current == nullptr) {
      doc.preamble_.push_back(line);
      continue;
    }
    const std::string key = KeyOfLine(line);
    // A comment, a blank line, a line without "=" or a key seen before (the first one counts,
    // as on reading) stays as it stood.
    if (key.empty() || FindEntry(*current, key) != nullptr) {
      current->entries.push_back({"", line, true});
      continue;
    }
    const size_t eq = line.find('=');
    current->entries.push_back({key, DecodeIniValue(std::string_view(line).substr(eq + 1))});
  }
  return doc;
}

std::string IniDocument::Serialize() const {
  const char* end = crlf_ ? "\r\n" : "\n";
  std::string out;
  bool lastBlank = true;
  for (const std::string& line : preamble_) {
    out += line + end;
    lastBlank = TrimBlanks(line).empty();
  }
  for (const Section& section : sections_) {
    if (!lastBlank) out += end;  // sections stand apart
    out += '[' + section.name + ']' + end;
    lastBlank = false;
    for (const Entry& e : section.entries) {
      const std::string line = e.raw ? e.value : e.key + '=' + EncodeIniValue(e.value);
      out += line + end;
      lastBlank = TrimBlanks(line).empty();
    }
  }
  return out;
}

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
  for (const Section& s : sections_) {
    if (SameTextFolded(s.name, section)) return &s;
  }
  return nullptr;
}

IniDocument::Section* IniDocument::FindSectionMutable(std::string_view section) {
  return const_cast<Section*>(FindSection(section));
}

std::optional<std::string> IniDocument::Read(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  if (s == nullptr) return std::nullopt;
  const Entry* e = FindEntry(*s, key);
  return e == nullptr ? std::nullopt : std::optional<std::string>(e->value);
}

void IniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
  Section* s = FindSectionMutable(section);
  if (s == nullptr) {
    sections_.push_back({std::string(section), {}});
    s = &sections_.back();
  }
  if (Entry* e = FindEntry(*s, key)) {
    e->value = value;
    return;
  }
  // A new key goes after the section's last key, before the blank lines that close it.
  auto at = s->entries.end();
  while (at != s->entries.begin() && std::prev(at)->raw && TrimBlanks(std::prev(at)->value).empty()) {
    --at;
  }
  s->entries.insert(at, {std::string(key), std::string(value)});
}

bool IniDocument::Delete(std::string_view section, std::string_view key) {
  Section* s = FindSectionMutable(section);
  if (s == nullptr) return false;
  // A repeated line of the key goes too: kept, it would be the key again when the file is read.
  const size_t before = s->entries.size();
  std::erase_if(s->entries, [&](const Entry& e) {
    return SameTextFolded(e.raw ? KeyOfLine(e.value) : e.key, key);
  });
  return s->entries.size() != before;
}

void IniDocument::EnsureSection(std::string_view section) {
  if (FindSection(section) == nullptr) sections_.push_back({std::string(section), {}});
}

bool IniDocument::DeleteSection(std::string_view section) {
  for (auto it = sections_.begin(); it != sections_.end(); ++it) {
    if (SameTextFolded(it->name, section)) {
      sections_.erase(it);
      return true;
    }
  }
  return false;
}

void IniChangeSet::RecordWrite(std::string_view section, std::string_view key,
                               std::string_view value) {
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
  for (const Change& c : changes_) {
    if (c.value) {
      document.Write(c.section, c.key, *c.value);
    } else {
      document.Delete(c.section, c.key);
    }
  }
}

}  // namespace zezivov
