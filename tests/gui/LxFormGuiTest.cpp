// The base window class keeps its placement in "Pos" + storage name of section "Main".
#include <QCoreApplication>
#include <memory>

#include "gui/IniFileReader.h"
#include "host/LxForm.h"
#include "settings/SettingsStore.h"
#include "support/TestEnvironment.h"

namespace zezivov {
namespace {

// A window whose own show handling moves it, as a form's show handler might.
class MovingForm : public tLxForm {
 public:
  // When set, formShow moves the window to (400, 300). This lets a test check that the stored
  // placement is applied after the form's own show handling.
  bool moveOnShow = false;

 protected:
  void formShow() override {
    if (moveOnShow) move(400, 300);
  }
};

// Each test opens a fresh INI file in the temporary folder. The form is named "FTest", so its
// record is the "PosFTest" key of the Main section, and it starts at the designed placement 50,60
// with size 300x200.
class LxFormTest : public test::IsolatedTest {
 protected:
  void SetUp() override {
    test::IsolatedTest::SetUp();
    ASSERT_TRUE(OpenSettingsFile(temp() / "Zezivov.ini"));
    form_ = std::make_unique<MovingForm>();
    form_->setObjectName("FTest");
    form_->move(50, 60);
    form_->resize(300, 200);
  }

  // A record is four fields, each padded to 5 characters, followed by a space and a state digit: "
  // 70   80  500  400 0" is 5*4+1+1 = 22 characters.
  void store(const std::string& value) { WriteSetting("PosFTest", value, kMainSection); }
  std::string stored() const { return ReadSetting("PosFTest", kMainSection); }
  MovingForm& form() { return *form_; }
  // Left and Top of the window's frame, Width and Height of its contents: what the record keeps.
  QRect placement() const { return QRect(form_->pos(), form_->size()); }

 private:
  std::unique_ptr<MovingForm> form_;
};

TEST_F(LxFormTest, RestoresPositionAndSize) {
  store("  110  120  640  480 0");
  form().show();
  EXPECT_EQ(placement(), QRect(110, 120, 640, 480));
}

// The first value lacks the state digit and is one character short, and the second has an extra
// space and is one character long; both leave the designed placement. Hiding and resetting
// restores it before the next value.
TEST_F(LxFormTest, IgnoresRecordsOfAnyOtherLength) {
  for (const char* value : {"  110  120  640  480 ", "  110  120  640  480  0"}) {
    SCOPED_TRACE(value);
    store(value);
    form().show();
    EXPECT_EQ(placement(), QRect(50, 60, 300, 200));
    form().hide();
    // Hiding also writes the record, so the next iteration's store() overwrites it before showing
    // again.
    form().move(50, 60);
    form().resize(300, 200);
  }
}

// "  1x0" and "    ?" do not parse, so left stays 50 and width stays 300, while top 120 and height
// 480 apply field by field.
TEST_F(LxFormTest, UnparsableFieldsKeepTheCurrentValue) {
  store("  1x0  120    ?  480 0");
  form().show();
  EXPECT_EQ(placement(), QRect(50, 120, 300, 480));
}

TEST_F(LxFormTest, StateTwoMaximises) {
  store("  110  120  640  480 2");
  form().show();
  EXPECT_TRUE(form().isMaximized());
}

// With a fixed dialog border only the position is restored; the designed 300x200 size is kept.
TEST_F(LxFormTest, FixedDialogBorderKeepsTheDesignedSize) {
  form().setFixedDialogBorder(true);
  store("  110  120  640  480 0");
  form().show();
  EXPECT_EQ(placement(), QRect(110, 120, 300, 200));
}

TEST_F(LxFormTest, StoredPlacementWinsOverTheShowHandling) {
  form().moveOnShow = true;
  store("  110  120  640  480 0");
  form().show();
  EXPECT_EQ(placement(), QRect(110, 120, 640, 480));
}

// Nothing is written while the window is shown; hiding writes the current placement with state 0.
TEST_F(LxFormTest, WritesThePlacementWhenHidden) {
  form().show();
  form().move(70, 80);
  form().resize(500, 400);
  EXPECT_EQ(stored(), "");
  form().hide();
  EXPECT_EQ(stored(), "   70   80  500  400 0");
}

// The storage name replaces the object name in the key, so "PosOther" gets the 22-character record
// and "PosFTest" stays empty.
TEST_F(LxFormTest, StorageNameReplacesTheObjectName) {
  form().setStorageName("Other");
  form().show();
  form().hide();
  EXPECT_EQ(ReadSetting("PosOther", kMainSection).size(), 22u);
  EXPECT_EQ(stored(), "");
}

}  // namespace
}  // namespace zezivov
