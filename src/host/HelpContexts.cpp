/*
 * Finds the HTML help's first page, opens it at a numbered anchor, and stores help contexts as a
 * dynamic property so that HelpContextOf can walk up the parent chain to the nearest one.
 * HelpFilePath may answer a path that does not exist, so ShowHelp checks it again before opening
 * and warns instead.
 */
#include "host/HelpContexts.h"

#include <QVariant>
#include <QWidget>

#include "base/Path.h"
#include "engine/QuestionRoutines.h"
#include "platform/FileSystem.h"
#include "platform/Shell.h"
#include "platform/UserFolders.h"

namespace zezivov {

namespace {

constexpr const char* kHelpPage = "index.html";
constexpr const char* kHelpContextProperty = "helpContext";

// Only GetItemInfo's zero result counts; the kind of item in info is not checked.
bool IsFile(const std::string& path) {
  platform::ItemInfo info;
  return platform::GetItemInfo(path, info) == 0;
}

}  // namespace

std::string HelpFilePath() {
  const std::string program = platform::ProgramFolder();
  // The folder above the program's, named outright so that the message and the address the
  // browser gets carry no "..".
  const std::string above = ParentPath(StripTrailingDelims(program, true));
  const std::string installed = CleanPath(above + "/share/zezivov/help/" + kHelpPage);
  for (const std::string& candidate :
       {installed, CleanPath(program + "/help/" + kHelpPage),
        CleanPath(above + "/help/" + kHelpPage)}) {
    if (IsFile(candidate)) return candidate;
  }
  // When no candidate exists, the installed location is still answered, so the warning names where
  // the help was first expected.
  return installed;
}

bool ShowHelp(int context) {
  const std::string path = HelpFilePath();
  if (!IsFile(path)) {
    ShowWarning("The help file was not found: " + path);
    return false;
  }
  const std::string address = "file://" + path + "#" + std::to_string(context);
  if (!platform::OpenWebAddress(address)) {
    ShowWarning("The help could not be opened: " + address);
    return false;
  }
  return true;
}

void SetHelpContext(QObject* object, int context) {
  object->setProperty(kHelpContextProperty, context);
}

int HelpContextOf(const QWidget* widget) {
  for (; widget != nullptr; widget = widget->parentWidget()) {
    bool ok = false;
    // toInt's ok flag is false when the property is absent, so widgets without a context are
    // skipped instead of being read as 0.
    const int context = widget->property(kHelpContextProperty).toInt(&ok);
    if (ok) return context;
  }
  return kIntroductionHelp;
}

}  // namespace zezivov
