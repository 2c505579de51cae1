// The bridge's web-process extension: gives every document a function that writes a
// text to the message channel tagged with the address and origin of the document
// that wrote it, and runs the program's answer in that same document.
#include <webkit2/webkit-web-extension.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "bridge/gtk/bridge_extension_names.hpp"

namespace {

namespace names = nuvro::bridge_extension;

// Each new document gets a fresh number, kept on its window in the extension's own
// script world, so a function or an answer that belongs to another document of the
// frame is recognised and dropped. The window, and the number with it, goes with its
// document into the back-forward cache and comes back with it.
std::uint64_t last_document = 0;
constexpr const char* document_number_property = "nuvroBridgeDocument";

// A script world of the extension's own: page script cannot change what `document`
// reports there, nor see the number.
WebKitScriptWorld* reading_world = nullptr;

void mark_document(WebKitFrame* frame, std::uint64_t number) {
  JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, reading_world);
  JSCValue* global = jsc_context_get_global_object(context);
  JSCValue* value = jsc_value_new_number(context, static_cast<double>(number));
  jsc_value_object_set_property(global, document_number_property, value);
  g_object_unref(value);
  g_object_unref(global);
  g_object_unref(context);
}

// The number of the document that the frame shows; 0 for one that has none.
std::uint64_t current_document(WebKitFrame* frame) {
  JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, reading_world);
  JSCValue* global = jsc_context_get_global_object(context);
  JSCValue* value = jsc_value_object_get_property(global, document_number_property);
  const std::uint64_t number = jsc_value_is_number(value) ? static_cast<std::uint64_t>(jsc_value_to_double(value)) : 0;
  g_object_unref(value);
  g_object_unref(global);
  g_object_unref(context);
  return number;
}

// The text of a property of the context's global object, or of an object held there
// (`holder`); empty when it is no text.
std::string read_text(JSCContext* context, const char* holder, const char* name) {
  JSCValue* object = jsc_context_get_global_object(context);
  if (holder != nullptr) {
    JSCValue* held = jsc_value_object_get_property(object, holder);
    g_object_unref(object);
    object = held;
  }
  JSCValue* value = jsc_value_is_object(object) ? jsc_value_object_get_property(object, name) : nullptr;
  g_object_unref(object);
  std::string text;
  if (value != nullptr && jsc_value_is_string(value)) {
    gchar* read = jsc_value_to_string(value);
    text = read;
    g_free(read);
  }
  g_clear_object(&value);
  return text;
}

// Whether the frame's loader has moved on from the document that it shows: from the
// start of a new document's commit the frame reports the new address, while the old
// document (running its pagehide and unload listeners) still reports its own. A
// document that changes its own address (history.pushState, a fragment) moves both.
bool frame_moved_on(WebKitFrame* frame) {
  const char* frame_url = webkit_frame_get_uri(frame);
  if (frame_url == nullptr) return true;
  JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, reading_world);
  const bool moved = read_text(context, "document", "URL") != frame_url;
  g_object_unref(context);
  return moved;
}

// The address and origin of the document that the frame shows, read in the
// extension's own world, where nothing that page script redefines can reach.
std::pair<std::string, std::string> shown_document(WebKitFrame* frame) {
  JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, reading_world);
  std::pair<std::string, std::string> shown{read_text(context, "document", "URL"),
                                            read_text(context, nullptr, "origin")};
  g_object_unref(context);
  return shown;
}

// One document of one frame, held weakly, with the address and origin it had when
// its window object was set up.
struct Document {
  GWeakRef page;
  GWeakRef frame;
  std::uint64_t number;
  std::string url;
  std::string origin;

  Document(WebKitWebPage* web_page, WebKitFrame* web_frame, std::uint64_t document, std::string address,
           std::string document_origin)
      : number(document), url(std::move(address)), origin(std::move(document_origin)) {
    g_weak_ref_init(&page, web_page);
    g_weak_ref_init(&frame, web_frame);
  }
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  ~Document() {
    g_weak_ref_clear(&page);
    g_weak_ref_clear(&frame);
  }

  // The frame, while this is still its document; a new reference.
  WebKitFrame* live_frame() {
    auto* web_frame = static_cast<WebKitFrame*>(g_weak_ref_get(&frame));
    if (web_frame != nullptr && current_document(web_frame) != number) g_clear_object(&web_frame);
    return web_frame;
  }
};

void run_answer(GObject* page, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Document> document(static_cast<Document*>(data));
  // An unanswered call (a wrong invoke key) ends in an error here; nothing to run.
  WebKitUserMessage* reply = webkit_web_page_send_message_to_view_finish(WEBKIT_WEB_PAGE(page), result, nullptr);
  if (reply == nullptr) return;
  GVariant* parameters = webkit_user_message_get_parameters(reply);
  WebKitFrame* frame = document->live_frame();
  if (frame != nullptr && parameters != nullptr && g_variant_is_of_type(parameters, G_VARIANT_TYPE_BYTESTRING)) {
    gsize length = 0;
    const auto* script = static_cast<const char*>(g_variant_get_fixed_array(parameters, &length, 1));
    JSCContext* context = webkit_frame_get_js_context(frame);
    JSCValue* value = jsc_context_evaluate(context, script, static_cast<gssize>(length));
    g_clear_object(&value);
    g_object_unref(context);
  }
  g_clear_object(&frame);
  g_object_unref(reply);
}

// A post leaves the web process only while its document is its frame's document and
// the frame has not begun to commit another: a document on its way out (pagehide,
// unload) must not speak for the one that replaces it.
void post_message(const char* text, gpointer data) {
  auto* document = static_cast<Document*>(data);
  auto* page = static_cast<WebKitWebPage*>(g_weak_ref_get(&document->page));
  WebKitFrame* frame = document->live_frame();
  if (page != nullptr && frame != nullptr && !frame_moved_on(frame)) {
    gchar* valid_text = g_utf8_make_valid(text != nullptr ? text : "", -1);
    gchar* valid_url = g_utf8_make_valid(document->url.c_str(), -1);
    gchar* valid_origin = g_utf8_make_valid(document->origin.c_str(), -1);
    WebKitUserMessage* message = webkit_user_message_new(
        names::message_name, g_variant_new("(sss)", valid_url, valid_origin, valid_text));
    g_free(valid_origin);
    g_free(valid_url);
    g_free(valid_text);
    webkit_web_page_send_message_to_view(
        page, message, nullptr, run_answer,
        new Document(page, frame, document->number, document->url, document->origin));
  }
  g_clear_object(&frame);
  g_clear_object(&page);
}

void on_window_object_cleared(WebKitScriptWorld*, WebKitWebPage* page, WebKitFrame* frame, gpointer) {
  const std::uint64_t number = ++last_document;
  mark_document(frame, number);
  auto [url, origin] = shown_document(frame);
  auto* document = new Document(page, frame, number, std::move(url), std::move(origin));
  JSCContext* context = webkit_frame_get_js_context(frame);
  JSCValue* function = jsc_value_new_function(
      context, nullptr, G_CALLBACK(post_message), document,
      [](gpointer data) { delete static_cast<Document*>(data); }, G_TYPE_NONE, 1, G_TYPE_STRING);
  JSCValue* global = jsc_context_get_global_object(context);
  jsc_value_object_define_property_data(global, names::post_function, JSC_VALUE_PROPERTY_CONFIGURABLE, function);
  g_object_unref(global);
  g_object_unref(function);
  g_object_unref(context);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize(WebKitWebExtension*) {
  reading_world = webkit_script_world_new();
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared",
                   G_CALLBACK(on_window_object_cleared), nullptr);
}
