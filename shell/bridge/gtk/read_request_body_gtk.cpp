#include "bridge/gtk/read_request_body_gtk.hpp"

#include <memory>
#include <utility>

namespace nuvro {
namespace {

// Few turns of the main loop per body, each copying a piece in a millisecond or two.
constexpr gsize piece_size = 1024 * 1024;

// Below the engine's own sources: requests that arrive while a large body is read
// are taken (and small ones answered) between its pieces.
constexpr int read_priority = G_PRIORITY_DEFAULT_IDLE;

struct BodyReading {
  WebKitURISchemeRequest* request;
  GInputStream* stream;
  std::string body;
  RequestBodyRead done;

  ~BodyReading() {
    g_object_unref(stream);
    g_object_unref(request);
  }
};

void read_next_piece(std::unique_ptr<BodyReading> reading);

Error read_failure(GError* error) {
  Error failure{"cannot read the request body: " + std::string(error->message)};
  g_error_free(error);
  return failure;
}

void on_piece(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<BodyReading> reading(static_cast<BodyReading*>(data));
  GError* error = nullptr;
  GBytes* piece = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, &error);
  if (piece == nullptr) {
    RequestBodyRead done = std::move(reading->done);
    reading.reset();
    done(std::unexpected(read_failure(error)));
    return;
  }
  gsize size = 0;
  const auto* bytes = static_cast<const char*>(g_bytes_get_data(piece, &size));
  reading->body.append(bytes, size);
  g_bytes_unref(piece);
  if (size > 0) {
    read_next_piece(std::move(reading));
    return;
  }
  std::string body = std::move(reading->body);
  RequestBodyRead done = std::move(reading->done);
  reading.reset();
  done(std::move(body));
}

void read_next_piece(std::unique_ptr<BodyReading> reading) {
  GInputStream* stream = reading->stream;
  g_input_stream_read_bytes_async(stream, piece_size, read_priority, nullptr, on_piece, reading.release());
}

// An ordinary call's body is small and already whole in the engine's stream: taking it
// at once spares the loop turns of an asynchronous read. No more than a piece is taken
// this way, so a large body still leaves the loop to the engine between its pieces.
// Yields whether the body is whole.
Result<bool> take_ready_part(GInputStream* stream, std::string& body) {
  if (!G_IS_POLLABLE_INPUT_STREAM(stream) || !g_pollable_input_stream_can_poll(G_POLLABLE_INPUT_STREAM(stream)))
    return false;
  char buffer[64 * 1024];
  while (body.size() < piece_size) {
    GError* error = nullptr;
    const gssize size = g_pollable_input_stream_read_nonblocking(G_POLLABLE_INPUT_STREAM(stream), buffer,
                                                                 sizeof buffer, nullptr, &error);
    if (size == 0) return true;
    if (size > 0) {
      body.append(buffer, static_cast<std::size_t>(size));
      continue;
    }
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK)) {
      g_error_free(error);
      return false;
    }
    return std::unexpected(read_failure(error));
  }
  return false;
}

}  // namespace

void read_request_body(WebKitURISchemeRequest* request, RequestBodyRead done) {
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (stream == nullptr) {
    done(std::string());
    return;
  }
  std::string body;
  const auto whole = take_ready_part(stream, body);
  if (!whole || *whole) {
    g_object_unref(stream);
    done(whole ? Result<std::string>(std::move(body)) : std::unexpected(whole.error()));
    return;
  }
  g_object_ref(request);
  read_next_piece(std::unique_ptr<BodyReading>(new BodyReading{request, stream, std::move(body), std::move(done)}));
}

}  // namespace nuvro
