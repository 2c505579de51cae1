#pragma once

namespace nuvro {

// The keys that the window layer answers itself, as the backend reads them (letters
// whatever their case).
enum class Key { f5, r, f, enter, other };

struct KeyModifiers {
  bool control = false;
  bool shift = false;
  bool alt = false;
  bool super = false;
};

enum class KeyAction { none, reload, open_find_bar, find_next, find_previous };

// A key pressed anywhere in the window: F5 and Ctrl+R reload, Ctrl+F opens the find
// bar. Everything else, other modifiers included, goes on to the page unchanged.
KeyAction window_key_action(Key key, KeyModifiers modifiers);

// A key pressed in the find bar's entry: Enter goes to the next match, Shift+Enter to
// the previous one.
KeyAction find_entry_key_action(Key key, KeyModifiers modifiers);

}  // namespace nuvro
