/*
 * Tests run_reveal_item_in_dir against a real scratch folder and a FakeOpenerSystem, with the
 * working directory supplied as a function instead of the process's own. Paths are made absolute
 * and lexically normal, then grouped per folder in first-seen order, with each folder's items in
 * request order. Any failure during preparation leaves the system untouched, while a failing show
 * keeps the folders shown before it.
 */
#include "opener/reveal_item_in_dir_command.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "common/tests/scratch_folder.hpp"
#include "fake_opener_system.hpp"
#include "opener/system_error_text.hpp"

namespace nuvro {
namespace {

namespace fs = std::filesystem;
using testing::FakeOpenerSystem;

// A folder of its own per test: a/x, a/y, b/z and an empty folder c.
class RevealTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"a", "b", "c"}) fs::create_directory(root_ / folder);
    for (const char* file : {"a/x", "a/y", "b/z"}) std::ofstream(root_ / file) << "item";
  }

  // The absolute text of a path inside the scratch folder.
  std::string at(const std::string& relative) const { return (root_ / relative).string(); }
  WorkingDirectory inside(const std::string& relative) const {
    // A working directory that always answers the given folder inside the scratch folder.
    return [folder = root_ / relative]() -> Result<fs::path> { return folder; };
  }
  BridgeAnswer reveal(const std::vector<fs::path>& paths) { return reveal_from(paths, inside("")); }
  BridgeAnswer reveal_from(const std::vector<fs::path>& paths, const WorkingDirectory& working_directory) {
    return run_reveal_item_in_dir(paths, system_, working_directory);
  }
  RevealGroup group(const std::string& folder, const std::vector<std::string>& items) const {
    // An empty folder name stands for the scratch root itself, for items directly inside it.
    RevealGroup made{folder.empty() ? root_ : root_ / folder, {}};
    for (const std::string& item : items) made.items.push_back(root_ / item);
    return made;
  }

  const testing::ScratchFolder scratch_{"opener-reveal"};
  // A reference into scratch_; it is valid because scratch_ is declared first and so built first.
  const fs::path& root_ = scratch_.path();
  FakeOpenerSystem system_;
};

const BridgeAnswer done = BridgeAnswer::json("null");

TEST_F(RevealTest, EmptyListShowsNothing) {
  EXPECT_EQ(reveal({}), done);
  EXPECT_TRUE(system_.shown().empty());
}

TEST_F(RevealTest, OneRequestPerFolderSelectingItsItems) {
  EXPECT_EQ(reveal({at("a/x"), at("b/z"), at("a/y")}), done);
  // The a group comes first and keeps x before y, although b/z was requested between them.
  EXPECT_EQ(system_.shown(), (std::vector{group("a", {"a/x", "a/y"}), group("b", {"b/z"})}));
}

TEST_F(RevealTest, PathsAreMadeAbsoluteAndNormal) {
  struct Case {
    fs::path path;
    std::string working_directory;
    RevealGroup shown;
  };
  // A trailing slash or a lone dot names the folder itself, which is revealed as an item of its
  // parent.
  for (const Case& c : {Case{"x", "a", group("a", {"a/x"})}, Case{"../b/z", "a", group("b", {"b/z"})},
                        Case{at("a/./x"), "", group("a", {"a/x"})}, Case{at("b/../a//x"), "", group("a", {"a/x"})},
                        Case{at("c/"), "", group("", {"c"})}, Case{".", "c", group("", {"c"})}}) {
    FakeOpenerSystem system;
    EXPECT_EQ(run_reveal_item_in_dir(std::vector{c.path}, system, inside(c.working_directory)), done) << c.path;
    EXPECT_EQ(system.shown(), std::vector{c.shown}) << c.path;
  }
}

TEST_F(RevealTest, FailuresShowNothing) {
  struct Case {
    std::vector<fs::path> paths;
    std::string failure;
  };
  // A NUL inside a path counts as missing. The root, or any path climbing up to it, has no parent
  // to show it in. The valid first path is not shown either.
  for (const Case& c : {Case{{at("a/x"), at("a/missing")}, "path doesn't exist"},
                        Case{{at("a/x"), ""}, "cannot make an empty path absolute"},
                        Case{{at("a/x"), at("a/x") + std::string(1, '\0') + "y"}, "path doesn't exist"},
                        Case{{at("a/x"), "/"}, "Path doesn't have a parent: /"},
                        Case{{at("a/x"), at("..") + "/../../../../../../../.."}, "Path doesn't have a parent: /"}}) {
    FakeOpenerSystem system;
    EXPECT_EQ(run_reveal_item_in_dir(c.paths, system, inside("")), BridgeAnswer::error(c.failure)) << c.failure;
    EXPECT_TRUE(system.shown().empty()) << c.failure;
  }
}

TEST_F(RevealTest, WorkingDirectoryIsAskedOnlyForRelativePaths) {
  // A working directory that always fails; it is asked only when a path is relative.
  const WorkingDirectory gone = []() -> Result<fs::path> {
    return fail(system_error_text(std::error_code(ENOENT, std::system_category())));
  };
  EXPECT_EQ(reveal_from({at("a/x")}, gone), done);
  // The absolute path alone never asks it, while adding a relative path brings its failure text
  // through.
  EXPECT_EQ(reveal_from({at("a/x"), "x"}, gone), BridgeAnswer::error("No such file or directory (os error 2)"));
}

TEST_F(RevealTest, FoldersShownBeforeAFailureStayShown) {
  system_.fail_showing(root_ / "b");
  EXPECT_EQ(reveal({at("a/x"), at("b/z")}), BridgeAnswer::error("cannot show " + at("b")));
  EXPECT_EQ(system_.shown(), std::vector{group("a", {"a/x"})});
}

}  // namespace
}  // namespace nuvro
