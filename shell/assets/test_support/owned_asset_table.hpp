#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "assets/asset_table.hpp"

namespace nuvro::testing {

// Brotli-compresses bytes as the build does.
std::vector<std::uint8_t> brotli_compress(std::span<const std::uint8_t> plain);
std::vector<std::uint8_t> brotli_compress(std::string_view plain);

struct OwnedFile {
  std::string path;
  std::vector<std::uint8_t> stored;
};

struct OwnedHashSource {
  CspHashKind kind;
  std::string text;
};

struct OwnedPageSources {
  std::string path;
  std::vector<OwnedHashSource> sources;
};

// An asset table over data made at run time. The table views this object's
// storage, so the object stays where it was made.
class OwnedAssetTable {
 public:
  OwnedAssetTable(std::vector<OwnedFile> files, std::vector<OwnedHashSource> global = {},
                  std::vector<OwnedPageSources> pages = {});
  OwnedAssetTable(const OwnedAssetTable&) = delete;
  OwnedAssetTable& operator=(const OwnedAssetTable&) = delete;

  const AssetTable& table() const { return table_; }

 private:
  static AssetTable::Parts lay_out(OwnedAssetTable& self);

  std::vector<OwnedFile> files_;
  std::vector<OwnedHashSource> global_owned_;
  std::vector<OwnedPageSources> pages_owned_;
  std::vector<AssetEntry> entries_;
  std::vector<std::uint16_t> entry_slots_;
  std::vector<CspHashSource> global_;
  std::vector<std::vector<CspHashSource>> page_lists_;
  std::vector<PageCspHashSources> pages_;
  std::vector<std::uint16_t> page_slots_;
  AssetTable table_;
};

}  // namespace nuvro::testing
