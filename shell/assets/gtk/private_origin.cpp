/*
 * Builds addresses and origins for web views served through registered schemes. private_origin()
 * names a scheme's own origin. app_page_address() resolves app pages against the asset scheme's
 * origin. window_origin() reduces any page address to the origin string that asset answers name.
 */
#include "assets/gtk/private_origin.hpp"

#include <glib.h>

#include <memory>

#include "assets/requested_asset_path.hpp"

namespace nuvro::gtk {

namespace {

struct UriUnref {
  void operator()(GUri* uri) const { g_uri_unref(uri); }
};

// Copies the message, then frees the error; a null error yields "unknown error".
std::string take_error(GError* error) {
  std::string message = error != nullptr ? error->message : "unknown error";
  g_clear_error(&error);
  return message;
}

std::string lower(std::string_view text) {
  gchar* lowered = g_ascii_strdown(text.data(), static_cast<gssize>(text.size()));
  std::string result = lowered;
  g_free(lowered);
  return result;
}

}  // namespace

std::string private_origin(std::string_view scheme_name) {
  return std::string(scheme_name) + "://" + std::string(kLoopbackDomain);
}

Result<std::string> app_page_address(std::string_view app_relative_page) {
  const std::string root = private_origin(kAssetSchemeName) + "/";
  if (app_relative_page == "index.html") {
    return root;
  }
  // Every other page is resolved as a relative reference, so "pages/a.html" becomes the root
  // followed by "pages/a.html", and encoded escapes are kept as given.
  GError* error = nullptr;
  const std::string page(app_relative_page);
  gchar* resolved = g_uri_resolve_relative(root.c_str(), page.c_str(), G_URI_FLAGS_ENCODED, &error);
  if (resolved == nullptr) {
    return fail("invalid page address " + page + ": " + take_error(error));
  }
  std::string address = resolved;
  g_free(resolved);
  return address;
}

Result<std::string> window_origin(std::string_view page_address) {
  GError* error = nullptr;
  const std::string address(page_address);
  const std::unique_ptr<GUri, UriUnref> uri(
      g_uri_parse(address.c_str(), static_cast<GUriFlags>(G_URI_FLAGS_ENCODED | G_URI_FLAGS_PARSE_RELAXED), &error));
  if (!uri) {
    return fail("invalid page address " + address + ": " + take_error(error));
  }
  const std::string scheme = lower(g_uri_get_scheme(uri.get()));
  if (scheme == "data") {
    return std::string("null");
  }
  if (scheme != "http" && scheme != "https") {
    return private_origin(scheme);
  }
  const char* host = g_uri_get_host(uri.get());
  if (host == nullptr || *host == '\0') {
    return fail("page address without host: " + address);
  }
  std::string origin = scheme + "://";
  const std::string host_text = lower(host);
  // GLib returns an IPv6 host without brackets; a colon marks such a host, so "::1" is written
  // "[::1]". Hosts are lowercased by ASCII rules only.
  origin += host_text.find(':') != std::string::npos ? "[" + host_text + "]" : host_text;
  const int port = g_uri_get_port(uri.get());
  const int default_port = scheme == "http" ? 80 : 443;
  if (port != -1 && port != default_port) {
    origin += ":" + std::to_string(port);
  }
  return origin;
}

}  // namespace nuvro::gtk
