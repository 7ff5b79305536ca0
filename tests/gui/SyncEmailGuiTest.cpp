// The email settings dialog and the Options page's notification group: saving into a fresh
// store, Cancel bringing the stored values back, refused recipient lines, and the boxes' rules.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/NotificationGroup.h"
#include "gui/ScriptedMessages.h"
#include "host/SyncEmail.h"
#include "platform/Registry.h"
#include "settings/EmailSettings.h"
#include "settings/SettingsStore.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

// Looks up a named child widget; a missing name adds a non-fatal failure that includes the name,
// and null is returned.
template <class T>
T* Child(QWidget& parent, const char* name) {
  T* child = parent.findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// Each test uses registry settings under the default key path, so dialogs read and write the store
// that the tests then inspect.
class SyncEmailTest : public test::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    UseRegistrySettings();
    SetSettingsKeyPath(kDefaultSettingsKeyPath);
  }
};

TEST_F(SyncEmailTest, SavesIntoAFreshStore) {
  ASSERT_FALSE(platform::RegistryKeyExists(kDefaultSettingsKeyPath));
  TFSyncEmail dialog;
  // In a fresh store the dialog starts with its default sender name and with authentication on.
  EXPECT_EQ(Child<QLineEdit>(dialog, "edSenderName")->text(), "Zezivov");
  EXPECT_TRUE(Child<QCheckBox>(dialog, "cbSMTPAuth")->isChecked());
  Child<QPlainTextEdit>(dialog, "edRecipients")->setPlainText("anna@example.org\nben@example.org");
  Child<QLineEdit>(dialog, "edSenderEmail")->setText("box@example.org");
  Child<QLineEdit>(dialog, "edSMTPServer")->setText("mail.example.org:587");
  Child<QLineEdit>(dialog, "edSMTPUser")->setText("sync");
  Child<QLineEdit>(dialog, "edSMTPPassword")->setText("pa55word");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);

  const EmailSettings stored = LoadEmailSettings();
  // The recipient lines typed with \n are stored joined by \r\n.
  EXPECT_EQ(stored.recipients, "anna@example.org\r\nben@example.org");
  EXPECT_EQ(stored.senderEmail, "box@example.org");
  EXPECT_EQ(stored.server, "mail.example.org:587");
  EXPECT_EQ(stored.user, "sync");
  EXPECT_EQ(stored.password, "pa55word");
  EXPECT_TRUE(stored.authenticate);
  // The password reads back through LoadEmailSettings, yet it does not appear as plain text in the
  // registry file.
  EXPECT_EQ(test::ReadFile(platform::RegistryFilePath()).find("pa55word"), std::string::npos);
}

TEST_F(SyncEmailTest, CancelReloadsTheStoredValues) {
  EmailSettings settings;
  settings.server = "mail.example.org";
  settings.authenticate = false;
  ASSERT_TRUE(SaveEmailSettings(settings));
  TFSyncEmail dialog;
  auto* user = Child<QLineEdit>(dialog, "edSMTPUser");
  // The user field follows the authentication box: disabled while the stored value is off, enabled
  // as soon as it is ticked.
  EXPECT_FALSE(user->isEnabled());
  Child<QCheckBox>(dialog, "cbSMTPAuth")->setChecked(true);
  EXPECT_TRUE(user->isEnabled());
  Child<QLineEdit>(dialog, "edSMTPServer")->setText("other.example.org");
  dialog.findChild<QTabWidget*>()->setCurrentIndex(1);
  // Rejecting reloads every field from the store, disables the user field again and returns to the
  // first tab; the stored server stays unchanged.
  dialog.reject();
  EXPECT_EQ(Child<QLineEdit>(dialog, "edSMTPServer")->text(), "mail.example.org");
  EXPECT_FALSE(Child<QCheckBox>(dialog, "cbSMTPAuth")->isChecked());
  EXPECT_FALSE(user->isEnabled());
  EXPECT_EQ(dialog.findChild<QTabWidget*>()->currentIndex(), 0);
  EXPECT_EQ(LoadEmailSettings().server, "mail.example.org");
}

// Enter in the recipients box adds a line; elsewhere it presses OK.
TEST_F(SyncEmailTest, OkIsNotTheDefaultButtonWhileTheRecipientsHaveTheFocus) {
  TFSyncEmail dialog;
  // The dialog must be shown and active for focus changes to move the default button;
  // processEvents lets each focus change take effect before the check.
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  auto* ok = Child<QPushButton>(dialog, "btOk");
  Child<QPlainTextEdit>(dialog, "edRecipients")->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(ok->isDefault());
  dialog.findChild<QTabWidget*>()->setCurrentIndex(1);
  Child<QLineEdit>(dialog, "edSMTPServer")->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(ok->isDefault());
  dialog.reject();
}

TEST_F(SyncEmailTest, RefusesALineThatIsNotOneAddress) {
  test::ScriptedMessages messages;
  TFSyncEmail dialog;
  // The second line is trimmed before the message quotes it; the refusal keeps the dialog open and
  // writes nothing to the store.
  Child<QPlainTextEdit>(dialog, "edRecipients")->setPlainText("anna@example.org\n Bcc: x@y.org ");
  dialog.accept();
  ASSERT_EQ(messages.requests().size(), 1u);
  EXPECT_EQ(messages.requests()[0].text, "This is not an email address: Bcc: x@y.org");
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(platform::RegistryKeyExists(kDefaultSettingsKeyPath));
}

TEST_F(SyncEmailTest, NotificationBoxesFollowEmailOptions) {
  const struct {
    const char* stored;
    int checked;
    bool dependentsEnabled;
  } rows[] = {{nullptr, 2, false}, {"0", 0, false}, {"31", 31, true}, {"x", 2, false}};
  for (const auto& row : rows) {
    if (row.stored == nullptr) {
      DeleteSetting(kEmailOptionsKey, kMainSection);
    } else {
      WriteSetting(kEmailOptionsKey, row.stored, kMainSection);
    }
    NotificationGroup group;
    for (int bit : {1, 2, 4, 8, 16}) {
      EXPECT_EQ(group.box(bit)->isChecked(), (row.checked & bit) != 0) << bit;
      if (bit != 1) {
        EXPECT_EQ(group.box(bit)->isEnabled(), row.dependentsEnabled) << bit;
      }
    }
    EXPECT_EQ(group.settingsButton()->isEnabled(), row.dependentsEnabled);
  }
  // Starting from the default of 2, ticking box 1 stores 3 (2 | 1) and enables its dependents;
  // ticking box 8 then stores 11 (3 | 8).
  DeleteSetting(kEmailOptionsKey, kMainSection);
  NotificationGroup group;
  group.box(1)->click();
  EXPECT_EQ(ReadSetting(kEmailOptionsKey, kMainSection), "3");
  EXPECT_TRUE(group.box(16)->isEnabled());
  EXPECT_TRUE(group.settingsButton()->isEnabled());
  group.box(8)->click();
  EXPECT_EQ(ReadSetting(kEmailOptionsKey, kMainSection), "11");
  // Repeated calls return the same settings dialog rather than a new one each time.
  EXPECT_EQ(group.settingsDialog(), group.settingsDialog());
}

}  // namespace
}  // namespace zezivov
