/*
 * Checks that paint_in_software sets WEBKIT_DISABLE_COMPOSITING_MODE to 1 for this process and
 * leaves a GDK_GL value the user already set. It also checks that only the variable it set itself
 * is listed in kept_from_started_programs.
 */
#include "window/gtk/software_paint_gtk.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/own_environment.hpp"

namespace nuvro {
namespace {

TEST(PaintInSoftware, SetsItsSwitchesForThisProcessOnlyAndLeavesTheUsersValueToAll) {
  g_setenv("GDK_GL", "gles", TRUE);
  g_unsetenv("WEBKIT_DISABLE_COMPOSITING_MODE");
  paint_in_software();
  EXPECT_STREQ(g_getenv("GDK_GL"), "gles");
  EXPECT_STREQ(g_getenv("WEBKIT_DISABLE_COMPOSITING_MODE"), "1");
  EXPECT_EQ(kept_from_started_programs(), std::vector<std::string>{"WEBKIT_DISABLE_COMPOSITING_MODE"});
}

}  // namespace
}  // namespace nuvro
