/*
 * Checks runtime_present against a scratch folder of stub helper scripts: it needs both
 * WebKitWebProcess and WebKitNetworkProcess as executable files, and a folder with a helper's name
 * does not count. It also checks the installed default folder and the exact missing-runtime
 * message.
 */
#include "window/runtime_check.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "common/tests/scratch_folder.hpp"

namespace nuvro {
namespace {

namespace fs = std::filesystem;

class RuntimePresent : public ::testing::Test {
 protected:
  // Writes a tiny shell script and sets its permission bits outright rather than adding them, so
  // owner read and write alone gives a file with no execute bit.
  void add_helper(std::string_view name, fs::perms perms = fs::perms::owner_all) {
    const fs::path path = folder_ / name;
    std::ofstream(path) << "#!/bin/sh\n";
    fs::permissions(path, perms);
  }

  // scratch_ is declared before folder_, so the reference binds to a path that is already built;
  // swapping the two members would bind it to an object not yet constructed.
  const testing::ScratchFolder scratch_{"nuvro-runtime"};
  const fs::path& folder_ = scratch_.path();
};

TEST_F(RuntimePresent, NeedsEveryHelperAsAnExecutableFile) {
  EXPECT_FALSE(runtime_present(folder_));
  add_helper("WebKitWebProcess");
  EXPECT_FALSE(runtime_present(folder_)) << "network process missing";
  add_helper("WebKitNetworkProcess", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(runtime_present(folder_)) << "network process not executable";
  // Adds only the others' execute bit, and the check then passes, so any execute bit counts, not
  // just the owner's.
  fs::permissions(folder_ / "WebKitNetworkProcess", fs::perms::others_exec, fs::perm_options::add);
  EXPECT_TRUE(runtime_present(folder_));
}

TEST_F(RuntimePresent, AFolderNamedLikeAHelperDoesNotCount) {
  add_helper("WebKitWebProcess");
  fs::create_directory(folder_ / "WebKitNetworkProcess");
  EXPECT_FALSE(runtime_present(folder_));
}

TEST_F(RuntimePresent, MissingFolderMeansNoRuntime) {
  // A subfolder that was never created.
  EXPECT_FALSE(runtime_present(folder_ / "webkit2gtk-4.1"));
}

TEST(DefaultRuntimeFolder, HoldsTheInstalledHelpers) {
  // Passes only on a machine where the runtime is actually installed in the default folder.
  EXPECT_TRUE(runtime_present(default_runtime_folder())) << default_runtime_folder();
}

TEST(MissingRuntimeMarkup, NamesTheRuntimeAndLinksTheInstallPage) {
  EXPECT_EQ(missing_runtime_markup(),
            "Could not find the WebKitGTK runtime.\n\n"
            "Make sure it is installed or download it from "
            "<a href=\"https://packages.debian.org/bookworm/libwebkit2gtk-4.1-0\">"
            "https://packages.debian.org/bookworm/libwebkit2gtk-4.1-0</a>\n\n"
            "You may have it installed on another user account, but it is not available for "
            "this one.\n");
}

}  // namespace
}  // namespace nuvro
