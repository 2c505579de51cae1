#include "context/build_app_context.hpp"

#include "assets/embedded_asset_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace nuvro {
namespace {

TEST(AppContext, HoldsExactlyTheMainWindow) {
  AppContext context;
  halvik::build_app_context(context, embedded_asset_table());
  ASSERT_EQ(context.windows.size(), 1u);

  WindowSettings expected;  // the window layer's defaults
  expected.label = "main";
  expected.url = "index.html";
  expected.title = "Halvik";
  expected.width = 1000;
  expected.height = 700;
  EXPECT_EQ(context.windows[0], expected);
  EXPECT_TRUE(context.windows[0].resizable);
  EXPECT_FALSE(context.windows[0].center);
  EXPECT_FALSE(context.windows[0].x);
}

TEST(AppContext, IdentityAndPackageAgree) {
  AppContext context;
  halvik::build_app_context(context, embedded_asset_table());
  EXPECT_EQ(context.identity.product_name, "Halvik");
  EXPECT_EQ(context.identity.version, "0.1.0");
  EXPECT_EQ(context.package.name, context.windows[0].title);
  EXPECT_EQ(context.package.version, (SemVer{0, 1, 0, "", ""}));

  // Three labels, the last the product name in lower case.
  const std::string& id = context.identity.identifier;
  EXPECT_EQ(std::count(id.begin(), id.end(), '.'), 2);
  EXPECT_TRUE(id.ends_with(".halvik"));
}

TEST(AppContext, CarriesNoContentSecurityPolicyAndNoExtraHeaders) {
  AppContext context;
  halvik::build_app_context(context, embedded_asset_table());
  EXPECT_FALSE(context.security.csp);
  EXPECT_FALSE(context.security.freeze_prototype);
  EXPECT_TRUE(context.security.headers.listed().empty());
  EXPECT_EQ(context.pattern, Pattern::brownfield);
}

TEST(AppContext, CarriesTheExpandedCapabilitySet) {
  AppContext context;
  halvik::build_app_context(context, embedded_asset_table());
  ASSERT_TRUE(context.capabilities);
  EXPECT_EQ(context.capabilities->allowed_commands().size(), 94u);
  EXPECT_EQ(context.capabilities->manifests().size(), 11u);
}

TEST(AppContext, HoldsTheEmbeddedPage) {
  AppContext context;
  halvik::build_app_context(context, embedded_asset_table());
  ASSERT_TRUE(context.assets);
  EXPECT_TRUE(context.assets->get("/index.html"));
}

}  // namespace
}  // namespace nuvro
