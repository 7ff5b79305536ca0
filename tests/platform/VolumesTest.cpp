/*
 * Checks how volumes are found for a path on a made-up machine: a mountinfo, fstab, sysfs tree and
 * /dev/disk tree under the test folder, handed over with SetSystemRoots and undone with
 * ResetSystemRoots. Tests cover full volume facts, the lighter mount-point query, unmounted mount
 * points below a folder, and network share resolution. They also cover serials from UUIDs, FAT
 * images made by two tools, the real temporary folder, a size-limited tmpfs, and RunBounded
 * leaving a hung worker behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <future>

#include "PlatformTestSupport.h"
#include "platform/BoundedCall.h"
#include "platform/SystemRoots.h"
#include "platform/Volumes.h"
#include "support/ProcessRunner.h"
#include "support/TestEnvironment.h"

namespace zezivov::platform {
namespace {

using test::WriteFile;

// Resolves links and relative parts. If realpath fails, the path comes back unchanged, and the
// buffer it allocated is freed either way.
std::string RealPath(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  std::string result = resolved != nullptr ? resolved : path;
  std::free(resolved);
  return result;
}

// Creates the parent folders first; the ASSERT only ends this helper, so callers go on after a
// failed link.
void Link(const std::string& target, const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0) << path;
}

// Builds a 1440 KiB FAT image with mtools, with the given volume label and serial; -C creates the
// file.
void MakeFatImage(const std::string& image, const std::string& label, const std::string& id) {
  const test::ProcessResult made = test::RunProcess(
      "/usr/bin/mformat", {"-C", "-f", "1440", "-v", label, "-N", id, "-i", image, "::"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
}

// A machine described by prepared mountinfo, fstab, sysfs and /dev/disk trees whose mount
// points are real folders in the test's temporary folder.
class VolumesTest : public test::IsolatedTest {
 protected:
  void SetUp() override {
    test::IsolatedTest::SetUp();
    // The real path is used so mount points written into mountinfo match the paths the code
    // resolves, even if the temporary folder lies behind a link.
    base_ = RealPath(temp().path());
    for (const char* point : {"media/usb", "media/stick", "data", "ram", "image", "mnt/share",
                              "mnt/nfs", "mnt/backup", "auto"}) {
      std::filesystem::create_directories(base_ + "/" + point);
    }
    MakeFatImage(base_ + "/fat.img", "ZEZILABEL", "1234abcd");
    // Each mountinfo line gives major:minor, the mount point, the file system and its source. The
    // loop device's source is fat.img itself, and the cifs and nfs4 sources are the shares that
    // network paths are later matched against.
    WriteFile(base_ + "/etc/mountinfo",
              "1 0 254:0 / / rw - ext4 /dev/zzroot rw\n"
              "2 1 8:17 / " +
                  base_ +
                  "/media/usb rw - vfat /dev/zzsdb1 rw\n"
                  "3 1 8:1 / " +
                  base_ +
                  "/data rw - ext4 /dev/zzsda1 rw\n"
                  "4 1 0:50 / " +
                  base_ +
                  "/ram rw - tmpfs tmpfs rw\n"
                  "5 1 7:0 / " +
                  base_ + "/image rw - vfat " + base_ +
                  "/fat.img rw\n"
                  "6 1 0:51 / " +
                  base_ +
                  "/mnt/share rw - cifs //NAS/Music rw\n"
                  "7 1 0:52 / " +
                  base_ +
                  "/mnt/nfs rw - nfs4 nas2:/export/home rw\n"
                  "8 1 0:53 / " +
                  base_ + "/auto rw - autofs systemd-1 rw\n");
    // Both fstab entries are noauto and neither is in mountinfo, so the stick and the backup share
    // are known but not mounted.
    WriteFile(base_ + "/etc/fstab", "/dev/zzsdc1 " + base_ +
                                        "/media/stick vfat noauto 0 0\n"
                                        "//nas/backup " +
                                        base_ + "/mnt/backup cifs noauto 0 0\n");
    const std::string sys = base_ + "/sys";
    // Each major:minor link under sys/dev/block leads to a device folder. The expected removable
    // flags show a partition's flag is taken from its parent disk under sys/block.
    WriteFile(sys + "/devices/pci/block/zzsdb/zzsdb1/partition", "1\n");
    WriteFile(sys + "/block/zzsdb/removable", "1\n");
    WriteFile(sys + "/devices/pci/block/zzsda/zzsda1/partition", "1\n");
    WriteFile(sys + "/block/zzsda/removable", "0\n");
    WriteFile(sys + "/devices/virtual/block/zzloop0/size", "2880\n");
    WriteFile(sys + "/block/zzloop0/removable", "0\n");
    Link("../../devices/pci/block/zzsdb/zzsdb1", sys + "/dev/block/8:17");
    Link("../../devices/pci/block/zzsda/zzsda1", sys + "/dev/block/8:1");
    Link("../../devices/virtual/block/zzloop0", sys + "/dev/block/7:0");
    const std::string dev = base_ + "/dev/disk";
    // Link names encode a space as \x20, which the expected label turns back into MY STICK;
    // by-uuid names give serials, as 0A1B-2C3D gives 0x0A1B2C3D.
    Link("../../zzsdb1", dev + "/by-label/MY\\x20STICK");
    Link("../../zzsdb1", dev + "/by-uuid/0A1B-2C3D");
    Link("../../zzsda1", dev + "/by-uuid/5f3e9a10-1111-2222-3333-444455556666");
    SetSystemRoots({base_ + "/etc/mountinfo", base_ + "/etc/fstab", sys, dev, ""});
  }
  void TearDown() override { ResetSystemRoots(); }

  std::string base_;
};

struct VolumeCase {
  const char* path;  // below the test's folder, or a network path
  const char* mountPoint;
  const char* fileSystem;
  const char* label;
  std::uint32_t serial;
  bool removable;
  bool network;
};

TEST_F(VolumesTest, TheVolumeOfAPathComesFromThePreparedTrees) {
  // The /data serial is the first eight hex digits of its dashed UUID, and the image's label and
  // serial come from the FAT image itself.
  const VolumeCase cases[] = {
      {"/media/usb/docs/not-yet", "/media/usb", "vfat", "MY STICK", 0x0A1B2C3D, true, false},
      {"/data", "/data", "ext4", "", 0x5f3e9a10, false, false},
      {"/ram/x", "/ram", "tmpfs", "", 0, false, false},
      {"/image", "/image", "vfat", "ZEZILABEL", 0x1234ABCD, false, false},
      {"//nas/music/albums", "/mnt/share", "cifs", "", 0, false, true},
      {"//NAS2/export/home/user", "/mnt/nfs", "nfs4", "", 0, false, true},
  };
  for (const VolumeCase& c : cases) {
    // A second character of / marks a // network path, used as it is; every other path is made
    // relative to the test folder.
    const std::string path = c.path[1] == '/' ? c.path : base_ + c.path;
    VolumeFacts facts;
    ASSERT_EQ(QueryVolume(path, facts), kOk) << c.path;
    EXPECT_EQ(facts.mountPoint, base_ + c.mountPoint) << c.path;
    EXPECT_EQ(facts.fileSystem, c.fileSystem) << c.path;
    EXPECT_EQ(facts.label, c.label) << c.path;
    EXPECT_EQ(facts.serial, c.serial) << c.path;
    EXPECT_EQ(facts.removable, c.removable) << c.path;
    EXPECT_EQ(facts.network, c.network) << c.path;
  }
}

struct UnreachableCase {
  const char* path;
  ErrorCode expected;
};

TEST_F(VolumesTest, SharesAndMountPointsThatAreNotMountedAreUnreachable) {
  // Local mount points that are configured but empty give kNotReady, shares nobody mounted give
  // kBadNetPath, and QueryVolumeSpace and LastError agree with QueryVolume.
  const UnreachableCase cases[] = {
      {"/media/stick/file", kNotReady},  // in fstab, not mounted
      {"/auto/x", kNotReady},            // an automount point with nothing on it
      {"//nas/backup/x", kBadNetPath},   // a share known only to fstab
      {"//other/share", kBadNetPath},    // a share nobody mounted
  };
  for (const UnreachableCase& c : cases) {
    const std::string path = c.path[1] == '/' ? c.path : base_ + c.path;
    VolumeFacts facts;
    std::uint64_t free = 0, total = 0;
    EXPECT_EQ(QueryVolume(path, facts), c.expected) << c.path;
    EXPECT_EQ(LastError(), c.expected) << c.path;
    EXPECT_EQ(QueryVolumeSpace(path, free, total), c.expected) << c.path;
  }
}

struct MountPointCase {
  const char* path;  // below the test's folder, or a network path
  const char* mountPoint;
  bool network;
};

TEST_F(VolumesTest, TheMountPointOfAPathComesFromTheMountTablesAlone) {
  // Network paths match their mount without regard to case: //nas/music finds the cifs source
  // //NAS/Music.
  const MountPointCase cases[] = {
      {"/media/usb/docs/not-yet", "/media/usb", false},
      {"/data", "/data", false},
      {"/ram/x", "/ram", false},
      {"/image", "/image", false},
      {"//nas/music/albums", "/mnt/share", true},
      {"//NAS2/export/home/user", "/mnt/nfs", true},
  };
  for (const MountPointCase& c : cases) {
    const std::string path = c.path[1] == '/' ? c.path : base_ + c.path;
    MountState state;
    ASSERT_EQ(QueryMountPoint(path, state), kOk) << c.path;
    EXPECT_EQ(state.mountPoint, base_ + c.mountPoint) << c.path;
    EXPECT_EQ(state.network, c.network) << c.path;
  }
  MountState root;
  // The root path maps to the root mount from the first mountinfo line.
  ASSERT_EQ(QueryMountPoint("/", root), kOk);
  EXPECT_EQ(root.mountPoint, "/");
}

TEST_F(VolumesTest, AMountPointThatIsNotMountedIsUnreachableForTheLightQueryToo) {
  const UnreachableCase cases[] = {
      {"/media/stick/file", kNotReady},
      {"/media/stick", kNotReady},
      {"/auto/x", kNotReady},
      {"//nas/backup/x", kBadNetPath},
      {"//other/share", kBadNetPath},
  };
  for (const UnreachableCase& c : cases) {
    const std::string path = c.path[1] == '/' ? c.path : base_ + c.path;
    MountState state;
    EXPECT_EQ(QueryMountPoint(path, state), c.expected) << c.path;
    EXPECT_EQ(LastError(), c.expected) << c.path;
  }
  // A mount table that cannot be read makes the light query fail outright.
  SetSystemRoots({base_ + "/absent", "", "", "", ""});
  MountState state;
  EXPECT_EQ(QueryMountPoint(base_, state), kGeneralFailure);
}

struct BelowCase {
  const char* folder;  // below the test's folder
  std::vector<std::string> below;
};

TEST_F(VolumesTest, TheMountPointsBelowAFolderThatNothingIsMountedOn) {
  Link(base_ + "/media", base_ + "/links/media");
  // Results are paths relative to the folder asked about and only name mount points below it,
  // never the folder itself.
  const BelowCase cases[] = {
      {"", {"/auto", "/media/stick", "/mnt/backup"}},
      {"/media", {"/stick"}},
      {"/links/media/", {"/stick"}},  // through a link, by its real path
      {"/media/stick", {}},           // the folder itself is no point below it
      {"/media/usb", {}},
      {"/data", {}},
  };
  for (const BelowCase& c : cases) {
    // The stale entry must be gone afterwards, so the call replaces the vector's contents.
    std::vector<std::string> below = {"stale"};
    ASSERT_EQ(UnmountedMountPointsBelow(base_ + c.folder, below), kOk) << c.folder;
    EXPECT_EQ(below, c.below) << c.folder;
  }
  // Something mounted on the automount point and the stick.
  WriteFile(base_ + "/etc/mountinfo", test::ReadFile(base_ + "/etc/mountinfo") +
                                          "9 8 8:40 / " + base_ + "/auto rw - ext4 /dev/zzsdd1 rw\n"
                                          "10 1 8:33 / " + base_ + "/media/stick/ rw - vfat "
                                          "/dev/zzsdc1 rw\n");
  // The appended lines mount something on the automount point and on the stick, written with a
  // trailing slash. After that, only the backup share remains unmounted.
  std::vector<std::string> below;
  ASSERT_EQ(UnmountedMountPointsBelow(base_, below), kOk);
  EXPECT_EQ(below, (std::vector<std::string>{"/mnt/backup"}));
  SetSystemRoots({base_ + "/absent", "", "", "", ""});
  EXPECT_EQ(UnmountedMountPointsBelow(base_, below), kGeneralFailure);
}

TEST_F(VolumesTest, NetworkPathsResolveThroughTheMountServingTheShare) {
  std::string local;
  // Server and share compare without regard to case and the rest of the path is appended to the
  // mount point. homework does not match the share home, and a share known only to fstab does not
  // resolve.
  ASSERT_EQ(ResolveNetworkPath("//Nas/MUSIC/a/b.mp3", local), kOk);
  EXPECT_EQ(local, base_ + "/mnt/share/a/b.mp3");
  ASSERT_EQ(ResolveNetworkPath("//nas2/Export/Home", local), kOk);
  EXPECT_EQ(local, base_ + "/mnt/nfs");
  EXPECT_EQ(ResolveNetworkPath("//nas2/export/homework", local), kBadNetPath);
  EXPECT_EQ(ResolveNetworkPath("//nas/backup", local), kBadNetPath);
  EXPECT_EQ(ResolveNetworkPath("/local/path", local), kInvalidParameter);
  EXPECT_TRUE(IsNetworkPath("//server/share"));
  // A network path needs both a server and a share after the two slashes.
  EXPECT_FALSE(IsNetworkPath("//server"));
  EXPECT_FALSE(IsNetworkPath("/server/share"));
}

TEST_F(VolumesTest, AnUnreadableMountTableIsAFailureNotAGuess) {
  SetSystemRoots({base_ + "/absent", "", "", "", ""});
  VolumeFacts facts;
  EXPECT_EQ(QueryVolume(base_, facts), kGeneralFailure);
}

TEST(VolumeSerialTest, TheSerialRuleFollowsTheFormOfTheUuid) {
  // A FAT id joins its two halves, a 16-digit NTFS id keeps its last eight digits, a dashed UUID
  // its first eight, and an empty text gives 0.
  EXPECT_EQ(VolumeSerialFromUuid("1234-ABCD"), 0x1234ABCDu);         // FAT
  EXPECT_EQ(VolumeSerialFromUuid("3A5F2C1B4D6E7F80"), 0x4D6E7F80u);  // NTFS
  EXPECT_EQ(VolumeSerialFromUuid("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9"), 0x0a1b2c3du);
  EXPECT_EQ(VolumeSerialFromUuid(""), 0u);
}

class VolumeImageTest : public test::IsolatedTest {};

TEST_F(VolumeImageTest, LabelAndSerialAreReadFromFatImages) {
  MakeFatImage(temp() / "mtools.img", "ZEZIVOV", "89abcdef");
  const test::ProcessResult made =
      test::RunProcess("/usr/sbin/mkfs.vfat",
                       {"-C", temp() / "dosfs.img", "1440", "-n", "SECOND", "-i", "DEADBEEF"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  VolumeFacts facts;
  ASSERT_EQ(ProbeVolumeFile(temp() / "mtools.img", facts), kOk);
  EXPECT_EQ(facts.label, "ZEZIVOV");
  EXPECT_EQ(facts.serial, 0x89ABCDEFu);
  EXPECT_EQ(facts.fileSystem, "vfat");
  ASSERT_EQ(ProbeVolumeFile(temp() / "dosfs.img", facts), kOk);
  EXPECT_EQ(facts.label, "SECOND");
  EXPECT_EQ(facts.serial, 0xDEADBEEFu);
  // 64 KiB of zeros holds no recognised file system, and a missing file reports kFileNotFound.
  WriteFile(temp() / "zeros.img", std::string(65536, '\0'));
  EXPECT_EQ(ProbeVolumeFile(temp() / "zeros.img", facts), kInvalidParameter);
  EXPECT_EQ(ProbeVolumeFile(temp() / "absent.img", facts), kFileNotFound);
}

class RealVolumeTest : public test::IsolatedTest {};

TEST_F(RealVolumeTest, TheTemporaryFolderLiesOnAMountedVolume) {
  VolumeFacts facts;
  // The path need not exist for its volume to be found.
  ASSERT_EQ(QueryVolume(temp() / "not/made/yet", facts), kOk);
  EXPECT_FALSE(facts.mountPoint.empty());
  std::uint64_t free = 0, total = 0;
  ASSERT_EQ(QueryVolumeSpace(temp().path(), free, total), kOk);
  EXPECT_GT(total, 0u);
  EXPECT_LE(free, total);
  (void)SystemVolumeSerial();  // whatever this machine's disk says; it must answer
}

TEST_F(RealVolumeTest, ASizeLimitedTmpfsIsReportedAsSuch) {
  // The real path is used so the mount point the query reports can be compared with mnt as
  // written.
  const std::string mnt = RealPath(temp().path()) + "/mnt";
  ::mkdir(mnt.c_str(), 0755);
  if (!test::PrivateMountsRefusal(mnt).empty()) {
    GTEST_SKIP() << "this machine refuses private mount namespaces (unshare -m)";
  }
  std::optional<std::string> seen = test::RunInChild([&]() -> std::string {
    if (!test::MountPrivateTmpfs(mnt, "64k").empty()) return "mount failed";
    VolumeFacts facts;
    std::uint64_t free = 0, total = 0;
    if (QueryVolume(mnt + "/x", facts) != kOk || QueryVolumeSpace(mnt, free, total) != kOk) {
      return "query failed";
    }
    return facts.mountPoint + " " + facts.fileSystem + " " + std::to_string(facts.removable) + " " +
           std::to_string(total);
  });
  ASSERT_TRUE(seen.has_value());
  // A 64k tmpfs reports 65536 bytes in total and is not removable.
  EXPECT_EQ(*seen, mnt + " tmpfs 0 65536");
}

TEST(BoundedCallTest, AWorkerThatDoesNotAnswerIsLeftBehind) {
  auto release = std::make_shared<std::promise<void>>();
  std::shared_future<void> released = release->get_future().share();
  // The worker waits on a shared future, so RunBounded gives up after 10 ms and returns no value
  // while the worker stays blocked.
  std::optional<int> result = RunBounded<int>(
      [released] {
        released.wait();  // hangs like a dead mount until the test lets it go
        return 1;
      },
      std::chrono::milliseconds(10));
  EXPECT_FALSE(result.has_value());
  // Setting the promise only now lets the abandoned worker finish; the second call, with time to
  // spare, returns its 7.
  release->set_value();
  EXPECT_EQ(RunBounded<int>([] { return 7; }, std::chrono::minutes(1)), std::optional<int>(7));
}

}  // namespace
}  // namespace zezivov::platform
