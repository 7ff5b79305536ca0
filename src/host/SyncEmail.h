#pragma once
// The "Email Settings" dialog: the report's recipients and its SMTP server. The values always
// live in the registry file; the dialog loads them when it is made and after Cancel, and OK
// stores them (creating the registry key on a fresh store).
#include <QDialog>

#include "settings/EmailSettings.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace zezivov {

class TFSyncEmail : public QDialog {
  Q_OBJECT

 public:
  explicit TFSyncEmail(QWidget* parent = nullptr);

  // Loads the stored values into the fields and shows the "Recipients" page.
  void loadSettings();
  // The fields as settings.
  EmailSettings fieldSettings() const;

  void accept() override;
  void reject() override;

 private:
  QWidget* createRecipientsPage();
  QWidget* createServerPage();
  void updateAuthenticationFields();
  void focusMoved(QWidget* now);

  QTabWidget* pages_ = nullptr;
  QPlainTextEdit* edRecipients_ = nullptr;
  QLineEdit* edSenderName_ = nullptr;
  QLineEdit* edSenderEmail_ = nullptr;
  QLineEdit* edSMTPServer_ = nullptr;
  QCheckBox* cbSMTPAuth_ = nullptr;
  QLineEdit* edSMTPUser_ = nullptr;
  QLineEdit* edSMTPPassword_ = nullptr;
  QCheckBox* cbSMTPAllowPlain_ = nullptr;
  QPushButton* btOk_ = nullptr;
};

}  // namespace zezivov
