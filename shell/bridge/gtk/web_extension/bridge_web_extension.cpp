// The bridge's web-process extension: gives every document a function that writes a
// text to the message channel tagged with the URL of the document that wrote it, and
// runs the program's answer in that same document.
#include <webkit2/webkit-web-extension.h>

#include <cstdint>
#include <memory>

#include "bridge/gtk/bridge_extension_names.hpp"

namespace {

namespace names = nuvro::bridge_extension;

// Each new document of a frame gets a fresh number, so a function or an answer that
// belongs to an earlier document of the frame is recognised and dropped.
std::uint64_t last_document = 0;

GQuark document_quark() { return g_quark_from_static_string("nuvro-bridge-document"); }

std::uint64_t current_document(WebKitFrame* frame) {
  return static_cast<std::uint64_t>(
      reinterpret_cast<std::uintptr_t>(g_object_get_qdata(G_OBJECT(frame), document_quark())));
}

// One document of one frame, held weakly.
struct Document {
  GWeakRef page;
  GWeakRef frame;
  std::uint64_t number;

  Document(WebKitWebPage* web_page, WebKitFrame* web_frame, std::uint64_t document) : number(document) {
    g_weak_ref_init(&page, web_page);
    g_weak_ref_init(&frame, web_frame);
  }
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  ~Document() {
    g_weak_ref_clear(&page);
    g_weak_ref_clear(&frame);
  }

  // The frame, while it still shows this document; a new reference.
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

void post_message(const char* text, gpointer data) {
  auto* document = static_cast<Document*>(data);
  auto* page = static_cast<WebKitWebPage*>(g_weak_ref_get(&document->page));
  WebKitFrame* frame = document->live_frame();
  const char* uri = frame != nullptr ? webkit_frame_get_uri(frame) : nullptr;
  if (page != nullptr && uri != nullptr) {
    gchar* valid_text = g_utf8_make_valid(text != nullptr ? text : "", -1);
    gchar* valid_uri = g_utf8_make_valid(uri, -1);
    WebKitUserMessage* message =
        webkit_user_message_new(names::message_name, g_variant_new("(ss)", valid_uri, valid_text));
    g_free(valid_uri);
    g_free(valid_text);
    webkit_web_page_send_message_to_view(page, message, nullptr, run_answer,
                                         new Document(page, frame, document->number));
  }
  g_clear_object(&frame);
  g_clear_object(&page);
}

void on_window_object_cleared(WebKitScriptWorld*, WebKitWebPage* page, WebKitFrame* frame, gpointer) {
  const std::uint64_t number = ++last_document;
  g_object_set_qdata(G_OBJECT(frame), document_quark(),
                     reinterpret_cast<gpointer>(static_cast<std::uintptr_t>(number)));
  JSCContext* context = webkit_frame_get_js_context(frame);
  JSCValue* function = jsc_value_new_function(
      context, nullptr, G_CALLBACK(post_message), new Document(page, frame, number),
      [](gpointer data) { delete static_cast<Document*>(data); }, G_TYPE_NONE, 1, G_TYPE_STRING);
  JSCValue* global = jsc_context_get_global_object(context);
  jsc_value_object_define_property_data(global, names::post_function, JSC_VALUE_PROPERTY_CONFIGURABLE, function);
  g_object_unref(global);
  g_object_unref(function);
  g_object_unref(context);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize(WebKitWebExtension*) {
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared",
                   G_CALLBACK(on_window_object_cleared), nullptr);
}
