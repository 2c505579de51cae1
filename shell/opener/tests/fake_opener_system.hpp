/*
 * Test double for the opener's system interface, plus gtest printers so that failed comparisons
 * show readable values. Each open request is recorded as an Opened entry and each show request as
 * its RevealGroup. All records sit under one mutex, so recording and reading may happen on
 * different threads, and tests read copies through opened() and shown(). Failures are set up
 * beforehand: one message fails every open request, and one folder fails only its own show.
 */
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bridge/bridge_answer.hpp"
#include "opener/opener_system.hpp"

namespace nuvro {

inline void PrintTo(const RevealGroup& group, std::ostream* out) {
  *out << group.folder << " selecting";
  for (const auto& item : group.items) *out << ' ' << item;
}

inline void PrintTo(const BridgeAnswer& answer, std::ostream* out) {
  *out << (answer.ok() ? "ok " : "error ") << answer.body;
}

}  // namespace nuvro

namespace nuvro::testing {

// Records what the opener asked of the system; answers as told.
class FakeOpenerSystem final : public OpenerSystem {
 public:
  // One open request. how names which of the three open methods received it, and program is set
  // only by open_with_program.
  struct Opened {
    std::string how;  // "program", "default" or "folder"
    std::string target;
    std::optional<std::string> program;
    friend bool operator==(const Opened&, const Opened&) = default;
    friend void PrintTo(const Opened& opened, std::ostream* out) {
      *out << opened.how << ' ' << opened.target << (opened.program ? " with " + *opened.program : "");
    }
  };

  Result<void> open_with_program(const std::string& target, const std::string& program) override {
    return record({"program", target, program});
  }
  Result<void> open_with_default_handler(const std::string& target) override {
    return record({"default", target, std::nullopt});
  }
  Result<void> open_folder(const std::filesystem::path& folder) override {
    return record({"folder", folder.string(), std::nullopt});
  }
  Result<void> show_items(const RevealGroup& group) override {
    std::lock_guard guard(lock_);
    // Only a group whose folder equals the one given to fail_showing fails. That group is not
    // recorded, while groups shown earlier stay in shown_.
    if (fail_show_of_ && group.folder == *fail_show_of_) return fail("cannot show " + group.folder.string());
    shown_.push_back(group);
    return {};
  }

  void fail_opening_with(std::string message) { open_failure_ = std::move(message); }
  void fail_showing(std::filesystem::path folder) { fail_show_of_ = std::move(folder); }

  std::vector<Opened> opened() const {
    std::lock_guard guard(lock_);
    return opened_;
  }
  std::vector<RevealGroup> shown() const {
    std::lock_guard guard(lock_);
    return shown_;
  }

 private:
  Result<void> record(Opened opened) {
    std::lock_guard guard(lock_);
    // A set open failure applies to all three open kinds, and the refused request is not recorded.
    if (open_failure_) return fail(*open_failure_);
    opened_.push_back(std::move(opened));
    return {};
  }

  mutable std::mutex lock_;
  std::optional<std::string> open_failure_;
  std::optional<std::filesystem::path> fail_show_of_;
  std::vector<Opened> opened_;
  std::vector<RevealGroup> shown_;
};

}  // namespace nuvro::testing
