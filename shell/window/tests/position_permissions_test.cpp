#include "window/position_permissions.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

namespace nuvro {
namespace {

namespace fs = std::filesystem;

class PositionPermissionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/nuvro-position-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    file_ = folder_ / "position-permissions.json";
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
  fs::path file_;
};

TEST_F(PositionPermissionsTest, ChoicesSurviveARestart) {
  {
    PositionPermissions permissions(file_);
    EXPECT_EQ(permissions.choice("nuvro://localhost"), std::nullopt);
    ASSERT_TRUE(permissions.remember("nuvro://localhost", true).has_value());
    ASSERT_TRUE(permissions.remember("https://example.org", false).has_value());
  }
  PositionPermissions reloaded(file_);
  EXPECT_EQ(reloaded.choice("nuvro://localhost"), true);
  EXPECT_EQ(reloaded.choice("https://example.org"), false);
  EXPECT_EQ(reloaded.choice("https://example.com"), std::nullopt);
  EXPECT_FALSE(fs::exists(file_.string() + ".new"));
}

TEST_F(PositionPermissionsTest, ABrokenFileCountsAsNoChoicesAndIsReplaced) {
  std::ofstream(file_) << "{ not json";
  PositionPermissions permissions(file_);
  EXPECT_EQ(permissions.choice("nuvro://localhost"), std::nullopt);
  ASSERT_TRUE(permissions.remember("nuvro://localhost", false).has_value());
  EXPECT_EQ(PositionPermissions(file_).choice("nuvro://localhost"), false);
}

TEST_F(PositionPermissionsTest, AFailedWriteIsReported) {
  PositionPermissions permissions(folder_ / "missing" / "position-permissions.json");
  EXPECT_FALSE(permissions.remember("nuvro://localhost", true).has_value());
}

TEST(OriginOf, SchemeHostAndPort) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"nuvro://localhost/", "nuvro://localhost"},
      {"nuvro://localhost", "nuvro://localhost"},
      {"HTTPS://Example.ORG:8443/a?b#c", "https://example.org:8443"},
      {"https://user:pw@example.org/x", "https://example.org"},
      {"about:blank", std::nullopt},
      {"data:text/html,hi", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [uri, origin] : cases) EXPECT_EQ(origin_of(uri), origin) << uri;
}

}  // namespace
}  // namespace nuvro
