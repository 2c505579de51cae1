#pragma once

#include "opener/opener_system.hpp"

namespace nuvro {

// The opener on a freedesktop system: default handlers through GIO's MIME
// associations, folders and selections through the file manager's bus interface.
class GioOpenerSystem final : public OpenerSystem {
 public:
  Result<void> open_with_program(const std::string& target, const std::string& program) override;
  Result<void> open_with_default_handler(const std::string& target) override;
  Result<void> open_folder(const std::filesystem::path& folder) override;
  Result<void> show_items(const RevealGroup& group) override;
};

}  // namespace nuvro
