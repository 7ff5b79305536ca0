/*
 * Connects a sync profile run to the desktop windows. tProfile overrides the run's display and
 * query hooks and forwards each one to the review window, the copying-progress window or the
 * results window when that window exists; otherwise it does nothing or falls back to a default.
 * The three windows are held in function-local QPointer statics, so a deleted window reads back as
 * null. CreateReviewWindow makes the review window and binds it to this profile, which frees it
 * when destroyed. OpenProgressWindow and CloseProgressWindow make and delete the progress window
 * for each run. The results window is made on first use and kept until ReleaseProgramWindows.
 */
#include "host/WindowProfile.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "engine/CopyProgressTexts.h"
#include "host/CopyingResultForm.h"
#include "host/CopyingStatusForm.h"
#include "host/DesktopHost.h"
#include "host/ProfileForm.h"
#include "host/SyncStatusForm.h"

namespace zezivov {

namespace {

// Bounds each waiting loop to 1000 passes of event processing.
constexpr int kMaxWaitRounds = 1000;
constexpr int kUndecidedWaitMs = 100;

// A QPointer sets itself to null when its window is deleted, even when that happens somewhere
// else.
QPointer<TFSyncStatus>& ReviewReference() {
  static QPointer<TFSyncStatus> window;
  return window;
}
QPointer<TFCopyingStatus>& CopyingReference() {
  static QPointer<TFCopyingStatus> window;
  return window;
}
QPointer<TFCopyingResult>& ResultReference() {
  static QPointer<TFCopyingResult> window;
  return window;
}

TFCopyingResult& ResultForm() {
  // The results window has no parent, is created on first need and is then reused.
  if (ResultReference() == nullptr) ResultReference() = new TFCopyingResult();
  return *ResultReference();
}

}  // namespace

TFSyncStatus* ReviewWindow() { return ReviewReference(); }
TFCopyingStatus* CopyingWindow() { return CopyingReference(); }
TFCopyingResult* ResultWindow() { return ResultReference(); }

void ReleaseProgramWindows() {
  // Deleting a null QPointer does nothing, so this may be called more than once.
  delete ResultReference();
  ResultReference() = nullptr;
}

tProfile::tProfile(ProfileOwner* owner, DesktopHost* desktop, const std::string& name)
    : tSyncProfileRun(owner, name), desktop_(desktop) {}

tProfile::~tProfile() {
  // A window bound to this profile must not outlive it.
  if (reviewCreated_) FreeReviewWindow();
}

void tProfile::ReadFromForm(TProfileForm& form) { form.ReadFromForm(*this); }
void tProfile::ShowInForm(TProfileForm& form) { form.ShowInForm(*this); }

bool tProfile::CancelRequested() {
  // With no progress window, a cancel is never reported.
  return CopyingWindow() != nullptr && CopyingWindow()->cancelFlag();
}

void tProfile::ShowCopying(const std::string& name) {
  if (TFCopyingStatus* w = CopyingWindow()) w->showActivity("Copying " + name);
}
void tProfile::ShowMoving(const std::string& name) {
  if (TFCopyingStatus* w = CopyingWindow()) w->showActivity("Moving " + name);
}
void tProfile::ShowDeleting(bool show, const std::string& name) {
  if (!show) return;
  if (TFCopyingStatus* w = CopyingWindow()) w->showDeleting(name);
}

void tProfile::BlinkTrayIcon(bool on) {
  if (desktop_ != nullptr) desktop_->SetTrayBlinking(on);
}
void tProfile::SetTrayIconBusy(bool on) {
  if (desktop_ != nullptr) desktop_->SetTrayBusy(on);
}

void tProfile::ShowTotalProgress(const tSyncResults& results, std::int64_t done) {
  if (TFCopyingStatus* w = CopyingWindow()) w->showTotalProgress(done, results.BytesTotal);
}
void tProfile::ShowFileProgress(std::int64_t done, std::int64_t size) {
  if (TFCopyingStatus* w = CopyingWindow()) w->showFileProgress(done, size);
}
void tProfile::ShowElapsedTime(const std::string& text) {
  if (TFCopyingStatus* w = CopyingWindow()) w->showElapsedTime(text);
}
void tProfile::RequestCancel() {
  if (TFCopyingStatus* w = CopyingWindow()) w->setCancelFlag(true);
}
void tProfile::BeginFile(bool showBytes, std::int64_t size) {
  if (TFCopyingStatus* w = CopyingWindow()) w->beginFile(showBytes, size);
  // Pending events are processed so the window repaints and a click such as Cancel takes effect
  // between files.
  LetMessagesRun();
}
void tProfile::ShowFolders(const std::string& fromFolder, const std::string& toFolder) {
  if (TFCopyingStatus* w = CopyingWindow()) w->showFolders(fromFolder, toFolder);
}

std::vector<std::string> tProfile::BeginAccessList() {
  // Each new access list starts with no last message and an empty results list.
  lastMessage_.clear();
  ResultForm().clearLines();
  TFCopyingStatus* w = CopyingWindow();
  if (w == nullptr) return {};
  // A visible box keeps its lines until the engine hands over the new ones.
  const bool visible = w->accessListVisible();
  std::vector<std::string> lines;
  if (!visible) {
    // SkipEmptyParts drops blank lines from the hidden box's text.
    const QStringList shown = w->accessList()->toPlainText().split('\n', Qt::SkipEmptyParts);
    for (const QString& line : shown) lines.push_back(line.toStdString());
  }
  w->hideAccessList();
  return lines;
}

void tProfile::SetFileNumber(int n) {
  if (TFCopyingStatus* w = CopyingWindow()) w->setFileNumber(n);
}
void tProfile::ShowFileNumber(int n) {
  if (TFCopyingStatus* w = CopyingWindow()) w->showFileNumber(n);
}
void tProfile::ShowErrors(const std::string& text) {
  std::string line = text;
  // For example, "Copy failed" with last message "Disk full" becomes "Copy failed. Last message:
  // Disk full".
  if (!lastMessage_.empty()) line += ". Last message: " + lastMessage_;
  if (TFCopyingStatus* w = CopyingWindow()) w->showErrors(line);
}
void tProfile::ShowLastMessage(const std::string& text) {
  // Empty text keeps the previous last message.
  if (text.empty()) return;
  lastMessage_ = text;
  ResultForm().setLastMessage(text);
}
int tProfile::AddResultLine(const std::string& text) { return ResultForm().addLine(text); }

void tProfile::ShowAccessList() {
  if (TFCopyingStatus* w = CopyingWindow()) w->showAccessList();
  LetMessagesRun();
}
void tProfile::ShowDatabaseModeButton(bool on) {
  if (TFCopyingStatus* w = CopyingWindow()) w->showDatabaseModeButton(on);
}
void tProfile::SetAccessList(const std::vector<std::string>& lines) {
  if (TFCopyingStatus* w = CopyingWindow()) w->setAccessList(lines);
}

void tProfile::OpenProgressWindow() {
  EmailHandled = false;
  // A progress window left from an earlier run is deleted before the new one is made.
  delete CopyingReference();
  auto* w = new TFCopyingStatus();
  CopyingReference() = w;
  w->onDatabaseModeOff = [this] {
    DatabaseSafe = false;
    ShowChangesInEditor();
  };
  w->onMinimized = [this] {
    if (desktop_ != nullptr) desktop_->HideInTray();
  };
  const ReviewCounters& planned = ReviewRows.Counters;
  // The last flag is true when more than one copy is planned across both directions: one right
  // plus one left gives true.
  w->start({SpeedLimitCaption(SpeedLimitMBps), SpeedLimit, planned.ActionCount,
            planned.ToRightCount + planned.ToLeftCount > 1});
  ResultForm().clearLastMessage();
  // Without HasWindow the window is created but never shown, and the progress calls still update
  // it.
  if (!HasWindow) return;
  w->show();
  // Waits until the window really reports visible, up to 1000 passes.
  for (int round = 0; round < kMaxWaitRounds && !w->isVisible(); ++round) LetMessagesRun();
}

void tProfile::CloseProgressWindow() {
  if (TFCopyingStatus* w = CopyingWindow()) {
    w->hide();
    delete w;
  }
  CopyingReference() = nullptr;
}

void tProfile::ShowResults(const tSyncResults& results) {
  TFCopyingResult& w = ResultForm();
  w.fill(ResultTexts(results, ReviewRows.Counters, {LowDiskSpace, ZipCreateError, ZipCopyError}));
  // These callbacks capture this profile; they are cleared after exec because the results window
  // outlives the run.
  w.emailWanted = [this] { return EmailWanted(); };
  w.sendReport = [this](EmailProgressBar& bar) { SendReport(bar); };
  w.exec();
  // The window outlives the run.
  w.emailWanted = nullptr;
  w.sendReport = nullptr;
}

void tProfile::ShowEmailProblem(const std::string& text) {
  TFCopyingResult* w = ResultWindow();
  // The problem goes to the results window only while it is sending email; otherwise the base run
  // handles it.
  if (w != nullptr && w->sendingEmail()) {
    w->showEmailProblem(text);
  } else {
    tSyncProfileRun::ShowEmailProblem(text);
  }
}

void tProfile::DisableReviewButtons() {
  if (TFSyncStatus* w = ReviewWindow()) w->disableButtons();
}

void tProfile::CreateReviewWindow() {
  // Any earlier review window is deleted first, whichever profile it was bound to.
  delete ReviewReference();
  auto* w = new TFSyncStatus(*this);
  ReviewReference() = w;
  reviewCreated_ = true;
  // From here CopyingWindow() returns null until OpenProgressWindow makes a new window, so the
  // progress calls do nothing.
  CopyingReference() = nullptr;
  w->onShownChanged = [this](bool shown) {
    if (desktop_ != nullptr) desktop_->ReviewWindowShown(shown);
  };
  // The window is looked up on each call, so the callback sees the current progress window or
  // null.
  w->copyingWindow = [] { return static_cast<QWidget*>(CopyingWindow()); };
}

int tProfile::ShowReviewWindow(bool show, bool modal) {
  TFSyncStatus* w = ReviewWindow();
  if (w == nullptr) return 0;
  if (!show) {
    w->hide();
    return 0;
  }
  // The preparation built the rows after the window was made.
  if (!w->isVisible()) w->rowsBuilt();
  if (modal) {
    // exec blocks until the window closes. The result is modalResult: 1 for "&Start", 2 for
    // Cancel, Escape or close.
    w->exec();
    return w->modalResult();
  }
  w->show();
  return 0;
}

void tProfile::FreeReviewWindow() {
  TFSyncStatus* w = ReviewWindow();
  // The references are cleared before the deletion, so events processed later cannot reach the
  // freed window through ReviewWindow().
  reviewCreated_ = false;
  ReviewReference() = nullptr;
  if (w == nullptr) return;
  w->hide();
  delete w;
  // Processes events, up to 1000 passes, until the active window is no longer the one just
  // deleted.
  for (int round = 0; round < kMaxWaitRounds && QApplication::activeWindow() == w; ++round) {
    LetMessagesRun();
  }
}

void tProfile::DisableCancel() {
  if (TFCopyingStatus* w = CopyingWindow()) w->disableCancel();
}

bool tProfile::SpeedLimitOn() {
  TFCopyingStatus* w = CopyingWindow();
  // With no progress window, the profile's own SpeedLimit setting is returned.
  return w != nullptr ? w->speedLimitOn() : SpeedLimit;
}

bool tProfile::LogEnabled() { return LogMode() != 0; }

void tProfile::GetLogFolder(std::string& folder) {
  folder = desktop_ != nullptr ? desktop_->LogFolder() : std::string();
}

// With no desktop the mode is 0, so LogEnabled returns false.
int tProfile::LogMode() { return desktop_ != nullptr ? desktop_->LogMode() : 0; }

bool tProfile::WindowShown() {
  if (desktop_ == nullptr || desktop_->MainWindow() == nullptr) return false;
  // A visible main window that is hidden in the tray counts as not shown.
  return desktop_->MainWindow()->isVisible() && !desktop_->HiddenInTray();
}

int tProfile::ReviewResult() {
  TFSyncStatus* w = ReviewWindow();
  const ReviewDecision decision =
      DecideReview(reviewCreated_, w != nullptr, w != nullptr && w->isVisible(),
                   w != nullptr ? w->modalResult() : 0);
  if (decision == ReviewDecision::kUndecided) {
    // The run waits for the user: sleep until the next event rather than spin (the timer
    // bounds the wait).
    QTimer guard;
    guard.start(kUndecidedWaitMs);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  // guard is destroyed at the end of the block, which stops its timer. The decision enum is
  // returned as an int.
  return static_cast<int>(decision);
}

void tProfile::RefreshList() {
  if (TFSyncStatus* w = ReviewWindow()) {
    w->refreshList();
  } else {
    // With no review window, the rows are still built for the profile.
    BuildReviewRows(*this);
  }
}

void tProfile::ShowWaitHeader(const std::string& text, int maxSeconds) {
  if (TFCopyingStatus* w = CopyingWindow()) w->showWaitHeader(text, maxSeconds);
}
void tProfile::ShowWaitTick(int elapsedSeconds, const std::string& text) {
  if (TFCopyingStatus* w = CopyingWindow()) w->showWaitTick(elapsedSeconds, text);
}

// Handles pending events once without waiting for new ones.
void tProfile::LetMessagesRun() { QCoreApplication::processEvents(); }

}  // namespace zezivov
