// The review window on a million file rows, offscreen: the window made and its rows built up to
// its first paint, each kind of scroll step up to the repaint, Select All with "Copy Left to
// Right" (F9), and removing every ".tmp" file's row. Median of five rounds; each round starts
// from the same entries and a new window, through the window-bound profile's own operations.
//
//   review_benchmark [FILES [FOLDERS]]   (default 1000000 files in 20000 folders)
//
// The entries are made in memory, as the scan would make them (no files): 100 top folders and
// their subfolders, the same number of files in each; a third of the files on the left only, a
// third newer on the left, a third newer on the right; every tenth file is a ".tmp".

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/decide/ActionDecision.h"
#include "engine/QuestionRoutines.h"
#include "host/SyncStatusForm.h"
#include "host/WindowProfile.h"
#include "support/EntryListBuilder.h"
#include "../BenchSupport.h"

namespace {

using zezivov::bench::Median;
using namespace zezivov;

constexpr int kRuns = 5;
constexpr int kTopFolders = 100;
constexpr int kStepsPerKind = 10;  // of each scroll step per round
constexpr double kFirstPaintBudget = 2.0;
constexpr double kScrollBudget = 0.050;
constexpr qint64 kPaintTimeoutMs = 60000;

// Asked whether to store the removed extension: "No", so no store is needed.
class NoQuestions : public QuestionHost {
 public:
  int Decide(const std::string&, bool, bool, const std::string&) override { return 0; }
  void ShowWarning(const std::string& text) override { std::printf("warning: %s\n", text.c_str()); }
  int ChooseOption(const std::string&, const std::vector<std::string>&, int,
                   MessageEmphasis) override {
    return 0;
  }
  int ChooseWithInfo(const std::string&, const std::vector<std::string>&, int, const FileFacts&,
                     const FileFacts&) override {
    return 0;
  }
  Input AskInput(const std::string&, size_t, const std::string&,
                 const std::vector<std::string>&) override {
    return {};
  }
};

// Notes each paint of the list's viewport; the paint itself has run when the event loop call
// that delivered it returns.
class PaintWatch : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

// Runs the event loop until the watch saw a paint. False when none came.
bool WaitForPaint(PaintWatch& watch) {
  QElapsedTimer guard;
  guard.start();
  while (!watch.painted) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (guard.elapsed() > kPaintTimeoutMs) return false;
  }
  return true;
}

struct Entries {
  test::EntryListBuilder list;
  int files = 0;
  int folders = 0;
  int tmpFiles = 0;
};

// folders in all: kTopFolders top folders, the rest spread below them; files spread evenly.
void MakeEntries(Entries& made, int files, int folders) {
  const platform::FileTime older = test::Utc(2023, 3, 1, 9, 0, 0);
  const platform::FileTime newer = test::Utc(2024, 3, 1, 9, 0, 0);
  const int tops = std::min(kTopFolders, folders);
  const int subsPerTop = (folders - tops + tops - 1) / tops;
  std::vector<std::string> paths;
  for (int t = 0; t < tops && static_cast<int>(paths.size()) < folders; ++t) {
    char top[16];
    std::snprintf(top, sizeof top, "t%02d", t);
    paths.emplace_back(top);
    for (int s = 0; s < subsPerTop && static_cast<int>(paths.size()) < folders; ++s) {
      char sub[32];
      std::snprintf(sub, sizeof sub, "%s/s%03d", top, s);
      paths.emplace_back(sub);
    }
  }
  const int perFolder = files / static_cast<int>(paths.size());
  int extra = files % static_cast<int>(paths.size());
  int k = 0;
  for (const std::string& folder : paths) {
    made.list.Folder(folder, true, true);
    ++made.folders;
    const int here = perFolder + (extra-- > 0 ? 1 : 0);
    for (int i = 0; i < here; ++i, ++k) {
      const bool tmp = k % 10 == 9;
      char name[32];
      std::snprintf(name, sizeof name, "file%04d.%s", i, tmp ? "tmp" : "dat");
      const std::string path = folder + "/" + name;
      const std::int64_t size = 1000 + (static_cast<std::int64_t>(k) * 7919) % 5000000;
      switch (k % 3) {
        case 0: made.list.LeftOnly(path, newer, size); break;
        case 1: made.list.Both(path, newer, size, older, size / 2); break;
        default: made.list.Both(path, older, size, newer, size + 10); break;
      }
      ++made.files;
      made.tmpFiles += tmp ? 1 : 0;
    }
  }
}

