#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "assets/asset_entry.hpp"
#include "assets/csp_hash_source.hpp"
#include "assets/path_index.hpp"

namespace nuvro {

// The page's files, fixed when the program is built. The table only views
// its data (static storage for the embedded page), so copies are cheap and
// it can be read from any thread without locks.
class AssetTable {
 public:
  struct Parts {
    std::span<const AssetEntry> entries;  // in stored order
    PathIndex entry_index;
    std::span<const CspHashSource> global_csp;  // apply to every HTML page
    std::span<const PageCspHashSources> page_csp;
    PathIndex page_index;
  };

  explicit AssetTable(const Parts& parts) : parts_(parts) {}

  // Called when the window layer's event loop starts; nothing to prepare.
  void set_up() const {}

  // The file's plain bytes, decoded anew on every call; nothing when the key
  // is not stored or its stream cannot be decoded.
  std::optional<std::vector<std::uint8_t>> get(std::string_view key) const;

  // Every entry with its stored (still compressed) bytes, in stored order.
  std::span<const AssetEntry> iterate() const { return parts_.entries; }

  // The global hash sources, then those of the page under that key.
  std::vector<CspHashSource> csp_hash_sources(std::string_view html_key) const;

 private:
  Parts parts_;
};

}  // namespace nuvro
