/*
 * Saves and restores a window's position, size and state under a setting key made from the storage
 * name, which defaults to the window's object name. restore applies only what the record holds: a
 * maximized record sets only the maximized state, fields missing from the record keep the window's
 * current values, and a fixed dialog border skips resizing. A window without a name is neither
 * stored nor restored.
 */
#include "host/LxForm.h"

#include "host/WindowPlacement.h"
#include "settings/SettingsStore.h"

namespace zezivov {

namespace {

int StateOf(const QWidget& window) {
  if (window.isMaximized()) return kPlacementMaximized;
  if (window.isMinimized()) return kPlacementMinimized;
  return kPlacementNormal;
}

}  // namespace

QString tLxFormPlacement::storageName() const {
  return storageName_.isEmpty() ? window_->objectName() : storageName_;
}

void tLxFormPlacement::restore() {
  const QString name = storageName();
  if (name.isEmpty()) return;
  const std::string key = PlacementKey(name.toStdString());
  const std::optional<PlacementRecord> record = DecodePlacement(ReadSetting(key, kMainSection));
  // A missing or undecodable record leaves the window as it is.
  if (!record) return;
  if (record->state == kPlacementMaximized) {
    // The minimized flag is cleared as maximized is added, so the window does not come back
    // minimized; its position and size are not touched.
    window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    return;
  }
  window_->move(record->left.value_or(window_->x()), record->top.value_or(window_->y()));
  if (!fixedDialogBorder_) {
    window_->resize(record->width.value_or(window_->width()),
                    record->height.value_or(window_->height()));
  }
}

void tLxFormPlacement::store() {
  const QString name = storageName();
  if (name.isEmpty()) return;
  // The current geometry is stored even when the window is maximized or minimized, together with
  // its state.
  WriteSetting(PlacementKey(name.toStdString()),
               EncodePlacement(window_->x(), window_->y(), window_->width(), window_->height(),
                               StateOf(*window_)),
               kMainSection);
}

}  // namespace zezivov
