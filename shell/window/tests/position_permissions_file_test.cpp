/*
 * Tests a file of remembered position permission answers per origin, whose loads and saves finish
 * on the GLib main loop. So run_until spins the default main context until a condition holds or
 * ten seconds pass, and load() waits there for the load callback's result. Each test works on
 * position-permissions.json in its own scratch folder.
 */
#include "window/gtk/position_permissions_file_gtk.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/tests/scratch_folder.hpp"

namespace nuvro {
namespace {

namespace fs = std::filesystem;

// Runs the main loop until `done`, for at most ten seconds.
bool run_until(const std::function<bool()>& done) {
  // Monotonic time, so clock changes can't shorten or stretch the wait; non-blocking iterations
  // let done be checked between events.
  const gint64 deadline = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
  while (!done() && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, FALSE);
  // Checked once more so that a condition met in the last iteration still counts.
  return done();
}

std::string text_of(const fs::path& path) {
  std::ifstream in(path);
  // Reads the whole file; a missing file gives an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PositionPermissionsFileTest : public ::testing::Test {
 protected:
  std::optional<PositionPermissions> load(const PositionPermissionsFile& file) {
    std::optional<PositionPermissions> read;
    file.load([&](PositionPermissions permissions) { read = std::move(permissions); });
    // The callback runs from the main loop, so the test waits for it here.
    EXPECT_TRUE(run_until([&] { return read.has_value(); }));
    return read;
  }

  const testing::ScratchFolder folder_{"nuvro-position"};
  const fs::path path_ = folder_.path() / "position-permissions.json";
};

TEST_F(PositionPermissionsFileTest, AMissingOrBrokenFileReadsAsNoAnswers) {
  PositionPermissionsFile file(path_);
  // With no file yet, the origin has no remembered answer.
  EXPECT_EQ(load(file)->choice("nuvro://localhost"), std::nullopt);
  std::ofstream(path_) << "{ not json";
  // Unparseable text reads the same as a missing file.
  EXPECT_EQ(load(file)->choice("nuvro://localhost"), std::nullopt);
}

TEST_F(PositionPermissionsFileTest, WritesInTurnAndEndsWithTheLastText) {
  std::vector<std::string> failures;
  PositionPermissionsFile file(path_, [&](const Error& failure) { failures.push_back(failure.message); });
  PositionPermissions permissions;
  // Each remember returns the text that save writes; three saves are issued back to back.
  file.save(permissions.remember("nuvro://localhost", true));
  file.save(permissions.remember("https://example.org", true));
  // The same origin is remembered again as false, so the final text holds the newer answer.
  const std::string last = permissions.remember("https://example.org", false);
  file.save(last);
  ASSERT_TRUE(run_until([&] { return text_of(path_) == last; }));
  // Nothing more is on its way: the file stays as the last text says.
  for (int turn = 0; turn < 100; ++turn) g_main_context_iteration(nullptr, FALSE);
  EXPECT_EQ(text_of(path_), last);
  EXPECT_TRUE(failures.empty());
  // Only the owner may read and write the saved file.
  EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  // A fresh file object reads the saved answers back.
  const auto read = load(PositionPermissionsFile(path_));
  EXPECT_EQ(read->choice("nuvro://localhost"), true);
  EXPECT_EQ(read->choice("https://example.org"), false);
}

TEST_F(PositionPermissionsFileTest, AFailedWriteIsReported) {
  std::vector<std::string> failures;
  // The parent folder doesn't exist, so the write fails and the failure callback receives its
  // message.
  PositionPermissionsFile file(folder_.path() / "missing" / "position-permissions.json",
                               [&](const Error& failure) { failures.push_back(failure.message); });
  file.save(PositionPermissions().remember("nuvro://localhost", true));
  EXPECT_TRUE(run_until([&] { return !failures.empty(); }));
}

}  // namespace
}  // namespace nuvro
