/*
 * Builds text for mail headers: checks that a text is one plain address, splits a recipient list
 * into trimmed lines, and turns names and values into header text that stays on its line.
 * HeaderLineText turns control bytes into blanks. EncodedHeaderText passes short printable ASCII
 * through; anything else is cut at UTF-8 character boundaries into pieces of at most
 * kEncodedWordPayload bytes, each base64-encoded as a "=?UTF-8?B?...?=" word on its own
 * continuation line. MailboxText quotes or encodes the name and puts the address after it in angle
 * brackets.
 */
#include "base/MailText.h"

#include "base/Text.h"

namespace zezivov {

namespace {

// IsMailAddress rejects longer texts.
constexpr size_t kMaxAddressLength = 254;
// A line of the header may hold 78 characters; an encoded word at most 75.
constexpr size_t kPlainHeaderLimit = 900;
constexpr size_t kEncodedWordPayload = 45;  // bytes: 60 base64 characters + 12 of framing

// A local-part byte must be printable ASCII other than space and the listed specials, so "a.b+c"
// passes and "a b" fails.
bool IsAddressCharacter(char ch) {
  const auto byte = static_cast<unsigned char>(ch);
  if (byte <= 0x20 || byte >= 0x7F) return false;
  return std::string_view("\"(),:;<>[\\]").find(ch) == std::string_view::npos;
}

// Letters, digits, '-' and '.', with no empty label since leading, trailing and doubled dots fail;
// a single label such as "localhost" passes.
bool IsDomain(std::string_view domain) {
  if (domain.empty() || domain.front() == '.' || domain.back() == '.') return false;
  if (domain.find("..") != std::string_view::npos) return false;
  for (char ch : domain) {
    const bool letterOrDigit = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                               (ch >= '0' && ch <= '9');
    if (!letterOrDigit && ch != '-' && ch != '.') return false;
  }
  return true;
}

// Every 3 bytes give 4 characters; one leftover byte gives two characters and "==", two give three
// and "=", so 4 bytes give 8 characters.
std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += {kDigits[(v >> 18) & 63], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63],
            kDigits[v & 63]};
  }
  if (i + 1 == bytes.size()) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += {kDigits[(v >> 18) & 63], kDigits[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += {kDigits[(v >> 18) & 63], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], '='};
  }
  return out;
}

bool IsPlainAscii(std::string_view text) {
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    // Tab and DEL count as not plain, as does every byte from 0x80 up.
    if (byte < 0x20 || byte >= 0x7F) return false;
  }
  return true;
}

// Pieces of at most kEncodedWordPayload bytes that never split a UTF-8 character (a malformed
// byte counts as one character).
std::vector<std::string_view> EncodedWordPieces(std::string_view text) {
  // A piece is closed before the character that would push it past the limit: 44 ASCII bytes then
  // a 2-byte character give a 44-byte piece, and the next starts with that character. Empty text
  // gives no pieces.
  std::vector<std::string_view> pieces;
  size_t start = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t length = Utf8CharacterLength(text, at);
    if (length == 0) length = 1;
    if (at + length - start > kEncodedWordPayload) {
      pieces.push_back(text.substr(start, at - start));
      start = at;
    }
    at += length;
  }
  if (start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace

bool IsMailAddress(std::string_view text) {
  if (text.empty() || text.size() > kMaxAddressLength) return false;
  const size_t at = text.find('@');
  // Exactly one '@' with a non-empty local part: "a@b" passes, "@b" and "a@b@c" fail.
  if (at == 0 || at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos) {
    return false;
  }
  for (char ch : text.substr(0, at)) {
    if (!IsAddressCharacter(ch)) return false;
  }
  return IsDomain(text.substr(at + 1));
}

std::vector<std::string> NonEmptyTrimmedLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // "\r\n" leaves an empty line between its two characters, and it is dropped like any other:
  // "a\r\nb" gives "a" and "b".
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string line = TrimBlanks(text.substr(start, end - start));
    if (!line.empty()) lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::string HeaderLineText(std::string_view text) {
  std::string line(text);
  for (char& ch : line) {
    const auto byte = static_cast<unsigned char>(ch);
    // Bytes from 0x80 up are kept, so UTF-8 text survives for EncodedHeaderText.
    if (byte < 0x20 || byte == 0x7F) ch = ' ';
  }
  return line;
}

std::string EncodedHeaderText(std::string_view text) {
  const std::string line = HeaderLineText(text);
  if (IsPlainAscii(line) && line.size() <= kPlainHeaderLimit) return line;
  std::string encoded;
  for (std::string_view piece : EncodedWordPieces(line)) {
    // "\r\n " folds each encoded word after the first onto a continuation line.
    if (!encoded.empty()) encoded += "\r\n ";
    encoded += "=?UTF-8?B?" + Base64(piece) + "?=";
  }
  return encoded;
}

std::string MailboxText(std::string_view name, std::string_view address) {
  const std::string plainName = HeaderLineText(name);
  const std::string addressText = HeaderLineText(address);
  // A name of blanks only gives the address alone; the address itself is only cleaned of control
  // bytes, not checked.
  if (TrimBlanks(plainName).empty()) return addressText;
  // A name with specials is quoted; one that needs encoding is sent as encoded words.
  std::string shownName;
  if (IsPlainAscii(plainName) && plainName.size() <= kPlainHeaderLimit) {
    shownName = "\"";
    for (char ch : plainName) {
      // A quote or backslash in the name is escaped with a backslash: Ann "A" becomes "Ann \"A\"".
      if (ch == '"' || ch == '\\') shownName += '\\';
      shownName += ch;
    }
    shownName += "\"";
  } else {
    shownName = EncodedHeaderText(plainName);
  }
  return shownName + " <" + addressText + ">";
}

}  // namespace zezivov
