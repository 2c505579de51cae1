/*
 * Tests the window event queue, which holds events until a deliverer is attached and then forwards
 * them in order. It also covers the process-wide queue reached through emit_window_event, the JSON
 * text of each payload kind, and how a theme follows from the toolkit's theme name and dark
 * preference.
 */
#include <gtest/gtest.h>

#include "window/window_event_payloads.hpp"
#include "window/window_event_queue.hpp"

namespace nuvro {
namespace {

// Records every delivered event and reports a page listener only for close requests aimed at the
// window labelled main.
class RecordingDeliverer : public WindowEventDeliverer {
 public:
  void deliver(const WindowEvent& event) override { delivered.push_back(event); }
  bool page_listens(std::string_view event_name, std::string_view label) const override {
    return event_name == "nuvro://close-requested" && label == "main";
  }
  std::vector<WindowEvent> delivered;
};

TEST(WindowEventQueue, HoldsEventsUntilADelivererIsAttachedThenPassesThemOn) {
  WindowEventQueue queue;
  queue.emit({"main", "nuvro://resize", R"({"width":1,"height":2})"});
  queue.emit({"main", "nuvro://focus", "null"});
  // With no deliverer attached yet, page_listens is always false.
  EXPECT_FALSE(queue.page_listens("nuvro://close-requested", "main"));

  auto deliverer = std::make_shared<RecordingDeliverer>();
  queue.attach(deliverer);
  queue.emit({"main", "nuvro://blur", "null"});

  // Attaching drained the held events, and blur then went straight to the deliverer.
  EXPECT_TRUE(queue.held().empty());
  EXPECT_EQ(deliverer->delivered,
            (std::vector<WindowEvent>{{"main", "nuvro://resize", R"({"width":1,"height":2})"},
                                      {"main", "nuvro://focus", "null"},
                                      {"main", "nuvro://blur", "null"}}));
  EXPECT_TRUE(queue.page_listens("nuvro://close-requested", "main"));
  EXPECT_FALSE(queue.page_listens("nuvro://close-requested", "other"));
}

TEST(WindowEventQueue, TheProcessQueueTakesEmittedEvents) {
  // The process queue is a shared static with no deliverer attached in this test, so the event is
  // held; only the last held event is checked, since earlier tests may have added others.
  emit_window_event("main", window_event::destroyed, std::string(no_payload));
  ASSERT_FALSE(window_event_queue().held().empty());
  EXPECT_EQ(window_event_queue().held().back(),
            (WindowEvent{"main", "nuvro://destroyed", "null"}));
}

TEST(WindowEventPayloads, AsJson) {
  // Keys come out in alphabetical order, not in the order they were given, so height precedes
  // width.
  EXPECT_EQ(size_payload(1250, 875), R"({"height":875,"width":1250})");
  EXPECT_EQ(position_payload(-8, 30), R"({"x":-8,"y":30})");
  EXPECT_EQ(scale_change_payload(2, 2000, 1400),
            R"({"scaleFactor":2.0,"size":{"height":1400,"width":2000}})");
  EXPECT_EQ(theme_payload(Theme::dark), R"("dark")");
  EXPECT_EQ(theme_payload(Theme::light), R"("light")");
  EXPECT_EQ(drag_over_payload(3, 4), R"({"position":{"x":3,"y":4}})");
  // Quotes inside a path are escaped in the JSON text.
  EXPECT_EQ(drag_payload({"/tmp/a b.txt", "/tmp/\"q\""}, 5, 6),
            R"({"paths":["/tmp/a b.txt","/tmp/\"q\""],"position":{"x":5,"y":6}})");
}

TEST(WindowEventPayloads, PathsThatAreNotUtf8StillMakeAReport) {
  // The byte 0xFF is not valid UTF-8, and it comes out as the replacement character U+FFFD instead
  // of the report failing.
  EXPECT_EQ(drag_payload({"/tmp/\xff.txt"}, 0, 0),
            "{\"paths\":[\"/tmp/\xef\xbf\xbd.txt\"],\"position\":{\"x\":0,\"y\":0}}");
}

TEST(ThemeFromToolkit, DarkPreferenceOrDarkThemeName) {
  EXPECT_EQ(theme_from_toolkit("Adwaita", false), Theme::light);
  EXPECT_EQ(theme_from_toolkit("Adwaita", true), Theme::dark);
  EXPECT_EQ(theme_from_toolkit("Adwaita-dark", false), Theme::dark);
  EXPECT_EQ(theme_from_toolkit("Yaru:dark", false), Theme::dark);
  // Only a "-dark" or ":dark" ending counts, so a name that merely starts with Dark stays light.
  EXPECT_EQ(theme_from_toolkit("Darkish", false), Theme::light);
}

}  // namespace
}  // namespace nuvro
