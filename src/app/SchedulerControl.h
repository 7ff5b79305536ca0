#pragma once
// What the main window's scheduler controls (the Scheduler page's button, "Start Scheduler Now",
// the autostart, closing) reach of the scheduler.
#include <string>

namespace zezivov {

class SchedulerPause;

class SchedulerControl {
 public:
  virtual ~SchedulerControl() = default;
  // The scheduler is running (also while a tick runs a profile or a question pauses it).
  virtual bool Active() const = 0;
  // Starts the scheduler. False when it cannot have the store's one scheduler lock (another
  // program runs this store's scheduler); the user has been told why.
  virtual bool Start() = 0;
  // Stops the scheduler; text, when given, replaces the status line's "Scheduler is inactive.".
  virtual void Stop(const std::string& text = "") = 0;
  // What a question asked on the scheduler's behalf pauses while it is open.
  virtual SchedulerPause* Pause() = 0;
};

}  // namespace zezivov
