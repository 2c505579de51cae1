/*
 * Tests how the user data folder's path is chosen and how create_data_folder makes it. The path
 * cases show the order of precedence: a window setting wins, then an absolute, non-empty XDG data
 * home, then home/.local/share, each joined with the app id; with no usable home there is no path.
 * The creation tests read permission bits with stat inside a scratch folder held by each test's
 * fixture.
 */
#include "window/data_folder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "common/tests/scratch_folder.hpp"

namespace nuvro {
namespace {

namespace fs = std::filesystem;

// One row: a label printed on failure, the inputs in the order window setting, XDG data home,
// home, id, and the expected path or none.
struct PathCase {
  const char* name;
  DataFolderInputs inputs;
  std::optional<fs::path> expected;
};

TEST(DataFolderPath, FollowsTheUserDataFolderRule) {
  const std::string id = "org.halvik.halvik";
  const PathCase cases[] = {
      {"xdg data home", {std::nullopt, "/x/data", "/home/u", id}, "/x/data/org.halvik.halvik"},
      {"no xdg data home", {std::nullopt, std::nullopt, "/home/u", id},
       "/home/u/.local/share/org.halvik.halvik"},
      {"empty xdg data home", {std::nullopt, "", "/home/u", id},
       "/home/u/.local/share/org.halvik.halvik"},
      {"relative xdg data home is ignored", {std::nullopt, "data", "/home/u", id},
       "/home/u/.local/share/org.halvik.halvik"},
      {"window setting wins", {"/srv/profile", "/x/data", "/home/u", id}, "/srv/profile"},
      {"no home known", {std::nullopt, std::nullopt, std::nullopt, id}, std::nullopt},
      {"empty home", {std::nullopt, std::nullopt, "", id}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(data_folder_path(c.inputs), c.expected) << c.name;
}

class CreateDataFolder : public ::testing::Test {
 protected:
  static unsigned mode_of(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0);
    // Masks off the file type bits and keeps the permission, setuid, setgid and sticky bits, so
    // 0700 compares directly.
    return info.st_mode & 07777;
  }

  const testing::ScratchFolder scratch_{"nuvro-data-folder"};
  // A reference into scratch_, valid because scratch_ is declared, and so built, first.
  const fs::path& root_ = scratch_.path();
};

TEST_F(CreateDataFolder, CreatesEveryMissingParentForTheUserOnly) {
  const fs::path folder = root_ / "a" / "b" / "org.halvik.halvik";
  ASSERT_TRUE(create_data_folder(folder).has_value());
  EXPECT_TRUE(fs::is_directory(folder));
  // Every parent created on the way, not only the last folder, must be 0700.
  for (const fs::path& created : {root_ / "a", root_ / "a" / "b", folder})
    EXPECT_EQ(mode_of(created), 0700u) << created;
}

TEST_F(CreateDataFolder, ReusesAnExistingFolderAsItIs) {
  const fs::path folder = root_ / "org.halvik.halvik";
  ASSERT_TRUE(create_data_folder(folder).has_value());
  std::ofstream(folder / "kept") << "token";
  // Loosened to 0750 so the second call can be seen to leave an existing folder's contents and
  // mode alone.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  ASSERT_TRUE(create_data_folder(folder).has_value());
  EXPECT_TRUE(fs::exists(folder / "kept"));
  EXPECT_EQ(mode_of(folder), 0750u);
}

TEST_F(CreateDataFolder, FailsWithTheSystemErrorWhenAParentIsAFile) {
  std::ofstream(root_ / "file") << "x";
  const auto created = create_data_folder(root_ / "file" / "org.halvik.halvik");
  ASSERT_FALSE(created.has_value());
  // A regular file in the middle of the path gives ENOTDIR's text followed by its number.
  EXPECT_EQ(created.error().message, "Not a directory (os error 20)");
}

}  // namespace
}  // namespace nuvro
