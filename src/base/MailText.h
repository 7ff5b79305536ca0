#pragma once
// Texts that go into a mail's header: one address per recipient line, header values that cannot
// start another header line, and encoded words for text that is not plain ASCII.
#include <string>
#include <string_view>
#include <vector>

namespace zezivov {

// True when text (already trimmed) is exactly one plain address: local part "@" domain, printable
// ASCII without blanks, quotes, brackets, commas or semicolons, and a domain of dot-separated
// labels.
bool IsMailAddress(std::string_view text);

// The lines of a multi-line text ("\r\n", "\n" or "\r" ended), trimmed, empty ones left out.
std::vector<std::string> NonEmptyTrimmedLines(std::string_view text);

// A header value that stays on its line: CR, LF and other control bytes become blanks.
std::string HeaderLineText(std::string_view text);

// A header value as it is sent: HeaderLineText, then, when it holds anything but printable ASCII
// or is too long for one line, UTF-8 encoded words (base64) of at most 75 characters, folded
// onto continuation lines.
std::string EncodedHeaderText(std::string_view text);

// "Name <address>", the name encoded when needed; the address alone when the name is empty.
std::string MailboxText(std::string_view name, std::string_view address);

}  // namespace zezivov
