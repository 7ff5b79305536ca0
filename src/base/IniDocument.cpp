#include "base/IniDocument.h"

#include "base/Text.h"

namespace zezivov {

namespace {

// A marker no value written by another program begins with in practice; values that do begin
// with it are escaped too, so the marker never misreads a verbatim value.
constexpr std::string_view kEscapedMarker = "{zz-escaped}";

std::string FoldedKey(std::string_view section, std::string_view key) {
  return FoldCase(section) + '\n' + FoldCase(key);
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
  Section* current = nullptr;
  for (std::string line : SplitText(text, '\n')) {
    // A verbatim value never holds CR, so a trailing CR is always a CR LF line end.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed[0] == ';') continue;
    if (trimmed.front() == '[' && trimmed.back() == ']') {
      std::string name = trimmed.substr(1, trimmed.size() - 2);
      current = doc.FindSectionMutable(name);
      if (current == nullptr) {
        doc.sections_.push_back({name, {}});
        current = &doc.sections_.back();
      }
      continue;
    }
    size_t eq = line.find('=');
    if (current == nullptr || eq == std::string::npos) continue;
    std::string key = TrimBlanks(std::string_view(line).substr(0, eq));
    std::string value = DecodeIniValue(std::string_view(line).substr(eq + 1));
    // A key repeated in one section: the first one counts, as on reading it would.
    bool seen = false;
    for (const Entry& e : current->entries) seen = seen || SameTextFolded(e.key, key);
    if (!seen) current->entries.push_back({key, value});
  }
  return doc;
}

std::string IniDocument::Serialize() const {
  std::string out;
  for (const Section& section : sections_) {
    out += '[' + section.name + "]\n";
    for (const Entry& e : section.entries) out += e.key + '=' + EncodeIniValue(e.value) + '\n';
    out += '\n';
  }
  return out;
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
  for (const Entry& e : s->entries) {
    if (SameTextFolded(e.key, key)) return e.value;
  }
  return std::nullopt;
}

void IniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
  Section* s = FindSectionMutable(section);
  if (s == nullptr) {
    sections_.push_back({std::string(section), {}});
    s = &sections_.back();
  }
  for (Entry& e : s->entries) {
    if (SameTextFolded(e.key, key)) {
      e.value = value;
      return;
    }
  }
  s->entries.push_back({std::string(key), std::string(value)});
}

bool IniDocument::Delete(std::string_view section, std::string_view key) {
  Section* s = FindSectionMutable(section);
  if (s == nullptr) return false;
  for (auto it = s->entries.begin(); it != s->entries.end(); ++it) {
    if (SameTextFolded(it->key, key)) {
      s->entries.erase(it);
      return true;
    }
  }
  return false;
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
