// Build-time tool: compresses the page's built files into one Brotli stream
// each and writes the C++ source of the embedded asset table.
//
//   nuvro_embed_assets_tool --dist <dir> --output <file.cpp> <file>...
//
// Files are stored in the order given, under their path relative to <dir>.

#include <brotli/encode.h>
#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "assets/brotli_stream.hpp"
#include "assets/path_index.hpp"
#include "common/result.hpp"

namespace fs = std::filesystem;

namespace {

struct Options {
  fs::path dist;
  fs::path output;
  std::vector<fs::path> files;
};

struct EmbeddedFile {
  std::string path;
  std::vector<std::uint8_t> stored;
  bool is_script = false;
  std::string script_hash;
};

nuvro::Result<Options> parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--dist" || arg == "--output") && i + 1 < argc) {
      (arg == "--dist" ? options.dist : options.output) = argv[++i];
    } else if (arg.starts_with("--")) {
      return nuvro::fail("unknown option " + std::string(arg));
    } else {
      options.files.emplace_back(arg);
    }
  }
  if (options.dist.empty() || options.output.empty() || options.files.empty()) {
    return nuvro::fail("usage: nuvro_embed_assets_tool --dist <dir> --output <file.cpp> <file>...");
  }
  return options;
}

nuvro::Result<std::vector<std::uint8_t>> read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return nuvro::fail("cannot read " + file.string());
  }
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// "/" + the path relative to the dist folder, which must contain the file.
nuvro::Result<std::string> request_path(const fs::path& dist, const fs::path& file) {
  const fs::path relative = fs::absolute(file).lexically_normal().lexically_relative(
      fs::absolute(dist).lexically_normal());
  if (relative.empty() || relative == "." || *relative.begin() == "..") {
    return nuvro::fail(file.string() + " is not inside " + dist.string());
  }
  return "/" + relative.generic_string();
}

nuvro::Result<std::vector<std::uint8_t>> compress(std::span<const std::uint8_t> plain) {
  std::size_t size = BrotliEncoderMaxCompressedSize(plain.size());
  if (size == 0) {
    return nuvro::fail("file too large to compress");
  }
  std::vector<std::uint8_t> stored(size);
  if (BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                            plain.size(), plain.data(), &size, stored.data()) == BROTLI_FALSE) {
    return nuvro::fail("Brotli compression failed");
  }
  stored.resize(size);
  // The program must be able to read back what is built into it.
  const auto decoded = nuvro::decode_brotli_stream(stored);
  if (!decoded || !std::ranges::equal(*decoded, plain)) {
    return nuvro::fail("compressed file does not decode to its contents");
  }
  return stored;
}

// "'sha256-" + Base64 of the SHA-256 digest + "'".
std::string sha256_source(std::span<const std::uint8_t> plain) {
  GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(checksum, plain.data(), static_cast<gssize>(plain.size()));
  std::uint8_t digest[32];
  gsize digest_size = sizeof digest;
  g_checksum_get_digest(checksum, digest, &digest_size);
  g_checksum_free(checksum);
  gchar* encoded = g_base64_encode(digest, digest_size);
  std::string source = "'sha256-" + std::string(encoded) + "'";
  g_free(encoded);
  return source;
}

nuvro::Result<EmbeddedFile> embed(const fs::path& dist, const fs::path& file) {
  auto path = request_path(dist, file);
  if (!path) {
    return std::unexpected(path.error());
  }
  auto plain = read_file(file);
  if (!plain) {
    return std::unexpected(plain.error());
  }
  auto stored = compress(*plain);
  if (!stored) {
    return nuvro::fail(file.string() + ": " + stored.error().message);
  }
  EmbeddedFile embedded{*path, std::move(*stored), false, {}};
  // Script bundles get a hash source, so that a policy can allow them.
  embedded.is_script = path->ends_with(".js") || path->ends_with(".mjs");
  if (embedded.is_script) {
    embedded.script_hash = sha256_source(*plain);
  }
  return embedded;
}

std::string string_literal(std::string_view text) {
  std::string literal = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      literal += '\\';
      literal += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", byte);
      literal += octal;
    } else {
      literal += c;
    }
  }
  return literal + "\"";
}

std::string generate(const std::vector<EmbeddedFile>& files, const nuvro::PathIndexLayout& index,
                     const fs::path& dist) {
  std::ostringstream out;
  out << "// Generated by nuvro_embed_assets_tool from " << dist.generic_string()
      << ". Do not edit.\n\n"
      << "#include <cstdint>\n\n"
      << "#include \"assets/embedded_asset_table.hpp\"\n\n"
      << "namespace nuvro {\n\nnamespace {\n\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    out << "// " << files[i].path << "\n"
        << "constexpr std::uint8_t kStored" << i << "[] = {";
    for (std::size_t b = 0; b < files[i].stored.size(); ++b) {
      out << (b % 16 == 0 ? "\n   " : "") << " " << static_cast<unsigned>(files[i].stored[b]) << ",";
    }
    out << "\n};\n\n";
  }
  out << "constexpr AssetEntry kEntries[] = {\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    out << "    {" << string_literal(files[i].path) << ", kStored" << i << "},\n";
  }
  out << "};\n\nconstexpr std::uint16_t kEntrySlots[] = {";
  for (const std::uint16_t slot : index.slots) {
    out << slot << ", ";
  }
  out << "};\n\n";
  bool has_scripts = false;
  for (const EmbeddedFile& file : files) {
    if (file.is_script) {
      out << (has_scripts ? "" : "constexpr CspHashSource kGlobalCsp[] = {\n")
          << "    {CspHashKind::script, " << string_literal(file.script_hash) << "},\n";
      has_scripts = true;
    }
  }
  out << (has_scripts ? "};\n\n" : "") << "}  // namespace\n\n"
      << "AssetTable embedded_asset_table() {\n"
      << "  return AssetTable(AssetTable::Parts{\n"
      << "      .entries = kEntries,\n"
      << "      .entry_index = {.seed = " << index.seed << "ULL, .slots = kEntrySlots},\n"
      << "      .global_csp = " << (has_scripts ? "kGlobalCsp" : "{}") << ",\n"
      << "      .page_csp = {},\n"
      << "      .page_index = {},\n"
      << "  });\n}\n\n}  // namespace nuvro\n";
  return out.str();
}

nuvro::Result<void> run(const Options& options) {
  std::vector<EmbeddedFile> files;
  for (const fs::path& file : options.files) {
    auto embedded = embed(options.dist, file);
    if (!embedded) {
      return std::unexpected(embedded.error());
    }
    files.push_back(std::move(*embedded));
  }
  std::vector<std::string_view> paths;
  for (const EmbeddedFile& file : files) {
    paths.push_back(file.path);
  }
  auto index = nuvro::build_path_index(paths);
  if (!index) {
    return std::unexpected(index.error());
  }
  const std::string source = generate(files, *index, options.dist);
  const fs::path partial = options.output.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << source;
    if (!out.flush()) {
      return nuvro::fail("cannot write " + partial.string());
    }
  }
  std::error_code error;
  fs::rename(partial, options.output, error);
  if (error) {
    return nuvro::fail("cannot write " + options.output.string() + ": " + error.message());
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parse_options(argc, argv);
  const auto result = options ? run(*options) : nuvro::Result<void>(std::unexpected(options.error()));
  if (!result) {
    std::fprintf(stderr, "nuvro_embed_assets_tool: %s\n", result.error().message.c_str());
    return 1;
  }
  return 0;
}
