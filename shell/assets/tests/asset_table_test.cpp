/*
 * Tests of AssetTable over two sources: the embedded table, compared byte for byte with the
 * placeholder page files on disk, and OwnedAssetTable tables built from brotli-compressed data at
 * run time. They cover entry order, the script hash source carried for the page, exact-path
 * lookup, and streams that fail to decode counting as missing. They also cover repeated decoding
 * of large files, the order of global and per-page hash sources, and build_path_index giving each
 * path its own slot, refusing duplicates and accepting an empty list.
 */
#include "assets/asset_table.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "assets/embedded_asset_table.hpp"
#include "owned_asset_table.hpp"

namespace nuvro {
namespace {

using testing::OwnedAssetTable;
using testing::OwnedFile;
using testing::brotli_compress;

// NUVRO_PLACEHOLDER_PAGE_DIR is joined directly with an entry path that starts with /; a file that
// cannot be opened reads as an empty vector.
std::vector<std::uint8_t> read_placeholder(const std::string& path) {
  std::ifstream in(std::filesystem::path(NUVRO_PLACEHOLDER_PAGE_DIR + path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(EmbeddedAssetTable, StoresThePageFilesInOrderAndDecodesThem) {
  const AssetTable table = embedded_asset_table();
  // The expected list fixes both the paths and the order in which iterate yields them.
  const std::vector<std::string_view> expected = {"/nuvro.svg", "/icon.svg", "/index.html",
                                                  "/assets/index-Bjg23mR2.js",
                                                  "/assets/index-DJs2Cn0G.css"};
  std::vector<std::string_view> paths;
  for (const AssetEntry& entry : table.iterate()) {
    paths.push_back(entry.path);
    const auto plain = table.get(entry.path);
    ASSERT_TRUE(plain.has_value()) << entry.path;
    EXPECT_EQ(*plain, read_placeholder(std::string(entry.path))) << entry.path;
  }
  EXPECT_EQ(paths, expected);
}

TEST(EmbeddedAssetTable, CarriesTheScriptBundleHashForEveryPage) {
  const auto script = read_placeholder("/assets/index-Bjg23mR2.js");
  GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(checksum, script.data(), static_cast<gssize>(script.size()));
  // A SHA-256 digest is 32 bytes and its base64 form is 44 characters, so with the 8-character
  // 'sha256- prefix and the closing quote the source is 53 characters.
  guint8 digest[32];
  gsize size = sizeof digest;
  g_checksum_get_digest(checksum, digest, &size);
  g_checksum_free(checksum);
  gchar* base64 = g_base64_encode(digest, size);
  const std::string expected = "'sha256-" + std::string(base64) + "'";
  g_free(base64);

  const auto sources = embedded_asset_table().csp_hash_sources("/index.html");
  ASSERT_EQ(sources.size(), 1U);
  EXPECT_EQ(sources[0].kind, CspHashKind::script);
  EXPECT_EQ(sources[0].text, expected);
  EXPECT_EQ(sources[0].text.size(), 53U);
}

TEST(AssetTableGet, FindsOnlyTheExactPath) {
  const AssetTable table = embedded_asset_table();
  // Each key differs from a stored path only in case, extension, a missing or extra slash, or
  // being a prefix or empty, and none may match.
  for (const char* key : {"/INDEX.HTML", "/index.htm", "index.html", "/index.html/", "/assets",
                          "/", "", "/missing.css", "/assets/index-bjg23mR2.js"}) {
    EXPECT_FALSE(table.get(key).has_value()) << key;
  }
}

TEST(AssetTableGet, UndecodableStreamsCountAsMissing) {
  const std::string text(20000, 'x');
  std::vector<std::uint8_t> truncated = brotli_compress(text);
  // Half of a long stream and a stream missing its final byte both end early; together with the
  // non-brotli text and the empty entry, all four must read as absent rather than as partial data.
  truncated.resize(truncated.size() / 2);
  std::vector<std::uint8_t> cut_at_end = brotli_compress(std::string("<!doctype html>"));
  cut_at_end.pop_back();
  const OwnedAssetTable owned({
      {"/truncated.txt", truncated},
      {"/cut.html", cut_at_end},
      {"/garbage.bin", bytes("this is not brotli at all")},
      {"/empty.bin", {}},
  });
  for (const char* key : {"/truncated.txt", "/cut.html", "/garbage.bin", "/empty.bin"}) {
    EXPECT_FALSE(owned.table().get(key).has_value()) << key;
  }
}

TEST(AssetTableGet, DecodesFilesLargerThanTheWindowsOnEveryCall) {
  // Seed 7 keeps the 50000 noise bytes the same on each run; random bytes barely compress, unlike
  // the repetitive text of at least 300000 bytes.
  std::mt19937 random(7);
  std::vector<std::uint8_t> noise(50000);
  for (auto& b : noise) {
    b = static_cast<std::uint8_t>(random());
  }
  std::string repetitive;
  for (int i = 0; repetitive.size() < 300000; ++i) {
    repetitive += "const value" + std::to_string(i % 97) + " = " + std::to_string(i) + ";\n";
  }
  const OwnedAssetTable owned({{"/noise.bin", brotli_compress(noise)},
                               {"/bundle.js", brotli_compress(repetitive)},
                               {"/empty.txt", brotli_compress(std::string())}});
  EXPECT_EQ(owned.table().get("/noise.bin"), noise);
  EXPECT_EQ(owned.table().get("/bundle.js"), bytes(repetitive));
  // A second identical call must give the same bytes, so one decode leaves nothing behind that
  // changes the next.
  EXPECT_EQ(owned.table().get("/bundle.js"), bytes(repetitive));
  // An empty file still decodes to a present, empty vector, unlike the empty stored stream in the
  // test above.
  EXPECT_EQ(owned.table().get("/empty.txt"), std::vector<std::uint8_t>{});
}

TEST(AssetTableCspHashSources, GlobalSourcesFirstThenThePagesOwn) {
  const OwnedAssetTable owned({{"/index.html", brotli_compress(std::string("<p>"))}},
                              {{CspHashKind::script, "'sha256-global'"}},
                              {{"/admin.html",
                                {{CspHashKind::style, "'sha256-style'"},
                                 {CspHashKind::script, "'sha256-page'"}}}});
  const std::vector<CspHashSource> page = owned.table().csp_hash_sources("/admin.html");
  const std::vector<CspHashSource> expected = {{CspHashKind::script, "'sha256-global'"},
                                               {CspHashKind::style, "'sha256-style'"},
                                               {CspHashKind::script, "'sha256-page'"}};
  EXPECT_EQ(page, expected);
  // /index.html has no page list of its own and gets only the global source; lookup is
  // case-sensitive, so /ADMIN.html also gets only that one.
  EXPECT_EQ(owned.table().csp_hash_sources("/index.html").size(), 1U);
  EXPECT_EQ(owned.table().csp_hash_sources("/ADMIN.html").size(), 1U);
}

TEST(PathIndex, GivesEveryPathItsOwnSlot) {
  std::vector<std::string> names;
  for (int i = 0; i < 500; ++i) {
    names.push_back("/assets/chunk-" + std::to_string(i) + ".js");
  }
  const std::vector<std::string_view> paths(names.begin(), names.end());
  // 500 paths start at bit_ceil(1000) = 1024 slots.
  const auto layout = build_path_index(paths);
  ASSERT_TRUE(layout.has_value());
  const PathIndex index{layout->seed, layout->slots};
  for (std::size_t i = 0; i < paths.size(); ++i) {
    EXPECT_EQ(index.candidate(paths[i]), i);
  }
}

TEST(PathIndex, RefusesARepeatedPath) {
  const std::vector<std::string_view> paths = {"/a", "/b", "/a"};
  EXPECT_FALSE(build_path_index(paths).has_value());
}

TEST(PathIndex, EmptyIndexFindsNothing) {
  const auto layout = build_path_index({});
  ASSERT_TRUE(layout.has_value());
  // With no slots, candidate finds nothing for any key.
  EXPECT_FALSE((PathIndex{layout->seed, layout->slots}.candidate("/")).has_value());
}

}  // namespace
}  // namespace nuvro
