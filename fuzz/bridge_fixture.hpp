#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/bridge_call.hpp"
#include "bridge/dispatcher.hpp"
#include "bridge/large_answer_queue.hpp"
#include "bridge/transport/bridge_route.hpp"
#include "capability/capability_set.hpp"
#include "opener/opener_system.hpp"

namespace halvik::fuzz {

// The invoke key of every fuzz run; the seed corpora carry it.
inline constexpr std::string_view run_key = "fuzz-run-invoke-key0";

// Stops the run with a message that names the broken property; libFuzzer keeps the input.
[[noreturn]] void property_failed(std::string_view what, std::string_view detail = {});
inline void require(bool holds, std::string_view what, std::string_view detail = {}) {
  if (!holds) property_failed(what, detail);
}

// Splits off the text up to the first line break; the rest stays in `input`.
std::string_view take_line(std::string_view& input);

// The program's capability set, built once.
std::shared_ptr<const nuvro::CapabilitySet> program_capabilities();

// What the link opener asked of the desktop during one input.
struct OpenRequest {
  std::string how;  // "program", "default" or "folder"
  std::string target;
};

// The program's real dispatcher, access gate and plug-ins (the link opener on a
// recording desktop) behind one web view route, built afresh for each input. Work
// that the opener hands to its workers, and the answers they send back to the main
// thread, wait until `settle`.
class BridgeFixture {
 public:
  explicit BridgeFixture(std::string window_label = "main");
  ~BridgeFixture();
  BridgeFixture(const BridgeFixture&) = delete;
  BridgeFixture& operator=(const BridgeFixture&) = delete;

  // The route of web view `main` in the fixture's window; every call it carries is
  // recorded before the dispatcher takes it.
  const nuvro::BridgeRoute& route() const { return route_; }
  // Runs the workers' tasks and what they posted to the main thread, until none is left.
  void settle();

  const std::vector<nuvro::BridgeCall>& dispatched() const { return dispatched_; }
  // The origins for which the route kept a large answer, in order.
  const std::vector<std::string>& stored_for() const { return stored_for_; }
  const std::vector<OpenRequest>& open_requests() const;

  // The link opener opened something only for a local page of window `main` that
  // called `open_url`, never with a program, only for http, https, mailto and tel, and
  // never a URL with a control character.
  void check_opener_requests() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  nuvro::BridgeRoute route_;
  std::vector<nuvro::BridgeCall> dispatched_;
  std::vector<std::string> stored_for_;
};

// A conservative reading of "local page" for the private origin nuvro://localhost:
// the scheme is nuvro and the host names localhost. A page the program calls local
// always passes it.
bool may_be_local_page(std::string_view page_url);

// Whether the text holds an ASCII control character, which no URL handed to the
// desktop may hold.
bool holds_control_character(std::string_view text);

// Counts the answers of one call and fails on the second.
class AnswerCounter {
 public:
  void count(std::string_view route);
  int answers() const { return answers_; }

 private:
  int answers_ = 0;
};

}  // namespace halvik::fuzz
