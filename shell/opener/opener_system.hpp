#pragma once

#include <filesystem>
#include <string>

#include "common/result.hpp"
#include "opener/reveal_group.hpp"

namespace nuvro {

// What the opener asks of the desktop. Called from worker threads, possibly
// several at once; each call may block until the system has taken the request.
class OpenerSystem {
 public:
  virtual ~OpenerSystem() = default;

  // Starts `program` with the target as its one argument; no shell is involved.
  virtual Result<void> open_with_program(const std::string& target, const std::string& program) = 0;
  // Hands a URL (or a file path) to the system's default handler for its scheme
  // (or its type).
  virtual Result<void> open_with_default_handler(const std::string& target) = 0;
  // Opens an existing folder, given absolute, in the file manager.
  virtual Result<void> open_folder(const std::filesystem::path& folder) = 0;
  // Shows the group's folder with its items selected. Fails only when a path
  // cannot be named to the file manager; whether anything showed is not known.
  virtual Result<void> show_items(const RevealGroup& group) = 0;
};

}  // namespace nuvro
