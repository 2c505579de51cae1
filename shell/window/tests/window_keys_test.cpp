/*
 * Runs one table of keys and modifier sets through both window_key_action and
 * find_entry_key_action. It checks that only F5, Ctrl+R and Ctrl+F act on the window, and that
 * only Enter and Shift+Enter act in the find entry.
 */
#include "window/window_keys.hpp"

#include <gtest/gtest.h>

namespace nuvro {
namespace {

// Modifier sets for the table; each one turns on exactly the flags it names and leaves the rest
// off.
constexpr KeyModifiers plain{};
constexpr KeyModifiers control{.control = true};
constexpr KeyModifiers shift{.shift = true};
constexpr KeyModifiers control_shift{.control = true, .shift = true};
constexpr KeyModifiers alt{.alt = true};
constexpr KeyModifiers control_alt{.control = true, .alt = true};
constexpr KeyModifiers super{.super = true};

// One key press, and the action each of the two functions must give for it.
struct KeyCase {
  Key key;
  KeyModifiers modifiers;
  KeyAction window;
  KeyAction find_entry;
};

// Any extra modifier, even Shift added to Ctrl, leaves the key to the page, because modifiers must
// match exactly rather than merely include Control.
constexpr KeyCase key_cases[] = {
    {Key::f5, plain, KeyAction::reload, KeyAction::none},
    {Key::r, control, KeyAction::reload, KeyAction::none},
    {Key::f, control, KeyAction::open_find_bar, KeyAction::none},
    {Key::enter, plain, KeyAction::none, KeyAction::find_next},
    {Key::enter, shift, KeyAction::none, KeyAction::find_previous},
    // Left to the page.
    {Key::r, plain, KeyAction::none, KeyAction::none},
    {Key::f, plain, KeyAction::none, KeyAction::none},
    {Key::f, shift, KeyAction::none, KeyAction::none},
    {Key::f5, control, KeyAction::none, KeyAction::none},
    {Key::f5, shift, KeyAction::none, KeyAction::none},
    {Key::r, control_shift, KeyAction::none, KeyAction::none},
    {Key::f, control_shift, KeyAction::none, KeyAction::none},
    {Key::f, control_alt, KeyAction::none, KeyAction::none},
    {Key::r, alt, KeyAction::none, KeyAction::none},
    {Key::f, super, KeyAction::none, KeyAction::none},
    {Key::enter, control, KeyAction::none, KeyAction::none},
    {Key::enter, alt, KeyAction::none, KeyAction::none},
    {Key::other, control, KeyAction::none, KeyAction::none},
    {Key::other, plain, KeyAction::none, KeyAction::none},
};

TEST(WindowKeys, ReloadAndFindKeysAndTheFindEntrysSteps) {
  for (const KeyCase& c : key_cases) {
    // Key has no stream output, so its number labels a failing row.
    const auto key = static_cast<int>(c.key);
    EXPECT_EQ(window_key_action(c.key, c.modifiers), c.window) << "window, key " << key;
    EXPECT_EQ(find_entry_key_action(c.key, c.modifiers), c.find_entry) << "find entry, key " << key;
  }
}

}  // namespace
}  // namespace nuvro
