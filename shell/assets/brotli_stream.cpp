/*
 * Decodes a Brotli stream by giving the decoder at most kWindow input bytes at a time and draining
 * its output through a fixed kWindow-byte buffer into a growing vector. The unique_ptr frees the
 * decoder state on every return path. Success, a decoder error and input that ends too early are
 * the only ways out of the loop.
 */
#include "assets/brotli_stream.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <memory>

namespace nuvro {

namespace {

constexpr std::size_t kWindow = 4096;

struct DecoderDeleter {
  void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> decode_brotli_stream(
    std::span<const std::uint8_t> stream) {
  const std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!decoder) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> plain;
  plain.reserve(stream.size());
  std::array<std::uint8_t, kWindow> out_window{};

  std::size_t consumed = 0;
  std::size_t available_in = 0;
  const std::uint8_t* next_in = stream.data();
  while (true) {
    // Input is refilled only after the decoder has taken all of the last chunk; consumed marks how
    // far the chunks reach, so 10000 stored bytes go in as 4096, 4096 and 1808.
    if (available_in == 0) {
      next_in = stream.data() + consumed;
      available_in = std::min(kWindow, stream.size() - consumed);
      consumed += available_in;
    }
    std::size_t available_out = out_window.size();
    std::uint8_t* next_out = out_window.data();
    const BrotliDecoderResult result = BrotliDecoderDecompressStream(
        decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    // Whatever the call wrote is appended before the result is checked, so the window is free to
    // be reused on the next turn.
    plain.insert(plain.end(), out_window.data(), next_out);
    switch (result) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        return plain;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
        break;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
        if (consumed == stream.size()) {
          return std::nullopt;  // the input ended before the stream did
        }
        break;
      case BROTLI_DECODER_RESULT_ERROR:
        return std::nullopt;
    }
  }
}

}  // namespace nuvro
