/*
 * Builds the run's web context. It creates a website data manager that is either ephemeral or
 * rooted in the data folder with persistent cookies, registers the asset scheme and sets the
 * preferred language.
 */
#include "window/gtk/web_context_gtk.hpp"

#include "assets/gtk/register_asset_scheme.hpp"

namespace nuvro {
namespace {

// Incognito wins even when a data folder is set. Otherwise data_folder must be set, as
// create_web_context ensures. For a folder /d this gives the cache /d/cache and the cookies
// /d/cookies.sqlite.
WebKitWebsiteDataManager* create_data_manager(const WebContextOptions& options) {
  if (options.incognito) return webkit_website_data_manager_new_ephemeral();
  const std::string data = options.data_folder->string();
  const std::string cache = (*options.data_folder / "cache").string();
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  // Cookies belong to the profile too; the engine keeps them in memory unless told.
  const std::string cookies = (*options.data_folder / "cookies.sqlite").string();
  webkit_cookie_manager_set_persistent_storage(
      webkit_website_data_manager_get_cookie_manager(manager), cookies.c_str(),
      WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  return manager;
}

}  // namespace

WebKitWebContext* create_web_context(const WebContextOptions& options) {
  WebKitWebContext* context = nullptr;
  // Without a folder and without incognito, the engine keeps its default storage.
  if (options.data_folder || options.incognito) {
    WebKitWebsiteDataManager* manager = create_data_manager(options);
    context = webkit_web_context_new_with_website_data_manager(manager);
    // The context keeps the manager, so this function's reference is dropped.
    g_object_unref(manager);
  } else {
    context = webkit_web_context_new();
  }

  gtk::register_asset_scheme(context, options.assets, options.window_origin,
                             options.asset_security);

  if (options.language) {
    // A one-language list ends with the null its API requires.
    const gchar* languages[] = {options.language->c_str(), nullptr};
    webkit_web_context_set_preferred_languages(context, languages);
  }
  return context;
}

}  // namespace nuvro
