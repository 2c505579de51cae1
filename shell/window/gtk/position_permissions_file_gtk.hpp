#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/result.hpp"
#include "window/position_permissions.hpp"

namespace nuvro {

// The file of the user's position answers, read and written without blocking the main
// thread. Its operations complete on the main loop.
class PositionPermissionsFile {
 public:
  using FailureReport = std::function<void(const Error&)>;

  // Failures to write are reported to `report`; by default as a warning.
  explicit PositionPermissionsFile(const std::filesystem::path& path, FailureReport report = {});

  // Reads the answers; a missing or unreadable file counts as no answers yet.
  void load(std::function<void(PositionPermissions)> done) const;
  // Replaces the whole file with `text`. One write runs at a time; of the texts that
  // come meanwhile only the newest is written after it, so the file ends as the last
  // text says.
  void save(std::string text);

 private:
  struct State;
  static void write(std::shared_ptr<State> state, std::string text);
  std::shared_ptr<State> state_;
};

}  // namespace nuvro
