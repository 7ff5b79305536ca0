#pragma once
// Text from the settings store or the disk (profile names, paths, file names, values) on its way
// to a terminal. A file name can hold any byte but "/" and NUL, so printed raw it could move the
// cursor, retitle the window or send other escape sequences: every control byte and every byte
// that is no well-formed UTF-8 is shown escaped instead.
#include <string>
#include <string_view>

namespace zezivov {

// Tab, LF, CR and backslash as \t, \n, \r and \\; other control bytes (C0, DEL and the C1
// controls U+0080 to U+009F) and bytes of malformed UTF-8 as \xHH. Everything else stays, so the
// escaped text reads back unambiguously.
std::string TerminalText(std::string_view text);

// Lines ended by LF or CR LF, each as TerminalText, each ended by LF (an empty text is one
// empty line).
std::string TerminalLines(std::string_view text);

// A message of several lines (a dialog text) as one line: each line break becomes a blank.
std::string OneLine(const std::string& text);

}  // namespace zezivov
