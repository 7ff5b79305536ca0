/*
 * Builds a benchmark tree in two passes, each driven by a separate random stream of one seed. The
 * shape stream plans every folder depth-first and splits the scaled file count among them. The
 * files stream then draws each file's extension, name, size, time and content while the folders
 * are created in plan order, and a third stream dates the folders last. Because the streams are
 * separate, folder times stay the same however many draws the files take. The result is read back
 * with DigestTree, so it matches what PrepareTree later checks.
 */
#include "TreeGenerator.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include "TreeContent.h"

namespace zezivov::bench {
namespace {

struct PlannedFolder {
  std::string path;  // "" for the root
  std::uint64_t files = 0;
};

// How many subfolders a folder at depth (the root: 0) gets.
using SubfolderCount = std::function<std::uint64_t(int depth, Random& shape)>;

struct KindShape {
  std::uint64_t files;
  SubfolderCount subfolders;
};

KindShape ShapeOf(TreeKind kind) {
  switch (kind) {
    case TreeKind::kSmall:
      return {100'000, [](int depth, Random&) -> std::uint64_t {
                // The small tree has 1 + 5 + 30 + 180 + 720 = 936 folders. Depth 4 gets none,
                // which also ends the recursion.
                constexpr std::uint64_t kPerDepth[] = {5, 6, 6, 4};
                return depth < 4 ? kPerDepth[depth] : 0;
              }};
    case TreeKind::kEmpty:
      return {1'000'000, [](int depth, Random& shape) -> std::uint64_t {
                return depth < 4 ? shape.Between(5, 9) : 0;
              }};
    case TreeKind::kLarge:
      return {20, [](int, Random&) -> std::uint64_t { return 0; }};
  }
  throw std::logic_error("unknown tree kind");
}

constexpr std::uint64_t kLargeFileSize = 50 << 20;

// A scale that leaves the large tree less than one file shrinks its one file instead, so that a
// tiny run of the suite copies megabytes, not 50 MiB.
std::uint64_t LargeFileSize(double scale) {
  const double files = 20 * scale;
  // At scale 0.01, files is 0.2, and the one file gets llround(52 428 800 × 0.2) = 10 485 760
  // bytes; ScaledFiles rounds the count up to that one file.
  return files >= 1 ? kLargeFileSize
                    : static_cast<std::uint64_t>(std::llround(kLargeFileSize * files));
}

std::uint64_t FileSize(const TreeSpec& spec, Random& files) {
  switch (spec.kind) {
    case TreeKind::kSmall: return SmallFileSize(files);
    case TreeKind::kEmpty: return 0;
    case TreeKind::kLarge: return LargeFileSize(spec.scale);
  }
  throw std::logic_error("unknown tree kind");
}

// The folder at path and everything below it, each folder before the ones inside it.
void PlanFolder(const std::string& path, int depth, const SubfolderCount& subfolders,
                Random& shape, std::vector<PlannedFolder>& folders) {
  folders.push_back({path});
  const std::uint64_t count = subfolders(depth, shape);
  for (std::uint64_t i = 0; i < count; ++i) {
    // folders.size() is the index this child will take, so folder names are unique across the
    // tree. Each parent is listed before its children, which lets GenerateTree create folders in
    // list order.
    const std::string name = FolderName(shape, folders.size());
    PlanFolder(ChildPath(path, name), depth + 1, subfolders, shape, folders);
  }
}

// Gives each folder a share of files between 30 and 180 parts (so folders hold between about 30
// and 180 files at the small tree's size), the shares adding up to exactly files.
void SpreadFiles(std::uint64_t files, Random& shape, std::vector<PlannedFolder>& folders) {
  std::vector<std::uint64_t> weights;
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    weights.push_back(shape.Between(30, 180));
    total += weights.back();
  }
  std::uint64_t cumulative = 0;
  std::uint64_t given = 0;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    cumulative += weights[i];
    // Floors of running totals: the last folder reaches total, so the shares add up to files
    // exactly. With 10 files and weights 30, 60, 30, upTo is 2, 7, 10 and the shares are 2, 5, 3.
    const std::uint64_t upTo = files * cumulative / total;
    folders[i].files = upTo - given;
    given = upTo;
  }
}

