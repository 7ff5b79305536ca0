#pragma once
// The program's base window class: a window that remembers its placement in the settings store
// (record "Pos" + storage name in section "Main"). The record is written when the window is
// hidden and read twice when it is shown, before and after the platform's show handling.
#include <QDialog>
#include <QHideEvent>
#include <QMainWindow>
#include <QShowEvent>
#include <QString>
#include <QWidget>


namespace zezivov {

// The placement logic, kept apart from the window type so that main windows and dialogs share it.
class tLxFormPlacement {
 public:
  explicit tLxFormPlacement(QWidget* window) : window_(window) {}

  // The name after "Pos" in the key; the window's object name unless one is set.
  void setStorageName(const QString& name) { storageName_ = name; }
  QString storageName() const;

  // A window with the fixed dialog border keeps its designed size; only its position is restored.
  void setFixedDialogBorder(bool fixed) { fixedDialogBorder_ = fixed; }
  bool fixedDialogBorder() const { return fixedDialogBorder_; }

  // Applies the stored record, if there is one of the right length.
  void restore();
  // Stores the window's current placement.
  void store();

 private:
  QWidget* window_;
  QString storageName_;
  bool fixedDialogBorder_ = false;
};

template <class Base>
class tLxFormOf : public Base {
 public:
  explicit tLxFormOf(QWidget* parent = nullptr) : Base(parent), placement_(this) {}

  void setStorageName(const QString& name) { placement_.setStorageName(name); }
  QString storageName() const { return placement_.storageName(); }
  void setFixedDialogBorder(bool fixed) { placement_.setFixedDialogBorder(fixed); }

  // Showing reads the record before the window is shown, so that a stored position counts as the
  // frame's position, and again afterwards, so that nothing the show handling did wins over it.
  void setVisible(bool visible) override {
    if (!visible || this->isVisible()) {
      Base::setVisible(visible);
      return;
    }
    placement_.restore();
    Base::setVisible(true);
    placement_.restore();
  }

 protected:
  // The window's own show handling: runs on every showing the program asks for (not on a restore
  // from the taskbar), between the two placement reads.
  virtual void formShow() {}

  void showEvent(QShowEvent* event) override {
    Base::showEvent(event);
    if (!event->spontaneous()) formShow();
  }

  void hideEvent(QHideEvent* event) override {
    placement_.store();
    Base::hideEvent(event);
  }

 private:
  tLxFormPlacement placement_;
};

using tLxForm = tLxFormOf<QMainWindow>;
using tLxDialog = tLxFormOf<QDialog>;

}  // namespace zezivov
