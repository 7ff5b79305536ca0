/*
 * Draws the tray's two images and drives a system tray icon for the main window. The icon and the
 * blink timer are children of this object, which is itself a child of the main window, so all are
 * deleted with it. While blinking, the timer swaps the busy and idle images every 500 ms; setBusy
 * stops any blinking. Hiding and restoring act on the main window through a guarded pointer, which
 * reads null once that window is destroyed.
 */
#include "app/TrayIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include "base/Version.h"

namespace zezivov {

namespace {

constexpr int kBlinkMs = 500;
constexpr int kImageSize = 32;

// Two arrows in a circle: blue at rest, orange while a run works.
QIcon DrawnImage(const QColor& fill) {
  // A 32 by 32 pixmap cleared to transparent, with the circle inset by one pixel so its
  // antialiased edge is not cut off. The upper line gets its head stroke on the right, the lower
  // line on the left.
  QPixmap pixmap(kImageSize, kImageSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(fill);
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(1, 1, kImageSize - 2, kImageSize - 2);
  painter.setPen(QPen(Qt::white, 3));
  painter.drawLine(8, 12, 24, 12);
  painter.drawLine(19, 7, 24, 12);
  painter.drawLine(8, 20, 24, 20);
  painter.drawLine(8, 20, 13, 25);
  return QIcon(pixmap);
}

}  // namespace

QIcon IdleTrayImage() { return DrawnImage(QColor(0, 120, 200)); }
QIcon BusyTrayImage() { return DrawnImage(QColor(230, 120, 0)); }

TrayIcon::TrayIcon(QWidget* mainWindow)
    : QObject(mainWindow), mainWindow_(mainWindow), idle_(IdleTrayImage()),
      busyIcon_(BusyTrayImage()) {
  icon_ = new QSystemTrayIcon(this);
  icon_->setToolTip(kProgramTitle);
  blinkTimer_ = new QTimer(this);
  blinkTimer_->setInterval(kBlinkMs);
  connect(blinkTimer_, &QTimer::timeout, this, &TrayIcon::blink);
  connect(icon_, &QSystemTrayIcon::activated, this, &TrayIcon::clicked);
  show(idle_);
  // Where no tray exists at construction the icon stays hidden, and hideProgram minimises instead.
  if (available()) icon_->show();
}

bool TrayIcon::available() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void TrayIcon::show(const QIcon& icon) {
  shown_ = icon;
  icon_->setIcon(icon);
}

void TrayIcon::setBusy(bool busy) {
  busy_ = busy;
  // Any blinking ends so that the chosen image stays.
  blinkTimer_->stop();
  show(busy ? busyIcon_ : idle_);
}

void TrayIcon::setBlinking(bool blinking) {
  if (!blinking) {
    // Blinking ends on the busy image: the run goes on.
    blinkTimer_->stop();
    show(busyIcon_);
    return;
  }
  busy_ = true;
  blinkOn_ = true;
  show(busyIcon_);
  blinkTimer_->start();
}

void TrayIcon::setHint(const QString& hint) { icon_->setToolTip(hint); }

QString TrayIcon::hint() const { return icon_->toolTip(); }

void TrayIcon::setMenu(QMenu* menu) { icon_->setContextMenu(menu); }

bool TrayIcon::blinking() const { return blinkTimer_->isActive(); }

void TrayIcon::blink() {
  blinkOn_ = !blinkOn_;
  show(blinkOn_ ? busyIcon_ : idle_);
}

void TrayIcon::hideProgram() {
  if (mainWindow_ == nullptr) return;
  if (available()) {
    mainWindow_->hide();
  } else {
    mainWindow_->showMinimized();
  }
}

void TrayIcon::restoreProgram(QWidget* minimisedWindow) {
  if (mainWindow_ != nullptr) {
    mainWindow_->showNormal();
    mainWindow_->activateWindow();
  }
  if (minimisedWindow != nullptr && minimisedWindow->isMinimized()) {
    minimisedWindow->showNormal();
    minimisedWindow->activateWindow();
  }
}

}  // namespace zezivov
