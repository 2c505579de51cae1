/*
 * Puts a filter in front of GDK's event dispatch for the whole process. It drops touchpad pinches
 * and every touch event the SingleTouchFilter refuses, and it passes all other events to
 * gtk_main_do_event.
 */
#include "window/gtk/touch_filter_gtk.hpp"

#include <gtk/gtk.h>

#include <cstdint>
#include <optional>

#include "window/single_touch_filter.hpp"

namespace nuvro {
namespace {

// Non-touch events give nullopt and always pass through.
std::optional<SingleTouchFilter::Phase> touch_phase(GdkEventType type) {
  switch (type) {
    case GDK_TOUCH_BEGIN: return SingleTouchFilter::Phase::begin;
    case GDK_TOUCH_UPDATE: return SingleTouchFilter::Phase::update;
    case GDK_TOUCH_END: return SingleTouchFilter::Phase::end;
    case GDK_TOUCH_CANCEL: return SingleTouchFilter::Phase::cancel;
    default: return std::nullopt;
  }
}

// Sees every event before any widget does.
void filter_event(GdkEvent* event, gpointer data) {
  auto* filter = static_cast<SingleTouchFilter*>(data);
  if (event->type == GDK_TOUCHPAD_PINCH) return;
  if (const auto phase = touch_phase(event->type)) {
    // The sequence pointer serves as the touch point's identity.
    const auto sequence = reinterpret_cast<std::uintptr_t>(event->touch.sequence);
    if (!filter->admit(*phase, sequence)) return;
  }
  gtk_main_do_event(event);
}

}  // namespace

void admit_single_touch_only() {
  // No destroy function is given, so the filter lives as long as the handler.
  gdk_event_handler_set(filter_event, new SingleTouchFilter, nullptr);
}

}  // namespace nuvro
