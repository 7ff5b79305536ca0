// One QApplication on the offscreen platform for every window test of this program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  // Closing a test's window must not end the application that the next test uses.
  QApplication::setQuitOnLastWindowClosed(false);
  return RUN_ALL_TESTS();
}
