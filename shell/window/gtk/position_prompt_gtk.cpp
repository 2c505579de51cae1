/*
 * Answers the web views' geolocation permission requests, one origin at a time. A remembered
 * choice for the page's origin answers a request at once; otherwise one dialog per origin collects
 * every request of that origin that arrives while it is open. Until the answers file has been
 * read, requests wait in the layer's list, and position_permissions_read then decides them. Each
 * request kept past its signal holds a reference, which is dropped once it is answered. The user's
 * explicit choice is saved through the layer's answers file.
 */
#include "window/gtk/position_prompt_gtk.hpp"

#include <utility>
#include <vector>


namespace nuvro {

// One open question to the user and the requests of its origin that wait for the answer.
struct PositionPrompt {
  // The layer whose prompt map holds this prompt and whose answers and file a choice updates.
  WindowLayer* layer = nullptr;
  std::string origin;
  // Each request here carries a reference taken in decide, dropped after it is answered.
  std::vector<WebKitPermissionRequest*> requests;
};

namespace {

void answer(WebKitPermissionRequest* request, bool allowed) {
  if (allowed)
    webkit_permission_request_allow(request);
  else
    webkit_permission_request_deny(request);
}

// Runs once per dialog. It saves the choice, answers and releases every collected request, drops
// the map entry, then frees the prompt and the dialog.
void on_prompt_response(GtkDialog* dialog, gint response, gpointer data) {
  auto* prompt = static_cast<PositionPrompt*>(data);
  const bool chosen = response == GTK_RESPONSE_ACCEPT || response == GTK_RESPONSE_REJECT;
  const bool allowed = response == GTK_RESPONSE_ACCEPT;
  // A prompt closed without a choice denies this time and asks again next time.
  WindowLayer* layer = prompt->layer;
  // Only a real button press is saved, and only when both the file and the read answers exist.
  // remember returns the whole text of the answers, which replaces the file.
  if (chosen && layer->position_file && layer->position_permissions)
    layer->position_file->save(layer->position_permissions->remember(prompt->origin, allowed));
  for (WebKitPermissionRequest* request : prompt->requests) {
    answer(request, allowed);
    g_object_unref(request);
  }
  // The entry is removed before the delete, so a later request of this origin opens a new dialog
  // instead of joining a freed prompt.
  layer->position_prompts.erase(prompt->origin);
  delete prompt;
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

// The prompt is owned by its dialog's response handler. Registering it under the origin lets
// decide attach later requests to it.
void ask(WindowLayer* layer, WebKitWebView* webview, const std::string& origin,
         WebKitPermissionRequest* request) {
  auto* prompt = new PositionPrompt{layer, origin, {request}};
  layer->position_prompts[origin] = prompt;
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(webview));
  // Only a real window becomes the parent; otherwise the dialog has none.
  GtkWidget* dialog = gtk_message_dialog_new(
      GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr, GTK_DIALOG_DESTROY_WITH_PARENT,
      GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "Allow %s to know your location?", origin.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), "Location");
  gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Deny", GTK_RESPONSE_REJECT, "_Allow",
                         GTK_RESPONSE_ACCEPT, nullptr);
  // Enter or the default action denies.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_REJECT);
  g_signal_connect(dialog, "response", G_CALLBACK(on_prompt_response), prompt);
  gtk_widget_show(dialog);
}

// The remembered answer for the origin, else the user's, asked once for all the
// origin's requests while the question is open.
void decide(WindowLayer* layer, WebKitWebView* webview, const std::string& origin,
            WebKitPermissionRequest* request) {
  if (layer->position_permissions) {
    if (const auto choice = layer->position_permissions->choice(origin)) {
      answer(request, *choice);
      return;
    }
  }
  // The request must outlive this signal handler while it waits for the dialog.
  g_object_ref(request);
  if (const auto open = layer->position_prompts.find(origin); open != layer->position_prompts.end())
    open->second->requests.push_back(request);
  else
    ask(layer, webview, origin, request);
}

}  // namespace

gboolean on_permission_request(WebKitWebView* webview, WebKitPermissionRequest* request,
                               gpointer data) {
  // Returning FALSE leaves every other kind of request to the engine's default handling.
  if (!WEBKIT_IS_GEOLOCATION_PERMISSION_REQUEST(request)) return FALSE;
  auto* layer = static_cast<WindowLayer*>(data);
  // Under automation nobody is there to answer; the position service decides.
  if (layer->automation) {
    webkit_permission_request_allow(request);
    return TRUE;
  }
  const gchar* uri = webkit_web_view_get_uri(webview);
  // A page without a URI or a parsable origin is keyed as "null", so all such pages share one
  // remembered answer.
  std::string origin = origin_of(uri ? uri : "").value_or("null");
  // The file exists but is still being read, so the request waits. The references keep the view
  // and the request alive until position_permissions_read runs. Without a file, decide runs now
  // with no remembered answers.
  if (layer->position_file && !layer->position_permissions) {
    g_object_ref(webview);
    g_object_ref(request);
    layer->position_requests_waiting.push_back({webview, std::move(origin), request});
    return TRUE;
  }
  decide(layer, webview, origin, request);
  return TRUE;
}

void position_permissions_read(WindowLayer* layer, PositionPermissions read) {
  layer->position_permissions = std::move(read);
  // The list is emptied first. Now that the answers are set, decide never adds to it again.
  for (const WaitingPositionRequest& waiting : std::exchange(layer->position_requests_waiting, {})) {
    decide(layer, waiting.webview, waiting.origin, waiting.request);
    // decide has taken its own reference if it needed to keep the request, so the waiting one is
    // released.
    g_object_unref(waiting.request);
    g_object_unref(waiting.webview);
  }
}

}  // namespace nuvro
