/*
 * Prints or changes the email report's settings from the command line. RunEmailCommand loads the
 * stored settings, applies each KEY=VALUE in order through ApplySetting, reads the password from
 * standard input only after every argument passed, and saves once at the end. A rejected argument
 * ends the command before the prompt and before saving, so a partial change is never stored.
 */
#include "console/EmailCommand.h"

#include <iostream>
#include <ostream>

#include "base/MailText.h"
#include "base/Text.h"
#include "console/TerminalText.h"
#include "platform/TerminalIO.h"
#include "settings/EmailSettings.h"
#include "settings/StoredFlags.h"

namespace zezivov {

namespace {

constexpr const char* kPasswordOption = "--password-stdin";

// Recipients on a command line: separated by commas or line breaks.
std::string RecipientLines(const std::string& value) {
  std::string lines;
  // Each address becomes its own line joined by "\r\n": "a@x, b@y" plus a line "c@z" gives three
  // lines; empty pieces between commas are dropped.
  for (const std::string& line : NonEmptyTrimmedLines(value)) {
    for (const std::string& piece : SplitText(line, ',')) {
      const std::string address = TrimBlanks(piece);
      if (!address.empty()) lines += (lines.empty() ? "" : "\r\n") + address;
    }
  }
  return lines;
}

std::string RecipientList(const std::string& recipients) {
  std::string list;
  for (const std::string& line : NonEmptyTrimmedLines(recipients)) {
    // The reverse for printing: stored lines joined by commas, so each key prints on one line.
    list += (list.empty() ? "" : ",") + line;
  }
  return list;
}

void PrintSettings(const CliContext& context, const EmailSettings& settings) {
  auto print = [&](const char* key, const std::string& value) {
    context.out << key << '=' << TerminalText(value) << '\n';
  };
  print(kEmailRecipientsKey, RecipientList(settings.recipients));
  print(kEmailSenderNameKey, settings.senderName);
  print(kEmailSenderEmailKey, settings.senderEmail);
  print(kEmailServerKey, settings.server);
  print(kEmailUserKey, settings.user);
  // Only whether a password is stored is shown; its text never reaches the output.
  print(kEmailPasswordKey, settings.password.empty() ? "(none)" : "(set)");
  print(kEmailAuthKey, StoredFlagText(settings.authenticate));
  print(kEmailAllowPlainKey, StoredFlagText(settings.allowPlainLogin));
}

// Applies KEY=VALUE to settings; "" or why it cannot be.
std::string ApplySetting(const std::string& argument, EmailSettings& settings) {
  const size_t eq = argument.find('=');
  if (eq == std::string::npos) return "give KEY=VALUE, not \"" + argument + "\"";
  const std::string key = argument.substr(0, eq);
  const std::string value = argument.substr(eq + 1);
  // Checked before every other key, so a password given here is refused and never stored.
  if (key == kEmailPasswordKey) {
    return std::string("the password is never given on the command line; use ") + kPasswordOption;
  }
  // Recipients may span lines, so this key comes before the control-character check below; the
  // value is split first and the first line that is no address is named.
  if (key == kEmailRecipientsKey) {
    settings.recipients = RecipientLines(value);
    const std::vector<std::string> invalid = InvalidRecipientLines(settings.recipients);
    return invalid.empty() ? "" : kNotAnAddressText + invalid.front();
  }
  if (key == kEmailAuthKey || key == kEmailAllowPlainKey) {
    bool& flag = key == kEmailAuthKey ? settings.authenticate : settings.allowPlainLogin;
    return ParseFlagText(value, flag) ? "" : key + ": \"" + value + "\" is not J/N, Y, 1/0 or true/false";
  }
  // Covers the sender name, sender address, server, user and unknown keys, whose control-character
  // message then comes before the unknown-key one.
  if (HasControlCharacter(value)) return key + ": the value holds a line break or control character";
  if (key == kEmailSenderEmailKey) {
    settings.senderEmail = TrimBlanks(value);
    // An empty sender address is allowed; only a non-empty one must pass IsMailAddress.
    if (!settings.senderEmail.empty() && !IsMailAddress(settings.senderEmail)) {
      return kNotAnAddressText + settings.senderEmail;
    }
    return "";
  }
  if (key == kEmailSenderNameKey) {
    settings.senderName = value;
  } else if (key == kEmailServerKey) {
    settings.server = TrimBlanks(value);
  } else if (key == kEmailUserKey) {
    settings.user = value;
  } else {
    return "unknown key \"" + key + "\" (see zezivov-cli email)";
  }
  return "";
}

}  // namespace

int RunEmailCommand(const CliContext& context) {
  EmailSettings settings = LoadEmailSettings();
  if (context.args.empty()) {
    PrintSettings(context, settings);
    return kExitOk;
  }
  // --password-stdin may stand anywhere among the arguments; the password is read once, after all
  // of them.
  bool readPassword = false;
  for (const std::string& argument : context.args) {
    if (argument == kPasswordOption) {
      readPassword = true;
      continue;
    }
    if (const std::string problem = ApplySetting(argument, settings); !problem.empty()) {
      return CliError(context, "email: " + problem);
    }
  }
  if (readPassword) {
    // The prompt and its closing line break go to err only when standard input is a terminal, so
    // piped input gets neither.
    if (platform::IsTerminal(platform::StandardStream::kInput)) context.err << "Password: " << std::flush;
    std::string password;
    const bool read = platform::ReadSecretLine(password);
    if (platform::IsTerminal(platform::StandardStream::kInput)) context.err << '\n';
    if (!read) return CliError(context, "email: no password on standard input");
    settings.password = TrimBlanks(password);
  }
  // A failed save returns kExitUsage with no message written here.
  if (!SaveEmailSettings(settings)) return kExitUsage;
  return kExitOk;
}

}  // namespace zezivov
