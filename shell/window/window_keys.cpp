/*
 * Maps a key and its modifiers to the action the window or its find entry takes. Modifier sets
 * must match exactly, so any extra modifier leaves the key to the page.
 */
#include "window/window_keys.hpp"

namespace nuvro {
namespace {

// These are exact sets: control_only is false for Ctrl+Shift, so Ctrl+Shift+R does not reload.
bool none(KeyModifiers m) { return !m.control && !m.shift && !m.alt && !m.super; }
bool control_only(KeyModifiers m) { return m.control && !m.shift && !m.alt && !m.super; }
bool shift_only(KeyModifiers m) { return !m.control && m.shift && !m.alt && !m.super; }

}  // namespace

KeyAction window_key_action(Key key, KeyModifiers modifiers) {
  if (key == Key::f5 && none(modifiers)) return KeyAction::reload;
  if (key == Key::r && control_only(modifiers)) return KeyAction::reload;
  if (key == Key::f && control_only(modifiers)) return KeyAction::open_find_bar;
  return KeyAction::none;
}

KeyAction find_entry_key_action(Key key, KeyModifiers modifiers) {
  // Only Enter acts in the find entry; every other key is left alone, and Ctrl+Enter also gives
  // none.
  if (key != Key::enter) return KeyAction::none;
  if (none(modifiers)) return KeyAction::find_next;
  if (shift_only(modifiers)) return KeyAction::find_previous;
  return KeyAction::none;
}

}  // namespace nuvro
