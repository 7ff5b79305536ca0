/*
 * Applies one seeded mutation step to a tree on disk. ReadState lists the tree, CountsFor turns
 * shares into file counts, and PickFiles draws the files to touch. Mutation then changes, deletes
 * and moves those files in that order, adds new ones, and finally retimes every folder that lost
 * or gained a file. All draws come from one Random on the kMutation stream, so the order of the
 * calls fixes the outcome for a seed. MutateTree returns the digest of the tree it leaves.
 */
#include "TreeMutation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <set>
#include <stdexcept>
#include <vector>

#include "TreeContent.h"
#include "TreeGenerator.h"

namespace zezivov::bench {
namespace {

constexpr std::int64_t kNanosecondsPerHour = 3'600 * kNanosecondsPerSecond;

struct Counts {
  std::uint64_t changed, deleted, moved, added;
};

// The negated test also rejects NaN. Counts round to nearest: 100000 files at 0.01 give 1000, and
// 150 files at 0.005 give llround(0.75) = 1. Changed, deleted and moved files are drawn apart, so
// together they cannot exceed the tree; added files are new and have no bound.
Counts CountsFor(std::uint64_t files, const MutationRates& rates) {
  for (const double rate : {rates.changed, rates.deleted, rates.moved, rates.added}) {
    if (!(rate >= 0 && rate <= 1)) throw std::runtime_error("a share must lie between 0 and 1");
  }
  const auto share = [files](double rate) {
    return static_cast<std::uint64_t>(std::llround(static_cast<double>(files) * rate));
  };
  const Counts counts{share(rates.changed), share(rates.deleted), share(rates.moved),
                      share(rates.added)};
  if (counts.changed + counts.deleted + counts.moved > files) {
    throw std::runtime_error("the changed, deleted and moved files are more than the tree holds");
  }
  return counts;
}

// With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is the name.
std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The root is listed as the empty path, which the *at calls need as ".".
std::string AtPath(const std::string& path) { return path.empty() ? "." : path; }

// The tree as the step finds it.
struct TreeState {
  std::vector<std::string> files;    // sorted
  std::vector<std::string> folders;  // sorted, the root ("") first
  std::int64_t latest = 0;           // the latest time of any entry
  std::uint64_t nextIndex = 0;       // above every index in a file name
};

// Folder times count towards latest as well, but an index in a folder's name is ignored; files
// indexed up to 41 give nextIndex 42.
TreeState ReadState(const std::string& root) {
  TreeState state;
  for (const TreeEntry& entry : ListTree(root)) {
    (entry.folder ? state.folders : state.files).push_back(entry.path);
    state.latest = std::max(state.latest, entry.nanoseconds);
    if (const auto index = FileNameIndex(NameOf(entry.path)); index && !entry.folder) {
      state.nextIndex = std::max(state.nextIndex, *index + 1);
    }
  }
  return state;
}

// The first count files of a seeded shuffle, each at most once.
std::vector<std::string> PickFiles(const std::vector<std::string>& files, std::uint64_t count,
                                   Random& random) {
  std::vector<std::size_t> order(files.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::vector<std::string> picked;
  // A partial Fisher–Yates shuffle: step i swaps slot i with one drawn from [i, size), so no file
  // is picked twice. count must not exceed files.size(), which CountsFor ensures.
  for (std::size_t i = 0; i < count; ++i) {
    std::swap(order[i], order[i + random.Below(order.size() - i)]);
    picked.push_back(files[order[i]]);
  }
  return picked;
}

class Mutation {
 public:
  // stepStart_ lies one second past the tree's latest time, so each new time is later than every
  // old one. state_ is held by reference and must outlive the Mutation.
  Mutation(const std::string& root, const TreeState& state, std::uint64_t seed)
      : state_(state),
        root_(OpenFolder(AT_FDCWD, root)),
        random_(seed, RandomStream::kMutation),
        pool_(seed),
        stepStart_(state.latest + kNanosecondsPerSecond),
        nextIndex_(state.nextIndex) {}

  void Apply(const Counts& counts) {
    // One draw for all three groups keeps them apart; they are used in the order change, delete,
    // move.
    const std::vector<std::string> picked =
        PickFiles(state_.files, counts.changed + counts.deleted + counts.moved, random_);
    auto next = picked.begin();
    for (std::uint64_t i = 0; i < counts.changed; ++i) Change(*next++);
    for (std::uint64_t i = 0; i < counts.deleted; ++i) Delete(*next++);
    for (std::uint64_t i = 0; i < counts.moved; ++i) Move(*next++);
    for (std::uint64_t i = 0; i < counts.added; ++i) Add();
    // File times fall within the day from stepStart_, and folder times fall in the hour after that
    // day. They are set last because each unlink, rename or create in a folder resets its
    // modification time.
    for (const std::string& folder : touched_) {
      SetTime(root_.fd(), AtPath(folder),
              stepStart_ + kNanosecondsPerDay +
                  static_cast<std::int64_t>(random_.Below(kNanosecondsPerHour)));
    }
  }

 private:
  std::int64_t NewTime() {
    return stepStart_ + static_cast<std::int64_t>(random_.Below(kNanosecondsPerDay));
  }

  void Write(const std::string& path, bool replace) {
    // The size is drawn before the time; swapping these draws would change every step made from a
    // seed.
    const std::uint64_t size = SmallFileSize(random_);
    const std::int64_t time = NewTime();
    WriteFile(root_.fd(), path, path + "\n", size, pool_, random_, time, replace);
  }

  void Change(const std::string& path) { Write(path, true); }

  void Delete(const std::string& path) {
    if (::unlinkat(root_.fd(), path.c_str(), 0) != 0) ThrowSystemError("cannot delete", path);
    touched_.insert(ParentPath(path));
  }

  void Move(const std::string& path) {
    const std::string from = ParentPath(path);
    const auto fromIndex = static_cast<std::uint64_t>(
        std::lower_bound(state_.folders.begin(), state_.folders.end(), from) -
        state_.folders.begin());
    // Skips the file's own folder: with 5 folders and its own at index 2, Below(4) yields 0 to 3,
    // and 2 and 3 become 3 and 4. lower_bound needs the folders sorted.
    std::uint64_t toIndex = random_.Below(state_.folders.size() - 1);
    if (toIndex >= fromIndex) ++toIndex;  // any folder but its own
    const std::string& to = state_.folders[toIndex];
    const std::string target = ChildPath(to, NameOf(path));
    struct stat status {};
    // renameat would silently replace an existing target, so one is looked for first.
    // AT_SYMLINK_NOFOLLOW makes a dangling link count as existing, and any failure but ENOENT is
    // an error.
    if (::fstatat(root_.fd(), target.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
      throw std::runtime_error("cannot move " + path + " to " + target + ": it exists");
    }
    if (errno != ENOENT) ThrowSystemError("cannot read", target);
    if (::renameat(root_.fd(), path.c_str(), root_.fd(), target.c_str()) != 0) {
      ThrowSystemError("cannot move", path);
    }
    touched_.insert(from);
    touched_.insert(to);
  }

  void Add() {
    // Any folder, the root included, may receive the file, which takes the next index above those
    // already in the tree.
    const std::string& folder = state_.folders[random_.Below(state_.folders.size())];
    const std::string extension = PickExtension(random_);
    Write(ChildPath(folder, FileName(random_, nextIndex_++, extension)), false);
    touched_.insert(folder);
  }

  const TreeState& state_;
  const Descriptor root_;
  Random random_;
  const ContentPool pool_;
  const std::int64_t stepStart_;
  std::uint64_t nextIndex_;
  std::set<std::string> touched_;  // sorted, so their times are drawn in a fixed order
};

}  // namespace

// Only rates that differ exactly from the defaults are written, so the defaults give just "mutate
// --seed N".
std::string Describe(const MutationStep& step) {
  const MutationRates defaults;
  std::string text = "mutate --seed " + std::to_string(step.seed);
  const auto option = [&text](const char* name, double rate, double standard) {
    if (rate != standard) text += std::string(" --") + name + " " + NumberText(rate);
  };
  option("changed", step.rates.changed, defaults.changed);
  option("deleted", step.rates.deleted, defaults.deleted);
  option("moved", step.rates.moved, defaults.moved);
  option("added", step.rates.added, defaults.added);
  return text;
}

TreeSummary MutateTree(const std::string& root, const MutationStep& step) {
  const TreeState state = ReadState(root);
  const Counts counts = CountsFor(state.files.size(), step.rates);
  // Move needs a folder other than the file's own, so a one-folder tree cannot take a move.
  if (counts.moved > 0 && state.folders.size() < 2) {
    throw std::runtime_error("moving files needs a tree of two folders or more");
  }
  Mutation(root, state, step.seed).Apply(counts);
  return DigestTree(root);
}

}  // namespace zezivov::bench
