#pragma once
// The email report's settings: the five notification choices of the Options page (section "Main")
// and the server settings, which always live in the registry file, whatever store is active.
#include <string>
#include <vector>

namespace zezivov {

// "EmailOptions": the sum of the checked boxes.
enum EmailOptionBits {
  kEmailWhenComplete = 1,
  kEmailScheduledTasks = 2,
  kEmailManualTasks = 4,
  kEmailAttachLog = 8,
  kEmailEvenWhenNothingDone = 16,
};
inline constexpr const char* kEmailOptionsKey = "EmailOptions";
inline constexpr int kDefaultEmailOptions = kEmailScheduledTasks;

// The stored choices; the default when missing or not a number.
int StoredEmailOptions();
void StoreEmailOptions(int options);

inline constexpr const char* kEmailRecipientsKey = "EmailRecipients";
inline constexpr const char* kEmailSenderNameKey = "EmailSenderName";
inline constexpr const char* kEmailSenderEmailKey = "EmailSenderEmail";
inline constexpr const char* kEmailServerKey = "EmailSMTPServer";
inline constexpr const char* kEmailUserKey = "EmailSMTPUser";
inline constexpr const char* kEmailPasswordKey = "EmailSMTPPassword";
inline constexpr const char* kEmailAuthKey = "EmailSMTPAuth";
inline constexpr const char* kEmailAllowPlainKey = "EmailSMTPAllowPlain";
// Shown and sent as the sender's name while none is set.
inline constexpr const char* kDefaultSenderName = "Zezivov";
// What the recipients check says of a line that is not one address.
inline constexpr const char* kNotAnAddressText = "This is not an email address: ";

struct EmailSettings {
  std::string recipients;  // one address per line
  std::string senderName = kDefaultSenderName;
  std::string senderEmail;
  std::string server;  // "host" or "host:port"
  std::string user;
  std::string password;
  bool authenticate = true;
  // Authentication may go over a connection without encryption (the password readable).
  bool allowPlainLogin = false;
};

// The settings as stored (the defaults for what is missing).
EmailSettings LoadEmailSettings();
// Stores every value, creating the registry key when it is missing. False when the registry file
// could not be written.
bool SaveEmailSettings(const EmailSettings& settings);

// The recipients text's lines that are not one address each (trimmed, empty lines left out).
std::vector<std::string> InvalidRecipientLines(const std::string& recipients);

}  // namespace zezivov
