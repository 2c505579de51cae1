/*
 * Test support that turns run-time data into an AssetTable. brotli_compress produces the stored
 * bytes, and OwnedAssetTable keeps the owned files and hash sources, derives views and path
 * indexes over them, and hands those to the table. Because table_ is declared last, lay_out runs
 * from its initializer after the owned vectors have been moved in, while the other members already
 * exist. Everything lay_out fills points into this object's storage, which nothing resizes
 * afterwards.
 */
#include "owned_asset_table.hpp"

#include <brotli/encode.h>

#include <stdexcept>

namespace nuvro::testing {

std::vector<std::uint8_t> brotli_compress(std::span<const std::uint8_t> plain) {
  // Starts from the encoder's upper bound for the input size; the encoder writes the real size
  // back into size, and the buffer is trimmed to it.
  std::size_t size = BrotliEncoderMaxCompressedSize(plain.size());
  std::vector<std::uint8_t> stored(size);
  if (BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                            plain.size(), plain.data(), &size, stored.data()) == BROTLI_FALSE) {
    throw std::runtime_error("Brotli compression failed");
  }
  stored.resize(size);
  return stored;
}

std::vector<std::uint8_t> brotli_compress(std::string_view plain) {
  return brotli_compress(std::span(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()));
}

namespace {

// Lays out the index for the given paths and passes its seed out. A repeated path, or too many
// paths, throws invalid_argument with the layout's message, so a bad test table fails at
// construction.
std::vector<std::uint16_t> index_slots(const std::vector<std::string_view>& paths,
                                       std::uint64_t& seed) {
  auto layout = build_path_index(paths);
  if (!layout) {
    throw std::invalid_argument(layout.error().message);
  }
  seed = layout->seed;
  return std::move(layout->slots);
}

}  // namespace

OwnedAssetTable::OwnedAssetTable(std::vector<OwnedFile> files, std::vector<OwnedHashSource> global,
                                 std::vector<OwnedPageSources> pages)
    : files_(std::move(files)),
      global_owned_(std::move(global)),
      pages_owned_(std::move(pages)),
      table_(lay_out(*this)) {}

AssetTable::Parts OwnedAssetTable::lay_out(OwnedAssetTable& self) {
  std::vector<std::string_view> paths;
  for (const OwnedFile& file : self.files_) {
    // Each entry views the path and stored bytes of one file in files_, in the order given, so an
    // entry's position matches its path's position in the index.
    self.entries_.push_back({file.path, file.stored});
    paths.push_back(file.path);
  }
  std::uint64_t entry_seed = 0;
  self.entry_slots_ = index_slots(paths, entry_seed);

  for (const OwnedHashSource& source : self.global_owned_) {
    self.global_.push_back({source.kind, source.text});
  }
  std::vector<std::string_view> page_paths;
  for (const OwnedPageSources& page : self.pages_owned_) {
    auto& list = self.page_lists_.emplace_back();
    for (const OwnedHashSource& source : page.sources) {
      list.push_back({source.kind, source.text});
    }
    page_paths.push_back(page.path);
  }
  // pages_ pairs each page path with its list only after page_lists_ is complete, with position i
  // matching in both.
  for (std::size_t i = 0; i < self.pages_owned_.size(); ++i) {
    self.pages_.push_back({self.pages_owned_[i].path, self.page_lists_[i]});
  }
  std::uint64_t page_seed = 0;
  self.page_slots_ = index_slots(page_paths, page_seed);

  // Entries and pages each get their own index, built over the same order as their views.
  return AssetTable::Parts{
      .entries = self.entries_,
      .entry_index = {.seed = entry_seed, .slots = self.entry_slots_},
      .global_csp = self.global_,
      .page_csp = self.pages_,
      .page_index = {.seed = page_seed, .slots = self.page_slots_},
  };
}

}  // namespace nuvro::testing
