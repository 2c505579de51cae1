// Time of one asset answer for the script bundle against a bare one-shot
// Brotli decode of the same stored bytes. Uses the bundle file given on the
// command line, else script-like text of the bundle's size.

#include <brotli/decode.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "assets/serve_asset_request.hpp"
#include "owned_asset_table.hpp"

namespace {

constexpr std::size_t kBundleSize = 230961;
constexpr int kRounds = 7;
constexpr auto kRoundTime = std::chrono::milliseconds(300);

// Returns exactly size bytes of word-like text; the fixed seed gives the same text on every run,
// and resize cuts the last word to fit.
std::string script_like_text(std::size_t size) {
  static constexpr const char* kWords[] = {
      "const", "function", "return", "useState", "props", "children", "createElement",
      "incident", "category", "status", "fetch", "await", "async", "=>", "null", "undefined",
      "length", "map", "filter", "className", "onClick", "translations", "value", "key"};
  std::mt19937 random(20240601);
  std::uniform_int_distribution<std::size_t> word(0, std::size(kWords) - 1);
  std::uniform_int_distribution<int> number(0, 9999);
  std::string text;
  while (text.size() < size) {
    text += kWords[word(random)];
    // About one word in five is followed by a call such as "(42);", the others by a space.
    text += random() % 5 == 0 ? "(" + std::to_string(number(random)) + ");" : " ";
    if (random() % 13 == 0) {
      text += "\n";
    }
  }
  text.resize(size);
  return text;
}

// Best mean time per call over several rounds, in microseconds.
double microseconds_per_call(const std::function<void()>& call) {
  using Clock = std::chrono::steady_clock;
  double best = 1e300;
  // Each round counts calls until kRoundTime has passed and the lowest mean over the kRounds
  // rounds is kept, so a round slowed by other work does not raise the result; one measurement
  // runs for at least 2.1 s.
  for (int round = 0; round < kRounds; ++round) {
    long calls = 0;
    const auto start = Clock::now();
    auto now = start;
    // The clock is read after each call, so the round's elapsed time includes the last call.
    while (now - start < kRoundTime) {
      call();
      ++calls;
      now = Clock::now();
    }
    best = std::min(best, std::chrono::duration<double, std::micro>(now - start).count() /
                              static_cast<double>(calls));
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  std::string bundle;
  if (argc > 1) {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", argv[1]);
      return 1;
    }
    bundle.assign(std::istreambuf_iterator<char>(in), {});
  } else {
    bundle = script_like_text(kBundleSize);
  }

  using nuvro::testing::brotli_compress;
  const nuvro::testing::OwnedAssetTable owned({
      {"/index.html", brotli_compress(std::string("<!doctype html><div id=\"root\"></div>"))},
      {"/assets/index-Bjg23mR2.js", brotli_compress(bundle)},
  });
  // The bundle's stored bytes are read as the second entry of iterate(), so the bundle must stay
  // second in the list above.
  const auto& stored = owned.table().iterate()[1].data;
  const nuvro::SchemeRequest request{"GET", "nuvro://localhost/assets/index-Bjg23mR2.js", {}};
  const nuvro::AssetSecuritySettings security;

  // One answer is checked before timing, so a broken answer is never timed; only its body size is
  // compared with the plain bundle.
  const nuvro::SchemeAnswer check =
      nuvro::serve_asset_request(owned.table(), request, "nuvro://localhost", security);
  if (check.body.size() != bundle.size()) {
    std::fprintf(stderr, "the asset answer did not return the bundle\n");
    return 1;
  }

  // sink adds up the result sizes so the timed work is used, and main returns 1 if it stays zero.
  std::size_t sink = 0;
  const double answer_us = microseconds_per_call([&] {
    sink += nuvro::serve_asset_request(owned.table(), request, "nuvro://localhost", security)
                .body.size();
  });
  // The output buffer gets the plain size once, outside the timing; each decode resets size, and
  // any failure aborts because the numbers would then mean nothing.
  std::vector<std::uint8_t> plain(bundle.size());
  const double decode_us = microseconds_per_call([&] {
    std::size_t size = plain.size();
    if (BrotliDecoderDecompress(stored.size(), stored.data(), &size, plain.data()) !=
        BROTLI_DECODER_RESULT_SUCCESS) {
      std::abort();
    }
    sink += size;
  });

  std::printf("script bundle: %zu bytes plain, %zu bytes stored (%s)\n", bundle.size(),
              stored.size(), argc > 1 ? argv[1] : "script-like text");
  std::printf("asset answer:      %10.1f us per request\n", answer_us);
  std::printf("raw Brotli decode: %10.1f us per decode\n", decode_us);
  // For example, 1200 us per answer against 1000 us per decode prints 1.20.
  std::printf("ratio (answer / raw decode): %.2f\n", answer_us / decode_us);
  return sink == 0 ? 1 : 0;
}
