/*
 * Builds the Email Settings dialog, with a recipients tab and an SMTP tab, and keeps its fields in
 * step with the stored EmailSettings. Construction fills the fields through loadSettings. OK reads
 * them back through fieldSettings, checks each recipient line and the sender address, and saves
 * only when all of them pass. Cancel reloads the stored values, dropping unsaved edits. The
 * authentication box enables or disables the login fields, and an application-wide focus watcher
 * takes the default-button role from OK while the recipients box has focus.
 */
#include "host/SyncEmail.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/MailText.h"
#include "base/Version.h"
#include "engine/QuestionRoutines.h"

namespace zezivov {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Gives the edit an object name, so it can be looked up by name.
QLineEdit* NamedEdit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

}  // namespace

TFSyncEmail::TFSyncEmail(QWidget* parent) : QDialog(parent) {
  setObjectName("FSyncEmail");
  setWindowTitle("Email Settings");
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->addTab(createRecipientsPage(), "Recipients");
  pages_->addTab(createServerPage(), "SMTP Configuration");
  layout->addWidget(pages_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btOk_ = new QPushButton("OK", this);
  btOk_->setObjectName("btOk");
  btOk_->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("btCancel");
  buttons->addWidget(btOk_);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(btOk_, &QPushButton::clicked, this, &TFSyncEmail::accept);
  connect(cancel, &QPushButton::clicked, this, &TFSyncEmail::reject);
  // cbSMTPAuth_ exists only after createServerPage has run above, so this connection must come
  // after the tabs are built.
  connect(cbSMTPAuth_, &QCheckBox::toggled, this, &TFSyncEmail::updateAuthenticationFields);
  // Enter in the recipients box adds a line rather than pressing OK.
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { focusMoved(now); });
  // Comes last because it writes into every field and sets the login fields' enabled state.
  loadSettings();
}

QWidget* TFSyncEmail::createRecipientsPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(
      new QLabel("Please enter the recipients' email addresses here (one per line):", page));
  edRecipients_ = new QPlainTextEdit(page);
  edRecipients_->setObjectName("edRecipients");
  layout->addWidget(edRecipients_);
  return page;
}

QWidget* TFSyncEmail::createServerPage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  edSenderName_ = NamedEdit("edSenderName", page);
  edSenderEmail_ = NamedEdit("edSenderEmail", page);
  edSMTPServer_ = NamedEdit("edSMTPServer", page);
  cbSMTPAuth_ = new QCheckBox("Use SMTP Authentication", page);
  cbSMTPAuth_->setObjectName("cbSMTPAuth");
  edSMTPUser_ = NamedEdit("edSMTPUser", page);
  edSMTPPassword_ = NamedEdit("edSMTPPassword", page);
  edSMTPPassword_->setEchoMode(QLineEdit::Password);
  cbSMTPAllowPlain_ = new QCheckBox("Allow the password without encryption", page);
  cbSMTPAllowPlain_->setObjectName("cbSMTPAllowPlain");
  form->addRow("Sender Name:", edSenderName_);
  form->addRow("Email Address:", edSenderEmail_);
  form->addRow("SMTP Server:", edSMTPServer_);
  form->addRow(cbSMTPAuth_);
  form->addRow("User ID (login):", edSMTPUser_);
  form->addRow("Password:", edSMTPPassword_);
  form->addRow(cbSMTPAllowPlain_);
  return page;
}

void TFSyncEmail::loadSettings() {
  const EmailSettings settings = LoadEmailSettings();
  edRecipients_->setPlainText(Q(settings.recipients));
  edSenderName_->setText(Q(settings.senderName));
  edSenderEmail_->setText(Q(settings.senderEmail));
  edSMTPServer_->setText(Q(settings.server));
  cbSMTPAuth_->setChecked(settings.authenticate);
  edSMTPUser_->setText(Q(settings.user));
  edSMTPPassword_->setText(Q(settings.password));
  cbSMTPAllowPlain_->setChecked(settings.allowPlainLogin);
  // setChecked emits toggled only when the state changes, so the enabled state is set here
  // directly as well.
  updateAuthenticationFields();
  // Each load, on construction and after Cancel, returns to the Recipients tab.
  pages_->setCurrentIndex(0);
}

EmailSettings TFSyncEmail::fieldSettings() const {
  EmailSettings settings;
  // Stored as the multi-line text of the box, lines ended by CR LF.
  settings.recipients = edRecipients_->toPlainText().replace('\n', "\r\n").toStdString();
  settings.senderName = edSenderName_->text().toStdString();
  // The sender address, the server and the password are trimmed; the sender name and the user ID
  // are kept exactly as typed.
  settings.senderEmail = edSenderEmail_->text().trimmed().toStdString();
  settings.server = edSMTPServer_->text().trimmed().toStdString();
  settings.authenticate = cbSMTPAuth_->isChecked();
  settings.user = edSMTPUser_->text().toStdString();
  settings.password = edSMTPPassword_->text().trimmed().toStdString();
  settings.allowPlainLogin = cbSMTPAllowPlain_->isChecked();
  return settings;
}

void TFSyncEmail::accept() {
  const EmailSettings settings = fieldSettings();
  // A line that is not one address would be a header the server reads otherwise, or nobody.
  std::vector<std::string> invalid = InvalidRecipientLines(settings.recipients);
  // The sender address is checked only when all recipient lines pass; an empty sender address is
  // allowed.
  if (invalid.empty() && !settings.senderEmail.empty() && !IsMailAddress(settings.senderEmail)) {
    invalid.push_back(settings.senderEmail);
  }
  if (!invalid.empty()) {
    // Only the first bad line is named, and the dialog stays open with the user's edits.
    ShowMessage(kNotAnAddressText + invalid.front(), kProgramTitle, MessageIcon::kWarning);
    return;
  }
  SaveEmailSettings(settings);
  // Settings are saved before the dialog closes, so a failed check never stores anything.
  QDialog::accept();
}

void TFSyncEmail::reject() {
  // Reloading before closing means the next showing starts from the stored values, not the
  // abandoned edits.
  loadSettings();
  QDialog::reject();
}

void TFSyncEmail::updateAuthenticationFields() {
  const bool on = cbSMTPAuth_->isChecked();
  edSMTPUser_->setEnabled(on);
  edSMTPPassword_->setEnabled(on);
  cbSMTPAllowPlain_->setEnabled(on);
}

// OK stops being the default only while the recipients box has focus; focus in any other widget,
// even one in another window, makes it the default again.
void TFSyncEmail::focusMoved(QWidget* now) { btOk_->setDefault(now != edRecipients_); }

}  // namespace zezivov
