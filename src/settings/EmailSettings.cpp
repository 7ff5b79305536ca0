/*
 * Loads and stores the email report's settings. The option bits go as a decimal number in the main
 * section. The recipients, sender, server, login and two flags go in the registry section, with
 * the password scrambled on writing and unscrambled and trimmed on reading. Loading fills in
 * defaults for a missing sender name, a missing authentication flag (true) and an unreadable
 * option number. Saving writes every value, then flushes and reports whether that worked.
 */
#include "settings/EmailSettings.h"

#include "base/MailText.h"
#include "base/Text.h"
#include "settings/Scramble.h"
#include "settings/SettingsStore.h"
#include "settings/StoredFlags.h"

namespace zezivov {

namespace {

// Every server value is read from the registry section, whichever store holds the main section.
std::string ReadEmailValue(const char* key) { return ReadSetting(key, kRegistrySection); }

// The first character decides, upper-cased: "1", "J" or "Y" is true.
bool ReadFirstCharacterFlag(const std::string& value) {
  // An empty value reads as false.
  return !value.empty() && ReadStoredFlag(value[0]);
}

}  // namespace

int StoredEmailOptions() {
  long long options = 0;
  // Blanks are trimmed first, so " 10 " reads as 10: scheduled tasks plus the attached log. Empty
  // or non-numeric text gives the default, 2.
  if (!ParseInt64(TrimBlanks(ReadSetting(kEmailOptionsKey, kMainSection)), options)) {
    return kDefaultEmailOptions;
  }
  return static_cast<int>(options);
}

void StoreEmailOptions(int options) {
  WriteSetting(kEmailOptionsKey, std::to_string(options), kMainSection);
}

EmailSettings LoadEmailSettings() {
  EmailSettings settings;
  settings.recipients = ReadEmailValue(kEmailRecipientsKey);
  settings.senderName = ReadEmailValue(kEmailSenderNameKey);
  if (settings.senderName.empty()) settings.senderName = kDefaultSenderName;
  settings.senderEmail = ReadEmailValue(kEmailSenderEmailKey);
  settings.server = ReadEmailValue(kEmailServerKey);
  settings.user = ReadEmailValue(kEmailUserKey);
  settings.password = TrimBlanks(UnscrambleTagged(ReadEmailValue(kEmailPasswordKey)));
  // Absent, the box starts checked.
  const std::string auth = ReadEmailValue(kEmailAuthKey);
  settings.authenticate = auth.empty() || ReadFirstCharacterFlag(auth);
  // A missing value is empty and so reads as false, unlike authenticate.
  settings.allowPlainLogin = ReadFirstCharacterFlag(ReadEmailValue(kEmailAllowPlainKey));
  return settings;
}

bool SaveEmailSettings(const EmailSettings& settings) {
  WriteSetting(kEmailRecipientsKey, settings.recipients, kRegistrySection);
  WriteSetting(kEmailSenderNameKey, settings.senderName, kRegistrySection);
  WriteSetting(kEmailSenderEmailKey, settings.senderEmail, kRegistrySection);
  WriteSetting(kEmailServerKey, settings.server, kRegistrySection);
  WriteSetting(kEmailUserKey, settings.user, kRegistrySection);
  WriteSetting(kEmailPasswordKey, ScrambleTagged(settings.password), kRegistrySection);
  WriteSetting(kEmailAuthKey, StoredFlagText(settings.authenticate), kRegistrySection);
  WriteSetting(kEmailAllowPlainKey, StoredFlagText(settings.allowPlainLogin), kRegistrySection);
  return FlushSettings();
}

std::vector<std::string> InvalidRecipientLines(const std::string& recipients) {
  std::vector<std::string> invalid;
  for (const std::string& line : NonEmptyTrimmedLines(recipients)) {
    if (!IsMailAddress(line)) invalid.push_back(line);
  }
  return invalid;
}

}  // namespace zezivov
