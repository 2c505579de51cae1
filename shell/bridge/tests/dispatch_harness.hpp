/*
 * Test support that builds a real Dispatcher with the production capability set, a plug-in table
 * filled from the test's plug-ins, windows `main` and `other`, and a queued main thread. It
 * records each delivered answer with its callback id and the thread it arrived on. Tests build
 * calls with call(), which carries the same invoke key the dispatcher was given, so by default
 * calls pass the key check. Tests then drive posted work through main_thread() and inspect
 * answers() or error_lines.
 */
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "bridge/dispatcher.hpp"
#include "bridge/in_memory_window.hpp"
#include "bridge/tests/queued_main_thread.hpp"
#include "capability/build_capability_set.hpp"

namespace nuvro::testing_support {

// The invoke key given both to the dispatcher and to every call built by call(). Tests alter a
// copy of it to make a call carry a wrong key.
inline constexpr std::string_view run_key = "Q7v.Zk=3^Lr!0bW9p?x2";

// A plug-in whose commands a test writes as one function.
class FunctionPlugin final : public Plugin {
 public:
  using Handler = std::function<bool(std::string_view, BridgeCall&, const BridgeResolver&)>;
  // Whatever the handler returns is passed back as is; false means the command was not taken.
  FunctionPlugin(std::string name, Handler handler) : name_(std::move(name)), handler_(std::move(handler)) {}
  std::string_view name() const override { return name_; }
  bool handle(std::string_view command, BridgeCall& call, const BridgeResolver& resolver) override {
    return handler_(command, call, resolver);
  }

 private:
  std::string name_;
  Handler handler_;
};

// Keeps the thread the route ran on, so tests can check that answers arrive on the main thread.
struct DeliveredAnswer {
  std::uint32_t callback;
  BridgeAnswer answer;
  std::thread::id thread;
};

// The real capability set and gate, windows `main` and `other`, a queue for the main
// thread, and a route that records what it is asked to deliver.
class DispatchHarness {
 public:
  DispatchHarness(AppCommandHandler handler, std::vector<std::shared_ptr<Plugin>> plugins) {
    auto capabilities = build_capability_set();
    // A failure to build the capability set throws, aborting the test instead of leaving
    // dispatcher_ empty.
    if (!capabilities) throw std::runtime_error(capabilities.error().message);
    auto table = std::make_shared<PluginTable>();
    for (auto& plugin : plugins) table->register_plugin(std::move(plugin));
    // dispatcher_ is optional so it can be built here, after the capability check. main_thread_ is
    // already constructed by the time the body runs.
    dispatcher_.emplace(DispatcherSetup{
        .invoke_key = std::string(run_key),
        .capabilities = std::make_shared<const CapabilitySet>(std::move(*capabilities)),
        .private_origin = {"nuvro", "localhost"},
        .plugins = table,
        .command_handler = std::move(handler),
        .find_window = lookup_in({{"main", std::make_shared<InMemoryWindow>("main")},
                                  {"other", std::make_shared<InMemoryWindow>("other")}}),
        .main_thread = main_thread_,
        .write_error_line = [this](std::string_view line) { error_lines.emplace_back(line); },
    });
  }

  // The error id is callback + 1, e.g. callback 7 gives 8. The origin matches the private origin
  // given to the dispatcher, and the default payload is an empty JSON object.
  static BridgeCall call(std::string cmd, BridgePayload payload = nlohmann::json::object(), std::uint32_t callback = 1) {
    BridgeCall call;
    call.cmd = std::move(cmd);
    call.callback = callback;
    call.error = callback + 1;
    call.origin_url = "nuvro://localhost";
    call.payload = std::move(payload);
    call.invoke_key = std::string(run_key);
    return call;
  }

  void dispatch(BridgeCall call) {
    // Read before the call is moved away, so the route can tag its answer.
    const std::uint32_t callback = call.callback;
    dispatcher_->dispatch_bridge_call(std::move(call), [this, callback](BridgeAnswer answer) {
      // The route may run on whichever thread delivers, so each append takes the mutex.
      const std::scoped_lock held(mutex_);
      answers_.push_back({callback, std::move(answer), std::this_thread::get_id()});
    });
  }

  // Returns a copy taken under the lock, so callers can read it while answers keep arriving.
  std::vector<DeliveredAnswer> answers() const {
    const std::scoped_lock held(mutex_);
    return answers_;
  }
  std::size_t answer_count() const {
    const std::scoped_lock held(mutex_);
    return answers_.size();
  }

  const QueuedMainThread& main_thread() const { return *main_thread_; }
  std::vector<std::string> error_lines;

 private:
  // Shared because the dispatcher setup holds the same queue.
  std::shared_ptr<QueuedMainThread> main_thread_ = std::make_shared<QueuedMainThread>();
  std::optional<Dispatcher> dispatcher_;
  // Mutable so the const readers can lock it.
  mutable std::mutex mutex_;
  std::vector<DeliveredAnswer> answers_;
};

}  // namespace nuvro::testing_support
