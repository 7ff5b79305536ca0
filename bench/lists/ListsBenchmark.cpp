// The main window over a store of many profiles (200 groups, a tenth scheduled, half of those
// with a next run that has passed and Auto-Update): a full pass that fills all three lists, and
// each page switch until the page is refreshed (after the window's 50 ms pause) and painted;
// median of five each, on the offscreen platform.
//
//   lists_benchmark [PROFILES]   (default: 2 000; run it with 20 000 for the growth)
#include <QApplication>
#include <QEventLoop>
#include <QTabWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "app/CommandLine.h"
#include "app/EditorPage.h"
#include "app/ProfileLists.h"
#include "app/SyncMain.h"
#include "settings/ProfileClock.h"
#include "settings/ProfileNames.h"
#include "settings/ProfileStore.h"
#include "settings/SettingsProfile.h"
#include "settings/SettingsStore.h"

namespace {

using namespace zezivov;
using bench::Median;
using bench::Seconds;

constexpr int kRuns = 5;
constexpr int kGroups = 200;

// Writes the profiles straight into the store, flushed once.
void StoreProfiles(const std::string& path, int count, TDateTime now) {
  std::filesystem::remove(path);
  SetSettingsKeyPath(kDefaultSettingsKeyPath);
  OpenSettingsFile(path);
  for (int n = 0; n < count; ++n) {
    const std::string name =
        "Group" + std::to_string(n % kGroups) + " profile " + std::to_string(n);
    tSettingsProfile profile(name);
    profile.LeftPath = "/home/user/data/" + std::to_string(n);
    profile.RightPath = "/media/backup/" + std::to_string(n);
    profile.LeftToRight = true;
    if (n % 10 == 0) {
      profile.Scheduled = true;
      profile.Repeat = true;
      profile.RepeatMode = 1;
      profile.RepeatHours = 1;
      const bool passed = n % 20 == 0;
      profile.AutoUpdate = passed;
      profile.NextRun = now + (passed ? -1.0 : 1.0) * (1 + n % 7) / 24;
    }
    const std::string key = ProfileKey(name);
    WriteSetting("opt_" + key, profile.EncodeOptions(), kProfilesSection);
    WriteSetting("bfs_" + key, "B:", kBaseFolderItemsSection);
    WriteSetting("msk_" + key, "*.*", kFileMasksSection);
    WriteSetting("xcl_" + key, "", kExcludeMasksSection);
    WriteSetting("rep_" + key, "1 copied", kReportsSection);
  }
  FlushSettings();
  UseRegistrySettings();
}

void Paint(TFSyncMain& window) {
  window.repaint();
  QApplication::processEvents();
}

// Shows page through the window's page routine and waits until its deferred refresh has run
// and the window is painted: the switch as a person sees it.
void ShowRefreshed(TFSyncMain& window, int page) {
  QEventLoop loop;
  const QMetaObject::Connection done =
      QObject::connect(&window, &TFSyncMain::pageRefreshed, &loop, &QEventLoop::quit);
  if (window.showPage(page)) loop.exec();
  QObject::disconnect(done);
  Paint(window);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const int count = argc > 1 ? std::atoi(argv[1]) : 2000;
  if (count <= 0) {
    std::fprintf(stderr, "lists_benchmark: the profile count must be positive\n");
    return 2;
  }
  QApplication app(argc, argv);
  const std::string folder = bench::TreeBase(nullptr, "zezivov-lists-bench");
  std::filesystem::create_directories(folder);
  // XDG folders inside the benchmark's folder: no real configuration is touched.
  for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"}) {
    const std::string path = folder + "/" + variable;
    std::filesystem::create_directories(path);
    ::setenv(variable, path.c_str(), 1);
  }
  const TDateTime now = EncodeDate(2025, 6, 2) + EncodeTime(10, 0, 0, 0);
  TDateTime clock = now;
  SetProfileClock([&clock] { return clock; });
  const std::string ini = folder + "/Zezivov.ini";
  StoreProfiles(ini, count, now);

  auto window = std::make_unique<TFSyncMain>(ParseCommandLine({"/INI=" + ini}));
  window->show();
  Paint(*window);
  std::vector<double> passes, toOverview, toScheduler, toEditor;
  for (int run = 0; run < kRuns; ++run) {
    ProfileListsRequest request;
    request.fillGrid = true;
    request.fillOverview = true;
    request.moment = clock;
    passes.push_back(Seconds([&] {
      window->rebuildProfileLists(request);
      Paint(*window);
    }));
    // The editor's own rebuild leaves the overview to be filled when it is shown.
    window->editorPage()->rebuildProfileList("");
    toOverview.push_back(Seconds([&] {
      ShowRefreshed(*window, TFSyncMain::kOverviewPage);
    }));
    toScheduler.push_back(Seconds([&] {
      ShowRefreshed(*window, TFSyncMain::kSchedulerPage);
    }));
    toEditor.push_back(Seconds([&] {
      ShowRefreshed(*window, TFSyncMain::kEditorPage);
    }));
    clock += 1.0 / 24;
  }
  window.reset();
  std::printf("profiles %d, groups %d, median of %d (ms):\n", count, kGroups, kRuns);
  std::printf("  full pass, painted            %8.1f\n", Median(passes) * 1000);
  std::printf("  to Profile Overview, painted  %8.1f\n", Median(toOverview) * 1000);
  std::printf("  to Scheduler, painted         %8.1f\n", Median(toScheduler) * 1000);
  std::printf("  to Edit Profiles, painted     %8.1f\n", Median(toEditor) * 1000);
  return 0;
}
