#pragma once
// An INI text held in memory: sections and keys in file order, names compared with FoldCase,
// values kept byte for byte (never trimmed). A value holding CR or LF (or one that starts with
// the escape marker) is written escaped, so every other value stays readable as it is. Lines
// that are no key (comments, blank lines, a repeated key, anything unparsable) are kept where
// they stood, and so are a UTF-8 byte-order mark and the file's line-end style, so a person's
// own INI file survives our saves. Reading what was written always gives the same text again.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zezivov {

class IniDocument {
 public:
  struct Entry {
    std::string key;
    std::string value;
    bool raw = false;  // a line kept as it stood (value holds it); no key
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };

  // Parses INI text. CR LF, LF and a lone CR each end a line; the first line end found is the
  // style every line is written with (LF for a text without one), so mixed line ends come out
  // uniform. A section repeated in the text is merged into its first appearance.
  static IniDocument Parse(std::string_view text);
  std::string Serialize() const;

  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  void Write(std::string_view section, std::string_view key, std::string_view value);
  // Removes the key; true when it was there.
  bool Delete(std::string_view section, std::string_view key);
  // Adds an empty section at the end when there is none of that name.
  void EnsureSection(std::string_view section);
  // Removes a whole section; true when it was there.
  bool DeleteSection(std::string_view section);

  const Section* FindSection(std::string_view section) const;
  std::vector<std::string> Keys(std::string_view section) const;
  const std::vector<Section>& Sections() const { return sections_; }

 private:
  // Folded name -> position, for sections_ and for each section's entries (keys only).
  using NameIndex = std::unordered_map<std::string, size_t>;

  std::optional<size_t> SectionPosition(std::string_view section) const;
  size_t AddSection(std::string_view section);
  std::optional<size_t> KeyPosition(size_t section, std::string_view key) const;
  void IndexKeys(size_t section);

  std::vector<std::string> preamble_;  // lines before the first section, kept as they stood
  std::vector<Section> sections_;
  NameIndex sectionIndex_;
  std::vector<NameIndex> keyIndexes_;  // parallel to sections_
  std::string lineEnd_ = "\n";
  bool byteOrderMark_ = false;
};

// The changes one process made to a shared INI text since it read it, so that a flush can apply
// them to whatever another process has written meanwhile. Later changes of a key replace earlier.
class IniChangeSet {
 public:
  void RecordWrite(std::string_view section, std::string_view key, std::string_view value);
  void RecordDelete(std::string_view section, std::string_view key);
  void ApplyTo(IniDocument& document) const;
  bool Contains(std::string_view section, std::string_view key) const;
  bool Empty() const { return changes_.empty(); }
  void Clear() { changes_.clear(); order_.clear(); }

 private:
  struct Change {
    std::string section, key;
    std::optional<std::string> value;  // none: deleted
  };
  std::map<std::string, size_t> order_;  // folded "section\nkey" -> index in changes_
  std::vector<Change> changes_;
};

// The encoded form of a value as it stands after "key=" in the file, and its reverse.
std::string EncodeIniValue(std::string_view value);
std::string DecodeIniValue(std::string_view stored);

}  // namespace zezivov