struct Figures {
  std::vector<double> firstPaint, create, refresh, show, paint;
  std::vector<double> wheel, pageDown, jump, ctrlEnd, ctrlHome;
  std::vector<double> selectAll, f9, removeTmp;
  int rows = 0, rowsAfterRemoval = 0;
};

double Max(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "review_benchmark: %s\n", what);
  std::exit(1);
}

// Sends the step to the list and times it up to the repaint that shows it.
template <class F>
double Step(PaintWatch& watch, F&& send) {
  QCoreApplication::processEvents();
  watch.painted = false;
  QElapsedTimer timer;
  timer.start();
  send();
  if (!WaitForPaint(watch)) Fail("a step was never repainted");
  return timer.nsecsElapsed() / 1e9;
}

void Wheel(QTableView* grid) {
  QWidget* viewport = grid->viewport();
  const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
  QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &wheel);
}

void Round(tProfile& profile, Entries& entries, Figures& figures, std::mt19937& random) {
  entries.list.Into(profile);
  ResolveUndetermined(profile);
  QElapsedTimer timer;
  timer.start();
  profile.CreateReviewWindow();
  const double created = timer.nsecsElapsed() / 1e9;
  TFSyncStatus* window = ReviewWindow();
  QTableView* grid = window->grid();
  PaintWatch watch;
  grid->viewport()->installEventFilter(&watch);
  profile.RefreshList();
  const double refreshed = timer.nsecsElapsed() / 1e9;
  profile.ShowReviewWindow(true, false);
  const double shown = timer.nsecsElapsed() / 1e9;
  if (!WaitForPaint(watch)) Fail("the window was never painted");
  const double painted = timer.nsecsElapsed() / 1e9;
  figures.firstPaint.push_back(painted);
  figures.create.push_back(created);
  figures.refresh.push_back(refreshed - created);
  figures.show.push_back(shown - refreshed);
  figures.paint.push_back(painted - shown);
  figures.rows = profile.RowCount;

  QApplication::setActiveWindow(window);
  if (!QTest::qWaitForWindowActive(window)) Fail("the window did not become active");
  grid->setFocus();
  grid->setCurrentIndex(grid->model()->index(0, 1));
  QScrollBar* bar = grid->verticalScrollBar();
  std::uniform_int_distribution<int> anywhere(0, bar->maximum());
  int top = bar->value();
  for (int i = 0; i < kStepsPerKind; ++i) {
    figures.wheel.push_back(Step(watch, [&] { Wheel(grid); }));
  }
  if (bar->value() <= top) Fail("the wheel did not scroll");
  top = bar->value();
  for (int i = 0; i < kStepsPerKind; ++i) {
    figures.pageDown.push_back(Step(watch, [&] { QTest::keyClick(grid, Qt::Key_PageDown); }));
  }
  if (bar->value() <= top) Fail("Page Down did not scroll");
  for (int i = 0; i < kStepsPerKind; ++i) {
    const int to = anywhere(random);
    figures.jump.push_back(Step(watch, [&] { bar->setValue(to); }));
  }
  figures.ctrlEnd.push_back(
      Step(watch, [&] { QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier); }));
  if (bar->value() != bar->maximum()) Fail("Ctrl+End did not reach the end");
  figures.ctrlHome.push_back(
      Step(watch, [&] { QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier); }));

  // Select All and F9 (every file is on the left, so the item applies to all rows).
  figures.selectAll.push_back(
      Step(watch, [&] { QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier); }));
  if (window->selectedRows() != std::pair<int, int>(1, profile.RowCount)) {
    Fail("Select All did not select every row");
  }
  figures.f9.push_back(Step(watch, [&] { QTest::keyClick(grid, Qt::Key_F9); }));
  const ReviewCounters& counters = profile.ReviewRows.Counters;
  if (counters.ToLeftCount != 0 || counters.ToRightCount != entries.files) {
    Fail("F9 did not make every file a copy to the right");
  }

  // Ctrl+F5 on one ".tmp" row removes every ".tmp" row.
  int tmpRow = 0;
  for (int row = 1; row <= profile.RowCount && tmpRow == 0; ++row) {
    if (window->editor().EntryOfRow(row).Name.ends_with(".tmp")) tmpRow = row;
  }
  if (tmpRow == 0) Fail("no .tmp row");
  window->selectRows(tmpRow, tmpRow);
  const int before = profile.RowCount;
  figures.removeTmp.push_back(
      Step(watch, [&] { QTest::keyClick(grid, Qt::Key_F5, Qt::ControlModifier); }));
  if (before - profile.RowCount != entries.tmpFiles) Fail("not every .tmp row was removed");
  figures.rowsAfterRemoval = profile.RowCount;
  grid->viewport()->removeEventFilter(&watch);
  profile.FreeReviewWindow();
}

