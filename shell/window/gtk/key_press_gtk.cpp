/*
 * Maps GTK key events to the window layer's Key and KeyModifiers values.
 */
#include "window/gtk/key_press_gtk.hpp"

namespace nuvro {

Key key_of(const GdkEventKey* event) {
  // The key is lowered first so that Shift+R and Shift+F still read as r and f; all three Enter
  // keys count as one.
  switch (gdk_keyval_to_lower(event->keyval)) {
    case GDK_KEY_F5:
      return Key::f5;
    case GDK_KEY_r:
      return Key::r;
    case GDK_KEY_f:
      return Key::f;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
      return Key::enter;
    default:
      return Key::other;
  }
}

KeyModifiers modifiers_of(const GdkEventKey* event) {
  // The default mask drops the lock and button bits; Super, Meta and Hyper all count as super.
  const guint state = event->state & gtk_accelerator_get_default_mod_mask();
  return {
      .control = (state & GDK_CONTROL_MASK) != 0,
      .shift = (state & GDK_SHIFT_MASK) != 0,
      .alt = (state & GDK_MOD1_MASK) != 0,
      .super = (state & (GDK_SUPER_MASK | GDK_META_MASK | GDK_HYPER_MASK)) != 0,
  };
}

}  // namespace nuvro
