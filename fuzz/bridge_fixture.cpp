/*
 * Builds a fresh harness for each fuzz input around the program's real capability set, dispatcher
 * and plug-ins, and gives it one web view route. The constructor registers the link opener over a
 * desktop that only records requests, with a run_task that queues work instead of running it. It
 * then registers the built-in plug-ins, sets every plug-in up and creates the dispatcher. The
 * route records each call and each stored large answer before passing it on. After an input has
 * gone through the route, settle must run so that queued worker tasks and posted main-thread work
 * complete; check_opener_requests then compares what the desktop recorded with the single
 * dispatched call. The free helpers give every fuzz target the same way to fail, to split lines
 * and to judge local pages.
 */
#include "fuzz/bridge_fixture.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "bridge/handle_app_command.hpp"
#include "bridge/in_memory_window.hpp"
#include "bridge/main_thread.hpp"
#include "bridge/plugins/register_builtin_plugins.hpp"
#include "capability/build_capability_set.hpp"
#include "opener/opener_plugin.hpp"

namespace halvik::fuzz {
namespace {

// The one fuzz thread is the main thread, except while it runs the opener's worker
// tasks: answers given then are posted, as they would be from a worker thread.
class FuzzMainThread final : public nuvro::MainThread {
 public:
  // Reports false only while settle runs worker tasks, which is when in_worker is set.
  bool is_current() const override { return !in_worker; }
  // post is const, yet it changes the queue, which is why both fields are mutable. Posted work
  // never runs here; it waits until settle drains the queue.
  void post(std::function<void()> work) const override { queue.push_back(std::move(work)); }

  mutable bool in_worker = false;
  mutable std::deque<std::function<void()>> queue;
};

class RecordingDesktop final : public nuvro::OpenerSystem {
 public:
  // Records the request and reports success without starting anything; the program argument is
  // dropped, because check_opener_requests rejects any "program" request whatever it names.
  nuvro::Result<void> open_with_program(const std::string& target, const std::string&) override {
    requests.push_back({"program", target});
    return {};
  }
  nuvro::Result<void> open_with_default_handler(const std::string& target) override {
    requests.push_back({"default", target});
    return {};
  }
  nuvro::Result<void> open_folder(const std::filesystem::path& folder) override {
    requests.push_back({"folder", folder.string()});
    return {};
  }
  // Reveals are not recorded, so they never appear in open_requests.
  nuvro::Result<void> show_items(const nuvro::RevealGroup&) override { return {}; }