void Line(const char* what, const std::vector<double>& seconds) {
  std::printf("%-34s median %8.1f ms, max %8.1f ms (%zu)\n", what, 1e3 * Median(seconds),
              1e3 * Max(seconds), seconds.size());
}

bool Budget(const char* what, const std::vector<double>& seconds, double budget) {
  const double median = Median(seconds);
  const bool met = median <= budget;
  std::printf("%s %s: median %.1f ms, budget %.0f ms (worst step %.1f ms)\n",
              met ? "PASS" : "MISS", what, 1e3 * median, 1e3 * budget, 1e3 * Max(seconds));
  return met;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const QStringList args = QCoreApplication::arguments();
  const int files = args.size() > 1 ? args[1].toInt() : 1000000;
  const int folders = args.size() > 2 ? args[2].toInt() : 20000;
  if (files <= 0 || folders <= 0) Fail("usage: review_benchmark [FILES [FOLDERS]]");
  InstallQuestionHost(std::make_shared<NoQuestions>());

  Entries entries;
  const double making = zezivov::bench::Seconds([&] { MakeEntries(entries, files, folders); });
  tProfile profile(nullptr, nullptr, "Review benchmark");
  profile.LeftPath = "/left";
  profile.RightPath = "/right";
  profile.IncludeSubfolders = true;
  profile.LeftToRight = profile.RightToLeft = true;

  Figures figures;
  std::mt19937 random(1);
  for (int run = 0; run < kRuns; ++run) Round(profile, entries, figures, random);

  std::printf("platform           %s\n", qPrintable(QApplication::platformName()));
  std::printf("entries            %d files, %d folders (made in %.1f s), rows %d, after removing "
              "%d .tmp files %d\n",
              entries.files, entries.folders, making, figures.rows, entries.tmpFiles,
              figures.rowsAfterRemoval);
  std::printf("rounds             %d, each kind of scroll step %d times a round\n", kRuns,
              kStepsPerKind);
  Line("create + rows + first paint", figures.firstPaint);
  Line("  CreateReviewWindow", figures.create);
  Line("  RefreshList (rows built)", figures.refresh);
  Line("  ShowReviewWindow", figures.show);
  Line("  up to the first paint", figures.paint);
  Line("wheel (3 rows down)", figures.wheel);
  Line("Page Down", figures.pageDown);
  Line("scroll-bar jump", figures.jump);
  Line("Ctrl+End", figures.ctrlEnd);
  Line("Ctrl+Home", figures.ctrlHome);
  Line("Select All (Ctrl+A)", figures.selectAll);
  Line("Copy Left to Right (F9), all rows", figures.f9);
  Line("remove every .tmp row (Ctrl+F5)", figures.removeTmp);
  bool met = Budget("first painted window", figures.firstPaint, kFirstPaintBudget);
  met = Budget("wheel step", figures.wheel, kScrollBudget) && met;
  met = Budget("Page Down step", figures.pageDown, kScrollBudget) && met;
  met = Budget("scroll-bar jump", figures.jump, kScrollBudget) && met;
  met = Budget("Ctrl+End", figures.ctrlEnd, kScrollBudget) && met;
  InstallQuestionHost(nullptr);
  return met ? 0 : 1;
}
