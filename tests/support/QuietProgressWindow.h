#pragma once
// A progress window that shows nothing, for tests that need the program-wide progress dialog
// (its Cancel button) without any display.
#include "engine/ProgressDialog.h"

namespace zezivov::test {

class QuietProgressWindow : public ProgressWindow {
 public:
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
  void SetCancelCaption(const std::string&) override {}
  void LetMessagesRun() override {}
};

}  // namespace zezivov::test
