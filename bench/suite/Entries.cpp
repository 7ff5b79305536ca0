#include "Entries.h"

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

#include "BenchSupport.h"
#include "ChildProcess.h"
#include "Machine.h"
#include "ResultCheck.h"

namespace zezivov::bench {
namespace {

namespace fs = std::filesystem;

using Listing = std::shared_ptr<const std::vector<TreeEntry>>;

// The trees the entries share, by their folder name below WORKDIR/trees.
TreeRecipe Recipe(const std::string& tree, double scale) {
  const TreeRecipe small{{TreeKind::kSmall, 1, scale}, {}};
  if (tree == "small" || tree == "small-copy") return small;
  if (tree == "small-mutated") return {small.tree, {{/*seed=*/2}}};
  if (tree == "large") return {{TreeKind::kLarge, 1, scale}, {}};
  if (tree == "empty" || tree == "empty-copy") return {{TreeKind::kEmpty, 1, scale}, {}};
  throw std::logic_error("no tree " + tree);
}

// What a tree of the recipe takes on disk at scale 1, blocks and folders included.
Needs FullSize(const TreeRecipe& recipe) {
  switch (recipe.tree.kind) {
    case TreeKind::kSmall: return {700'000'000, 101'000};
    case TreeKind::kLarge: return {1'100'000'000, 21};
    case TreeKind::kEmpty: return {150'000'000, 1'003'000};
  }
  return {};
}

struct EntryShape {
  const char* name;
  const char* work;
  std::vector<std::string> trees;   // below WORKDIR/trees
  std::vector<std::string> copies;  // right folders below WORKDIR/runs, copies of the first tree
};

const std::map<int, EntryShape>& Shapes() {
  static const std::map<int, EntryShape> shapes = {
      {1, {"copy", "small to an empty right folder", {"small"}, {"copy"}}},
      {2, {"no-change", "small and its synchronized copy", {"small", "small-copy"}, {}}},
      {3, {"mirror", "left: small after mutate; right: the synchronized copy from before",
           {"small-mutated", "small"}, {"mirror"}}},
      {4, {"large", "large to an empty right folder", {"large"}, {"large"}}},
      {5, {"million", "empty and its synchronized copy", {"empty", "empty-copy"}, {}}},
  };
  return shapes;
}

struct Trees {
  const SuiteSettings& settings;
  std::string Path(const std::string& tree) const { return settings.work + "/trees/" + tree; }
  std::string Run(const std::string& name) const { return settings.work + "/runs/" + name; }

  // The tree, made or reused; a line saying what it holds goes to entry.
  void Prepare(const std::string& side, const std::string& tree, Entry& entry) const {
    fs::create_directories(settings.work + "/trees");
    const TreeRecipe recipe = Recipe(tree, settings.scale);
    const TreeSummary summary = PrepareTree(Path(tree), recipe);
    entry.entriesBothSides += summary.files + summary.folders;
    std::string made = Describe(recipe);
    while (!made.empty() && made.back() == '\n') made.pop_back();
    for (char& c : made) c = c == '\n' ? ';' : c;
    entry.trees.push_back(side + ": " + Path(tree) + " (" + made + "): " + SummaryLine(summary));
  }
};

Listing ListOf(const std::string& root) {
  return std::make_shared<const std::vector<TreeEntry>>(ListTree(root));
}

std::uint64_t EntriesOf(const Listing& listing) { return listing->size(); }

// Moves the folder at path out of the way, into the folder for discarded trees: deleting 100 000
// files can take longer than copying them (a file system mounted with discard waits for the
// device on every file), so the deleting waits for the end of the suite (DiscardSetAside).
void SetAside(const std::string& path, const std::string& work) {
  if (!fs::exists(fs::symlink_status(path))) return;
  static int count = 0;
  const std::string discarded = DiscardFolder(work);
  fs::create_directories(discarded);
  fs::rename(path, discarded + "/" + std::to_string(::getpid()) + "-" + std::to_string(++count));
}

void EmptyFolder(const std::string& path, const std::string& work) {
  SetAside(path, work);
  fs::create_directories(path);
}

void RemoveFolder(const std::string& path, const std::string& work) {
  SetAside(path, work);
  fs::create_directories(fs::path(path).parent_path());
}

constexpr TimeRule kOurCopies{.folderTimes = false, .unitNanoseconds = 100};
constexpr const char* kCheckedResult =
    "after each of our runs the right tree is checked: files by path, size and time (to the "
    "100 ns our program keeps), folders by path, the files it had to write by content";

// Puts the pristine tree back at target: rsync mends only what a run changed; the digest
// confirms it.
void Restore(const std::string& pristine, const Listing& expected, const std::string& target) {
  const std::vector<std::string> argv = {"rsync", "-a", "--delete", pristine + "/", target + "/"};
  if (RunChild(argv, {}).exitCode != 0) {
    throw std::runtime_error("cannot restore " + target + " from " + pristine);
  }
  if (const std::string problem = CompareTree(*expected, target, {}); !problem.empty()) {
    throw std::runtime_error("the restored " + target + " differs: " + problem);
  }
}

// Our result: the right tree as expected, and the files a run had to write equal to the left's.
// Our program carries files' times in its 100 ns steps, and not folders' times.
std::function<std::string()> CheckResult(const std::string& left, const std::string& right,
                                         const Listing& expected, const Listing& start) {
  return [=] {
    std::string problem = CompareTree(*expected, right, kOurCopies);
    if (problem.empty()) problem = CompareContents(left, right, FilesToWrite(*start, *expected));
    return problem;
  };
}

// A run that should change nothing: both trees as they were.
std::function<std::string()> CheckUnchanged(const std::string& left, const std::string& right,
                                            const Listing& leftList, const Listing& rightList) {
  return [=] {
    std::string problem = CompareTree(*leftList, left, {});
    if (problem.empty()) problem = CompareTree(*rightList, right, {});
    return problem;
  };
}

const std::vector<std::string> kOneWay = {"LeftToRight=J", "RightToLeft=N"};
const std::vector<std::string> kMirror = {"LeftToRight=J", "RightToLeft=N", "ExactMirror=J",
                                          "UADeleteFiles=J", "UAOverwriteLarger=J"};

std::string FieldsNote(const std::string& profile, const std::vector<std::string>& fields) {
  std::string text = "profile " + profile + " sets";
  for (const std::string& field : fields) text += " " + field;
  return text;
}

Program Ours(const SuiteSettings& settings, Entry& entry, const std::string& label,
             const std::string& profile, const std::string& left, const std::string& right,
             const std::vector<std::string>& fields) {
  entry.notes.push_back(FieldsNote(profile, MakeProfile(settings.ours, profile, left, right, fields)));
  Program program;
  program.label = label;
  program.argv = RunCommand(settings.ours, profile);
  program.ours = true;
  return program;
}

Program Peer(const std::string& label, std::vector<std::string> argv) {
  Program program;
  program.label = label;
  program.argv = std::move(argv);
  return program;
}

Program Find(const std::string& label, const std::vector<std::string>& roots) {
  std::vector<std::string> argv = {"find"};
  argv.insert(argv.end(), roots.begin(), roots.end());
  argv.insert(argv.end(), {"-printf", "%s %T@\\n"});
  Program program = Peer(label, argv);
  program.quietStdout = true;
  return program;
}

// Unison where installed: the left forced over the right, the left never written (no update,
// deletion or creation there), times kept, no question about big deletions. Its archive lies in
// the suite's HOME inside WORKDIR; the warm-up run makes it, as a user's first run would, and the
// timed runs use it. Without it the entry says it was skipped.
void AddUnison(Entry& entry, const std::string& left, const std::string& right,
               const std::function<void()>& prepare) {
  if (FindInPath("unison").empty()) {
    entry.notes.push_back("unison: not installed, skipped");
    return;
  }
  Program unison = Peer("unison", {"unison", left, right, "-batch", "-times", "-silent",
                                   "-confirmbigdel=false", "-force", left, "-noupdate", left,
                                   "-nodeletion", left, "-nocreation", left});
  unison.prepare = prepare;
  entry.programs.push_back(unison);
}

Entry CopyEntry(const SuiteSettings& settings, Entry entry, const Trees& trees, bool large) {
  const std::string left = trees.Path(large ? "large" : "small");
  const std::string right = trees.Run(large ? "large" : "copy");
  const Listing expected = ListOf(left);
  const Listing none = std::make_shared<const std::vector<TreeEntry>>();
  entry.trees.push_back("right: " + right + ", emptied before each run (removed for cp -a)");
  entry.notes.push_back(kCheckedResult);
  Program ours = Ours(settings, entry, "ours", entry.name, left, right, kOneWay);
  const std::string work = settings.work;
  ours.prepare = [right, work] { EmptyFolder(right, work); };
  ours.check = CheckResult(left, right, expected, none);
  Program rsync = Peer("rsync -a", {"rsync", "-a", left + "/", right + "/"});
  rsync.prepare = ours.prepare;
  Program cp = Peer("cp -a", {"cp", "-a", left, right});
  cp.prepare = [right, work] { RemoveFolder(right, work); };
  if (large) rsync.note = "for information";
  entry.programs = {ours, cp, rsync};
  if (!large) AddUnison(entry, left, right, ours.prepare);
  entry.budgets = {{"ours", "cp -a", Measure::kWall, large ? 1.05 : 1.0}};
  return entry;
}

Entry NoChangeEntry(const SuiteSettings& settings, Entry entry, const Trees& trees,
                    bool million) {
  const std::string left = trees.Path(million ? "empty" : "small");
  const std::string right = trees.Path(million ? "empty-copy" : "small-copy");
  const Listing leftList = ListOf(left);
  const Listing rightList = ListOf(right);
  const auto check = CheckUnchanged(left, right, leftList, rightList);
  entry.notes.push_back("after each of our runs both trees are checked unchanged (path, size, time)");
  Program twoWay = Ours(settings, entry, million ? "ours" : "ours two-way",
                        million ? "million" : "no-change-two-way", left, right, {});
  twoWay.check = check;
  entry.programs = {twoWay};
  if (!million) {
    Program mirror = Ours(settings, entry, "ours mirror", "no-change-mirror", left, right, kMirror);
    mirror.check = check;
    Program preview = twoWay;
    preview.label = "ours preview";
    preview.argv = PreviewCommand(settings.ours, "no-change-two-way");
    preview.note = "extra line";
    entry.programs.insert(entry.programs.end(), {mirror, preview});
  }
  entry.programs.push_back(Peer("rsync -a", {"rsync", "-a", left + "/", right + "/"}));
  entry.programs.push_back(Find("find L R", {left, right}));
  AddUnison(entry, left, right, {});
  if (million) {
    entry.entriesPerSide = EntriesOf(leftList);
    entry.budgets = {{"ours", "", Measure::kBytesPerEntry, 150}};
    entry.notes.push_back("the time ratios of this entry have no budget");
    return entry;
  }
  entry.programs.push_back(Find("find L", {left}));
  entry.programs.push_back(Find("find R", {right}));
  for (const char* ours : {"ours two-way", "ours mirror"}) {
    entry.budgets.push_back({ours, "rsync -a", Measure::kWall, 0.6});
    entry.budgets.push_back({ours, "rsync -a", Measure::kCpu, 1.0});
    entry.budgets.push_back({ours, "find L R", Measure::kWall, 1.0});
  }
  return entry;
}

Entry MirrorEntry(const SuiteSettings& settings, Entry entry, const Trees& trees) {
  const std::string left = trees.Path("small-mutated");
  const std::string pristine = trees.Path("small");
  const std::string right = trees.Run("mirror");
  const Listing expected = ListOf(left);
  const Listing start = ListOf(pristine);
  entry.trees.push_back("right: " + right + ", restored from " + pristine + " before each run");
  entry.notes.push_back(kCheckedResult);
  Program ours = Ours(settings, entry, "ours", "mirror", left, right, kMirror);
  ours.prepare = [=] { Restore(pristine, start, right); };
  ours.check = CheckResult(left, right, expected, start);
  Program rsync = Peer("rsync -a --delete", {"rsync", "-a", "--delete", left + "/", right + "/"});
  rsync.prepare = ours.prepare;
  entry.programs = {ours, rsync};
  AddUnison(entry, left, right, ours.prepare);
  entry.budgets = {{"ours", "rsync -a --delete", Measure::kWall, 1.0}};
  return entry;
}

}  // namespace

std::string DiscardFolder(const std::string& work) { return work + "/discarded"; }

void DiscardSetAside(const std::string& work) { fs::remove_all(DiscardFolder(work)); }

std::string EntryName(int number) {
  const auto found = Shapes().find(number);
  return found == Shapes().end() ? "" : found->second.name;
}

Needs NeedsOf(const std::vector<int>& entries, const SuiteSettings& settings, int runs) {
  std::map<std::string, TreeRecipe> folders;  // every folder the entries fill, by path
  const Trees trees{settings};
  for (const int number : entries) {
    const EntryShape& shape = Shapes().at(number);
    for (const std::string& tree : shape.trees) folders.emplace(trees.Path(tree), Recipe(tree, settings.scale));
    for (const std::string& copy : shape.copies) {
      folders.emplace(trees.Run(copy), Recipe(shape.trees.front(), settings.scale));
    }
  }
  Needs needs;
  for (const auto& [path, recipe] : folders) {
    // A run's copy stays until the suite ends: one per run of each of the entry's programs that
    // write it (ours, cp or rsync, and unison).
    const bool copies = path.starts_with(trees.Run(""));
    const double count = copies ? 4.0 * (runs + 1) : fs::exists(path) ? 0 : 1;
    const Needs full = FullSize(recipe);
    needs.bytes += static_cast<std::uint64_t>(static_cast<double>(full.bytes) * settings.scale * count);
    needs.inodes += static_cast<std::uint64_t>(static_cast<double>(full.inodes) * settings.scale * count);
  }
  needs.bytes += 64 << 20;  // the store, logs and a profile's data
  needs.inodes += 100;
  return needs;
}

Entry MakeEntry(int number, const SuiteSettings& settings) {
  const EntryShape& shape = Shapes().at(number);
  const Trees trees{settings};
  Entry entry;
  entry.number = number;
  entry.name = shape.name;
  entry.work = shape.work;
  const char* sides[] = {"left", "right"};
  for (std::size_t i = 0; i < shape.trees.size(); ++i) {
    const bool pristine = number == 3 && i == 1;
    trees.Prepare(pristine ? "pristine right" : sides[i], shape.trees[i], entry);
  }
  switch (number) {
    case 1: return CopyEntry(settings, entry, trees, false);
    case 2: return NoChangeEntry(settings, entry, trees, false);
    case 3: return MirrorEntry(settings, entry, trees);
    case 4: return CopyEntry(settings, entry, trees, true);
    case 5: return NoChangeEntry(settings, entry, trees, true);
  }
  throw std::logic_error("no entry " + std::to_string(number));
}

}  // namespace zezivov::bench
