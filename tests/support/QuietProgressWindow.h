#pragma once
// A progress window that shows nothing, for tests that need the program-wide progress dialog
// (its Cancel button) without any display. It records the captions it was given.
#include <memory>
#include <string>
#include <vector>

#include "engine/ProgressDialog.h"

namespace zezivov::test {

class QuietProgressWindow : public ProgressWindow {
 public:
  using Texts = std::shared_ptr<std::vector<std::string>>;

  bool Visible() const override { return false; }
  bool Active() const override { return false; }
  WindowHandle ActiveWindow() const override { return nullptr; }
  bool WindowEnabled(WindowHandle) const override { return true; }
  void SetWindowEnabled(WindowHandle, bool) override {}
  void Show() override {}
  void Hide() override {}
  void ShowBar(int, bool) override {}
  void ShowMessage(const std::string&, bool, const std::string&, bool) override {}
  void SetMessageText(const std::string&) override {}
  void SetBarPosition(int, int) override {}
  void SetCaption(const std::string& caption) override { captions->push_back(caption); }
  void SetCancelCaption(const std::string& caption) override { cancelCaptions->push_back(caption); }
  void LetMessagesRun() override {}

  // Shared, so that a test still reads them after the dialog took the window over.
  Texts captions = std::make_shared<std::vector<std::string>>();
  Texts cancelCaptions = std::make_shared<std::vector<std::string>>();
};

}  // namespace zezivov::test
