#pragma once
// Texts of the profile are bytes; a Qt control holds Unicode. A text shown and left alone reads
// back as the very bytes it was shown from, even when they are no valid UTF-8; only what a
// person typed is taken from the control.
#include <QString>
#include <string>

class QLineEdit;
class QWidget;

namespace zezivov {

// Shows bytes in the edit and remembers them.
void ShowBytes(QLineEdit* edit, const std::string& bytes);
// The shown bytes while the edit holds what they were shown as, else its text as UTF-8.
std::string ReadBytes(const QLineEdit* edit);

// A text for a caption or button: "&" doubled, so that it shows as itself, not as a mnemonic.
QString WithoutMnemonics(const std::string& text);

}  // namespace zezivov
