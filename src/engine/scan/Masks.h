#pragma once
// File masks: lists of wildcard masks separated by ";". "*" matches any run of characters, "?"
// one character, "[a-f]" one character of a set ("[!...]" negated); letters match without
// regard to case (a-z, ä ö ü); "." is nothing special. A mask that begins with "." and holds
// neither "?" nor "*" means "*" + mask. The whole list "(all)"/"(alle)" is "*", "(none)" /
// "(keine)" matches nothing, and a blank list stands for the default list.
//
// A list is compiled once, at its first use, so a malformed mask raises MaskError only when an
// item is tested against it.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zezivov {

// "'%s' is an invalid mask at (%d)": the mask and the 1-based position where it went wrong.
class MaskError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One compiled mask list with its default.
class MaskList {
 public:
  MaskList();
  ~MaskList();
  MaskList(const MaskList&) = delete;
  MaskList& operator=(const MaskList&) = delete;

  // The list text and the default for a blank list. Compiling waits for the first Matches.
  void SetText(const std::string& text, const std::string& defaultList);
  const std::string& Text() const { return text_; }
  // True when one mask matches the whole of name. Throws MaskError for a malformed mask.
  bool Matches(const std::string& name);

 private:
  struct Compiled;
  void Compile();

  std::string text_;
  std::string defaultList_;
  std::unique_ptr<Compiled> compiled_;
};

// True when one mask of maskList (or of defaultList, for a blank list) matches name.
bool MatchMasks(const std::string& name, const std::string& maskList,
                const std::string& defaultList);

}  // namespace zezivov
