/*
 * Checks the AppContext that build_app_context fills from the embedded asset table. The tests
 * cover one main window with every setting pinned, matching identity and package details, no
 * content security policy or extra headers, the expanded capability set, and the embedded start
 * page. Each test builds a fresh context, so none depends on another's run.
 */
#include "context/build_app_context.hpp"

#include "assets/embedded_asset_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace nuvro {
namespace {

TEST(AppContext, HoldsExactlyTheMainWindow) {
  AppContext context;
  halvik::build_app_context(context, embedded_asset_table());
  // ASSERT rather than EXPECT, because the comparison below reads windows[0] and must not run on
  // an empty list.
  ASSERT_EQ(context.windows.size(), 1u);

  // Every setting written out, so that a changed default of the record shows here too.
  const WindowSettings main_window{
      .label = "main",
      .create = true,
      .url = "index.html",
      .title = "Halvik",
      .width = 1000,
      .height = 700,
      .x = std::nullopt,
      .y = std::nullopt,
      .min_width = std::nullopt,
      .min_height = std::nullopt,
      .max_width = std::nullopt,
      .max_height = std::nullopt,
      .center = false,
      .resizable = true,
      .maximizable = true,
      .minimizable = true,
      .closable = true,
      .fullscreen = false,
      .maximized = false,
      .transparent = false,
      .focus = true,
      .focusable = true,
      .visible = true,
      .decorations = true,
      .shadow = true,
      .always_on_bottom = false,
      .always_on_top = false,
      .visible_on_all_workspaces = false,
      .content_protected = false,
      .skip_taskbar = false,
      .window_classname = std::nullopt,
      .theme = std::nullopt,
      .background_color = std::nullopt,
      .drag_drop_enabled = true,
      .user_agent = std::nullopt,
      .proxy_url = std::nullopt,
      .additional_browser_args = std::nullopt,
      .data_directory = std::nullopt,
      .incognito = false,
      .zoom_hotkeys_enabled = false,
      .browser_extensions_enabled = false,
      .javascript_disabled = false,
      .use_https_scheme = false,
      .devtools = std::nullopt,
      .allow_link_preview = true,
      .general_autofill_enabled = true,
  };
  // The defaulted operator== compares every field. Width 1000, height 700 and the title differ
  // from the record's defaults of 800, 600 and "nuvro app", so these are values the builder sets
  // rather than ones it leaves.
  EXPECT_EQ(context.windows[0], main_window);
}

TEST(AppContext, IdentityAndPackageAgree) {
  AppContext context;
  halvik::build_app_context(context, embedded_asset_table());
  EXPECT_EQ(context.identity.product_name, "Halvik");
  EXPECT_EQ(context.identity.version, "0.1.0");
  // The package name is checked against the window title rather than a literal, so the two cannot
  // drift apart unnoticed.
  EXPECT_EQ(context.package.name, context.windows[0].title);
  EXPECT_EQ(context.package.version, (SemVer{0, 1, 0, "", ""}));

  // Three labels, the last the product name in lower case.
  const std::string& id = context.identity.identifier;
  // Only the dot count and the last label are checked, so the leading labels may change without
  // touching this test.
  EXPECT_EQ(std::count(id.begin(), id.end(), '.'), 2);
  EXPECT_TRUE(id.ends_with(".halvik"));
}

TEST(AppContext, CarriesNoContentSecurityPolicyAndNoExtraHeaders) {
  AppContext context;
  halvik::build_app_context(context, embedded_asset_table());
  // Both are read in a boolean context, so an absent value and a false one pass alike.
  EXPECT_FALSE(context.security.csp);
  EXPECT_FALSE(context.security.freeze_prototype);
  EXPECT_TRUE(context.security.headers.listed().empty());
  EXPECT_EQ(context.pattern, Pattern::brownfield);
}

TEST(AppContext, CarriesTheExpandedCapabilitySet) {
  AppContext context;
  halvik::build_app_context(context, embedded_asset_table());
  ASSERT_TRUE(context.capabilities);
  // Exact counts: any command or manifest added to or dropped from the set changes these numbers.
  EXPECT_EQ(context.capabilities->allowed_commands().size(), 94u);
  EXPECT_EQ(context.capabilities->manifests().size(), 11u);
}

TEST(AppContext, HoldsTheEmbeddedPage) {
  AppContext context;
  halvik::build_app_context(context, embedded_asset_table());
  ASSERT_TRUE(context.assets);
  // Asset keys carry a leading slash, unlike the window's url "index.html", which is app-relative.
  EXPECT_TRUE(context.assets->get("/index.html"));
}

}  // namespace
}  // namespace nuvro
