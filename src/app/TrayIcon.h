#pragma once
// The program's tray icon: idle or busy, blinking every 500 ms while the run waits for an answer,
// with a hint (the program's title, or what the scheduler does) and a menu; a click brings the
// program back. Where the desktop has no tray, hiding in the tray minimises instead, so that no
// window is ever out of reach.
#include <QIcon>
#include <QObject>
#include <QPointer>

class QMenu;
class QSystemTrayIcon;
class QTimer;
class QWidget;

namespace zezivov {

class TrayIcon : public QObject {
  Q_OBJECT

 public:
  explicit TrayIcon(QWidget* mainWindow);

  bool available() const;
  void setBusy(bool busy);
  void setBlinking(bool blinking);
  bool busy() const { return busy_; }
  bool blinking() const;
  // The image shown now (blinking swaps the busy and the idle image).
  const QIcon& shownIcon() const { return shown_; }
  // The text shown when the pointer rests on the icon (the program's title, or what the
  // scheduler does).
  void setHint(const QString& hint);
  QString hint() const;
  // The menu the icon opens on a right click.
  void setMenu(QMenu* menu);

  // Hides the program: into the tray where there is one, else minimised.
  void hideProgram();
  // Brings the program back, and a minimised window (the copying window) with it.
  void restoreProgram(QWidget* minimisedWindow);

 signals:
  // The user clicked the icon: the owner brings the program back.
  void clicked();

 private:
  void show(const QIcon& icon);
  void blink();

  QPointer<QWidget> mainWindow_;
  QSystemTrayIcon* icon_ = nullptr;
  QTimer* blinkTimer_ = nullptr;
  QIcon idle_, busyIcon_, shown_;
  bool busy_ = false;
  bool blinkOn_ = false;
};

// The two images, drawn for the tray's size.
QIcon IdleTrayImage();
QIcon BusyTrayImage();

}  // namespace zezivov
