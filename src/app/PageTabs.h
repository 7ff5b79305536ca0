#pragma once
// The main window's page tabs. A person's change of page (a click on a tab, the arrow keys on
// the tabs, the mouse wheel over them, Ctrl+Tab and Ctrl+PageUp/PageDown) is not made here: it
// is handed to the window's one page-change routine, which may refuse it, so that a refused
// page is never shown. The routine makes the change with showPage.
#include <QTabBar>
#include <QTabWidget>
#include <functional>

namespace zezivov {

class PageTabs : public QTabWidget {
  Q_OBJECT

 public:
  explicit PageTabs(QWidget* parent = nullptr);

  // Where a person's page changes go.
  void setPageRequestHandler(std::function<void(int page)> handler);
  // Shows page without asking the handler (the routine's own change).
  void showPage(int page);
  // A change made by anyone else than showPage (setCurrentIndex); the routine takes it back.
  bool changingPage() const { return changing_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The nearest visible enabled tab in direction step (+1, -1) from the current one, going
  // round the ends when wrap; -1 when there is none.
  int stepFromCurrent(int step, bool wrap) const;
  void request(int page);

  std::function<void(int)> handler_;
  bool changing_ = false;

  friend class PageTabBar;
};

class PageTabBar : public QTabBar {
  Q_OBJECT

 public:
  explicit PageTabBar(PageTabs* tabs);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  PageTabs* tabs_;
};

}  // namespace zezivov
