/*
 * Checks how open_target routes a text. An existing folder, given absolute or relative to the
 * process's working directory, goes to open_folder as an absolute path, but a given program takes
 * precedence over that. Anything else, including a path that does not exist, goes to the default
 * handler. Texts with a NUL in either the target or the program are refused before the system is
 * asked.
 */
#include "opener/open_target.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "common/tests/scratch_folder.hpp"
#include "fake_opener_system.hpp"

namespace nuvro {
namespace {

namespace fs = std::filesystem;
using testing::FakeOpenerSystem;
using Opened = FakeOpenerSystem::Opened;

TEST(OpenTarget, FoldersGoToTheFileManagerAndEverythingElseToItsHandler) {
  const testing::ScratchFolder scratch("opener-target");
  const fs::path& root = scratch.path();
  fs::create_directory(root / "folder");

  struct Case {
    std::string target;
    std::optional<std::string> program;
    Opened opened;
  };
  for (const Case& c : {
           Case{"https://halvik.test/", std::nullopt, {"default", "https://halvik.test/", std::nullopt}},
           Case{(root / "folder").string(), std::nullopt, {"folder", (root / "folder").string(), std::nullopt}},
           Case{"folder/", std::nullopt, {"folder", (root / "folder").string(), std::nullopt}},
           Case{(root / "missing").string(), std::nullopt, {"default", (root / "missing").string(), std::nullopt}},
           Case{(root / "folder").string(), "nautilus", {"program", (root / "folder").string(), "nautilus"}},
       }) {
    // A relative folder is taken against the process's own working directory.
    ASSERT_EQ(::chdir(root.c_str()), 0);
    FakeOpenerSystem system;
    EXPECT_TRUE(open_target(system, c.target, c.program)) << c.target;
    EXPECT_EQ(system.opened(), std::vector{c.opened}) << c.target;
  }
  // Moves the process back to the root so later tests don't inherit the scratch folder as their
  // working directory.
  ASSERT_EQ(::chdir("/"), 0);
}

TEST(OpenTarget, RefusesTextsWithNul) {
  FakeOpenerSystem system;
  // The explicit length of 22 keeps the NUL and the trailing x, which a plain string literal would
  // cut off at the NUL.
  const std::string with_nul("https://halvik.test/\0x", 22);
  EXPECT_FALSE(open_target(system, with_nul, std::nullopt));
  EXPECT_FALSE(open_target(system, "https://halvik.test/", with_nul));
  EXPECT_TRUE(system.opened().empty());
}

}  // namespace
}  // namespace nuvro