void PrepareTarget(const std::string& target) {
  namespace fs = std::filesystem;
  // symlink_status does not follow a symlink at target, so a link, even one to an empty folder, is
  // refused as not a folder.
  if (!fs::exists(fs::symlink_status(target))) {
    fs::create_directories(target);
  } else if (!fs::is_directory(fs::symlink_status(target))) {
    throw std::runtime_error(target + " is not a folder");
  } else if (!fs::is_empty(target)) {
    throw std::runtime_error(target + " is not empty; the trees are made in empty folders only");
  }
}

std::uint64_t ScaledFiles(std::uint64_t files, double scale) {
  // The test is written as a negated range so that a NaN scale fails too.
  if (!(scale > 0 && scale <= 1000)) throw std::runtime_error("the scale must be above 0, at most 1000");
  // At least one file: the small tree at scale 0.000001 rounds to 0 and still gets one.
  return std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::llround(files * scale)));
}

}  // namespace

std::optional<TreeKind> ParseTreeKind(std::string_view name) {
  for (const TreeKind kind : {TreeKind::kSmall, TreeKind::kEmpty, TreeKind::kLarge}) {
    if (name == TreeKindName(kind)) return kind;
  }
  return {};
}

const char* TreeKindName(TreeKind kind) {
  switch (kind) {
    case TreeKind::kSmall: return "small";
    case TreeKind::kEmpty: return "empty";
    case TreeKind::kLarge: return "large";
  }
  return "?";
}

std::string NumberText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string Describe(const TreeSpec& spec) {
  std::string text = std::string(TreeKindName(spec.kind)) + " --seed " + std::to_string(spec.seed);
  if (spec.scale != 1.0) text += " --scale " + NumberText(spec.scale);
  return text;
}

TreeSummary GenerateTree(const std::string& target, const TreeSpec& spec) {
  const KindShape kind = ShapeOf(spec.kind);
  // The kind and scale are checked before PrepareTarget, so a bad scale throws without creating
  // the target.
  const std::uint64_t fileCount = ScaledFiles(kind.files, spec.scale);
  PrepareTarget(target);
  Random shape(spec.seed, RandomStream::kShape);
  std::vector<PlannedFolder> folders;
  PlanFolder("", 0, kind.subfolders, shape, folders);
  SpreadFiles(fileCount, shape, folders);

  const ContentPool pool(spec.seed);
  Random files(spec.seed, RandomStream::kFiles);
  const Descriptor root(OpenFolder(AT_FDCWD, target));
  std::uint64_t index = 0;
  for (const PlannedFolder& planned : folders) {
    // The root's descriptor is duplicated so that closing this Descriptor leaves root open. Other
    // folders are created here, after their parents.
    const Descriptor folder(planned.path.empty() ? ::dup(root.fd())
                                                 : MakeFolder(root.fd(), planned.path));
    for (std::uint64_t i = 0; i < planned.files; ++i, ++index) {
      // These draws, together with the content slice in WriteFile, come in a fixed order that
      // every later file depends on. Reordering them changes the trees, and so the digests held in
      // existing markers.
      const std::string extension = PickExtension(files);
      const std::string name = FileName(files, index, extension);
      const std::uint64_t size = FileSize(spec, files);
      const std::int64_t time = TimeInSpan(files);
      WriteFile(folder.fd(), name, ChildPath(planned.path, name) + "\n", size, pool, files, time,
                false);
    }
  }
  // Last, as making the files and folders inside changes them; each folder after those below it.
  Random folderTimes(spec.seed, RandomStream::kFolderTimes);
  for (auto planned = folders.rbegin(); planned != folders.rend(); ++planned) {
    // The root is stamped as "." because SetTime resolves the path against root's descriptor.
    SetTime(root.fd(), planned->path.empty() ? "." : planned->path, TimeInSpan(folderTimes));
  }
  return DigestTree(target);
}

}  // namespace zezivov::bench
