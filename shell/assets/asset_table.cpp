/*
 * Looks up stored files and per-page hash sources through path indexes; each index gives a
 * candidate position, which is then checked against the stored path.
 */
#include "assets/asset_table.hpp"

#include "assets/brotli_stream.hpp"

namespace nuvro {

std::optional<std::vector<std::uint8_t>> AssetTable::get(std::string_view key) const {
  const std::optional<std::size_t> position = parts_.entry_index.candidate(key);
  // The candidate can be missing or out of range, and both mean no file.
  if (!position || *position >= parts_.entries.size()) {
    return std::nullopt;
  }
  const AssetEntry& entry = parts_.entries[*position];
  // The stored path must equal the key, so a key whose candidate is another entry finds nothing.
  if (entry.path != key) {
    return std::nullopt;
  }
  return decode_brotli_stream(entry.data);
}

std::vector<CspHashSource> AssetTable::csp_hash_sources(std::string_view html_key) const {
  // Global sources come first and page ones after; an unknown page key gets only the global ones.
  std::vector<CspHashSource> sources(parts_.global_csp.begin(), parts_.global_csp.end());
  const std::optional<std::size_t> position = parts_.page_index.candidate(html_key);
  if (position && *position < parts_.page_csp.size() &&
      parts_.page_csp[*position].path == html_key) {
    const auto& page = parts_.page_csp[*position].sources;
    sources.insert(sources.end(), page.begin(), page.end());
  }
  return sources;
}

}  // namespace nuvro