  std::vector<OpenRequest> requests;
};

// Each char is cast to unsigned char before tolower, because a negative value other than EOF is
// undefined for it.
std::string lower(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

// Built once: the gate's data is the same for every input.
std::shared_ptr<const nuvro::CapabilitySet> program_capabilities() {
  // A function-local static is initialised once, even with threads; if the build fails, the run
  // stops there and never returns an empty pointer.
  static const std::shared_ptr<const nuvro::CapabilitySet> capabilities = [] {
    auto built = nuvro::build_capability_set();
    if (!built) property_failed("the capability set builds", built.error().message);
    return std::make_shared<const nuvro::CapabilitySet>(std::move(*built));
  }();
  return capabilities;
}

// %.*s prints string_views, which need not end in NUL. abort makes libFuzzer report a crash and
// keep the input.
void property_failed(std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "\nfuzz property broken: %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// "a\nb" gives "a" and leaves "b"; with no newline the whole text is returned and input becomes
// empty; "\nx" gives an empty line.
std::string_view take_line(std::string_view& input) {
  const std::size_t end = input.find('\n');
  const std::string_view line = input.substr(0, end);
  input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  return line;
}

bool may_be_local_page(std::string_view page_url) {
  const std::string url = lower(page_url);
  return url.starts_with("nuvro:") && url.find("localhost") != std::string::npos;
}

bool holds_control_character(std::string_view text) {
  // The cast keeps bytes of 0x80 and above, which are negative as signed char, from counting as
  // control characters; 0x00–0x1F and 0x7F do count.
  return std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

void AnswerCounter::count(std::string_view route) {
  ++answers_;
  // The counter is left at 1 after one answer, so answers() can tell none from one afterwards.
  require(answers_ == 1, "a call is answered at most once", route);
}

// Kept behind unique_ptr so its address stays fixed: the run_task lambda holds &parts, and the
// route lambdas reach it through this.
struct BridgeFixture::Parts {
  std::shared_ptr<FuzzMainThread> main_thread = std::make_shared<FuzzMainThread>();
  std::shared_ptr<RecordingDesktop> desktop = std::make_shared<RecordingDesktop>();
  std::deque<std::function<void()>> worker_tasks;
  std::shared_ptr<nuvro::LargeAnswerQueue> large_answers = std::make_shared<nuvro::LargeAnswerQueue>();
  std::shared_ptr<nuvro::PluginTable> plugins = std::make_shared<nuvro::PluginTable>();
  // Optional because the dispatcher can only be built after every plug-in is registered and set
  // up.
  std::optional<nuvro::Dispatcher> dispatcher;
};

BridgeFixture::BridgeFixture(std::string window_label) : parts_(std::make_unique<Parts>()) {
  Parts& parts = *parts_;
  const auto capabilities = program_capabilities();
  parts.plugins->register_plugin(nuvro::make_opener_plugin({
      .capabilities = capabilities,
      .system = parts.desktop,
      .run_task = [&parts](std::function<void()> task) { parts.worker_tasks.push_back(std::move(task)); },
  }));
  // Only the fixture's own window can be found; route_ always names web view "main" inside it.
  const nuvro::WindowLookup windows = nuvro::lookup_in({{window_label, std::make_shared<nuvro::InMemoryWindow>(window_label)}});
  nuvro::register_builtin_plugins(*parts.plugins, {
                                                       .path_script = "/* path */",
                                                       .run_script = [](std::string_view, std::string) {},
                                                       .find_window = windows,
                                                       .event_scripts = {"/* event */", "/* listener */"},
                                                       .drag_region_script = "/* drag */",
                                                       .identity = {"Halvik", "0.1.0", "org.halvik.halvik"},
                                                       .package = {"Halvik", nuvro::SemVer{0, 1, 0, "", ""}, {}, "", "halvik"},
                                                       .large_answers = [queue = parts.large_answers](auto&&...) { return queue; },
                                                   });
  // Each plug-in gets the same shared capability set before the dispatcher exists.
  for (const std::string& name : parts.plugins->names()) parts.plugins->find(name)->set_up({.capabilities = capabilities});
  parts.dispatcher.emplace(nuvro::DispatcherSetup{
      .invoke_key = std::string(run_key),
      .capabilities = capabilities,
      .private_origin = {"nuvro", "localhost"},
      .plugins = parts.plugins,
      .command_handler = handle_app_command,
      .find_window = windows,
      .main_thread = parts.main_thread,
      .write_error_line = [](std::string_view) {},
  });
  route_ = nuvro::BridgeRoute{
      .window_label = window_label,
      .webview_label = "main",
      .dispatch =
          [this](nuvro::BridgeCall call, nuvro::AnswerFunction answer) {
            // Recorded before dispatch, so a call that the dispatcher refuses is still checked for
            // its origin and window.
            dispatched_.push_back(call);
            parts_->dispatcher->dispatch_bridge_call(std::move(call), std::move(answer));
          },
      .store_large_answer =
          [this](nuvro::BridgeAnswer answer, std::string origin) {
            stored_for_.push_back(origin);
            return parts_->large_answers->store(std::move(answer), std::move(origin));
          },
  };
}

BridgeFixture::~BridgeFixture() = default;

void BridgeFixture::settle() {
  Parts& parts = *parts_;
  // Runs rounds until both queues are empty, since worker tasks may post main-thread work and
  // posted work may queue further tasks.
  while (!parts.worker_tasks.empty() || !parts.main_thread->queue.empty()) {
    // Set only while worker tasks run, so is_current reports false to them and their answers get
    // posted.
    parts.main_thread->in_worker = true;
    while (!parts.worker_tasks.empty()) {
      auto task = std::move(parts.worker_tasks.front());
      parts.worker_tasks.pop_front();
      task();
    }
    parts.main_thread->in_worker = false;
    while (!parts.main_thread->queue.empty()) {
      auto work = std::move(parts.main_thread->queue.front());
      parts.main_thread->queue.pop_front();
      work();
    }
  }
}

const std::vector<OpenRequest>& BridgeFixture::open_requests() const { return parts_->desktop->requests; }

void BridgeFixture::check_opener_requests() const {
  const auto& requests = open_requests();
  // Nothing opened means nothing to check, however many calls were dispatched.
  if (requests.empty()) return;
  // When something was opened, exactly one call must have been dispatched, and all the checks
  // below look at that call.
  require(dispatched_.size() == 1, "one call per input");
  const nuvro::BridgeCall& call = dispatched_.front();
  require(call.cmd == "plugin:opener|open_url", "only open_url opens anything", call.cmd);
  require(may_be_local_page(call.origin_url), "the opener opens nothing for a remote page", call.origin_url);
  require(call.window_label == "main", "the opener opens nothing for another window", call.window_label);
  for (const OpenRequest& request : requests) {
    require(request.how == "default", "the opener never starts a program", request.target);
    const bool allowed_scheme = request.target.starts_with("http://") || request.target.starts_with("https://") ||
                                request.target.starts_with("mailto:") || request.target.starts_with("tel:");
    require(allowed_scheme, "the opener opens only http, https, mailto and tel", request.target);
    require(!holds_control_character(request.target), "the opener opens no URL with a control character",
            request.target);
  }
}

}  // namespace halvik::fuzz
