/*
 * Escapes text for a terminal byte by byte: common whitespace and the backslash get letter
 * escapes, control bytes and bytes that start no well-formed UTF-8 character get \xHH, and
 * well-formed characters are copied whole. TerminalLines applies this per line; OneLine only joins
 * lines.
 */
#include "console/TerminalText.h"

#include "base/Text.h"

namespace zezivov {

namespace {

void AppendHexEscape(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

// U+0080 to U+009F, which some terminals take as controls (U+009B opens a sequence).
bool IsC1Control(std::string_view text, size_t at, size_t length) {
  // A C1 control is encoded as two bytes, C2 80 to C2 9F, so a two-byte character led by C2 with a
  // second byte up to 9F is one.
  return length == 2 && static_cast<unsigned char>(text[at]) == 0xC2 &&
         static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

}  // namespace

std::string TerminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    switch (byte) {
      case '\t': out += "\\t"; ++at; continue;
      case '\n': out += "\\n"; ++at; continue;
      case '\r': out += "\\r"; ++at; continue;
      case '\\': out += "\\\\"; ++at; continue;
      default: break;
    }
    const size_t length = Utf8CharacterLength(text, at);
    // A length of 0 marks a malformed start; only that one byte is escaped and the scan resumes at
    // the next byte.
    if (length == 0 || byte < 0x20 || byte == 0x7F) {
      AppendHexEscape(out, byte);
      ++at;
    } else if (IsC1Control(text, at, length)) {
      AppendHexEscape(out, byte);
      AppendHexEscape(out, static_cast<unsigned char>(text[at + 1]));
      at += 2;
    } else {
      out.append(text, at, length);
      at += length;
    }
  }
  return out;
}

std::string TerminalLines(std::string_view text) {
  if (text.empty()) return "\n";  // one empty line
  std::string out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // A CR before LF is dropped so CR LF lines show no trailing \r; a final LF adds no extra empty
    // line because the loop stops at the text's end.
    if (line.ends_with('\r')) line.remove_suffix(1);
    out += TerminalText(line);
    out += '\n';
    start = end + 1;
  }
  return out;
}

std::string OneLine(const std::string& text) {
  std::string line = text;
  for (size_t i = 0; i < line.size(); ++i) {
    // A CR LF pair becomes one blank: the LF is erased first, then the CR is replaced.
    if (line[i] == '\r' && i + 1 < line.size() && line[i + 1] == '\n') line.erase(i + 1, 1);
    if (line[i] == '\r' || line[i] == '\n') line[i] = ' ';
  }
  return line;
}

}  // namespace zezivov
