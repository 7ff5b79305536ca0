#pragma once
// What the window-bound profile reaches of the desktop's main window besides ProfileOwner: the
// window itself, its tray icon, the mark that the program is hidden in the tray, the review
// window's effect on "Start Scheduler Now", and the log options of the options page.
#include <string>

class QWidget;

namespace zezivov {

class DesktopHost {
 public:
  virtual ~DesktopHost() = default;
  virtual QWidget* MainWindow() = 0;
  // The program was hidden in the tray (also where there is no tray and it was minimised).
  virtual bool HiddenInTray() const = 0;
  // The tray icon: busy or idle; blinking while a question waits during copying.
  virtual void SetTrayBusy(bool busy) = 0;
  virtual void SetTrayBlinking(bool blinking) = 0;
  // Hides the program in the tray (minimised copying window).
  virtual void HideInTray() = 0;
  // A review window is shown or hidden.
  virtual void ReviewWindowShown(bool shown) = 0;
  // The options page's log setting (0 none ... 3 one file per run) and log folder.
  virtual int LogMode() const = 0;
  virtual std::string LogFolder() const = 0;
};

}  // namespace zezivov
