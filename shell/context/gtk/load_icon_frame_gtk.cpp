/*
 * Decodes an encoded image with a GdkPixbuf loader into a square RGBA IconImage of the requested
 * side. It adds an alpha channel so each pixel has four bytes, and scales bilinearly unless the
 * image already has that size. The rows are then copied without the pixbuf's row padding. Every
 * GObject created here sits in a GObjectPtr, so each early return releases it.
 */
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <memory>

#include "context/load_default_window_icon.hpp"

namespace nuvro {
namespace {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

}  // namespace

std::uint32_t system_large_icon_size() {
  // Desktop environments here give window icons no size of their own; 32 is the size
  // the window managers ask for first.
  return 32;
}

Result<IconImage> load_icon_frame(std::string_view encoded, std::uint32_t size) {
  if (size == 0) return fail("icon size must not be zero");
  // The loader is owned and unreferenced on every return.
  GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new());
  GError* error = nullptr;
  // Close runs only if the write succeeded; the GError then comes from whichever call failed.
  const bool written =
      gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(encoded.data()),
                              encoded.size(), &error) &&
      gdk_pixbuf_loader_close(loader.get(), &error);
  if (!written) {
    std::string message = error ? error->message : "icon frame could not be decoded";
    g_clear_error(&error);
    return fail(std::move(message));
  }
  // The pixbuf belongs to the loader and stays valid only while the loader lives, so it is not
  // released here.
  GdkPixbuf* decoded = gdk_pixbuf_loader_get_pixbuf(loader.get());
  if (decoded == nullptr) return fail("icon frame holds no image");

  const int side = static_cast<int>(size);
  // add_alpha returns a new pixbuf with four channels even when the decoded one already had alpha;
  // FALSE keeps every pixel's colour as it was.
  GObjectPtr<GdkPixbuf> with_alpha(gdk_pixbuf_add_alpha(decoded, FALSE, 0, 0, 0));
  if (!with_alpha) return fail("icon frame could not be converted");
  // The extra reference in the same-size branch makes both branches yield an owned reference that
  // the deleter can release.
  GObjectPtr<GdkPixbuf> scaled(
      gdk_pixbuf_get_width(with_alpha.get()) == side &&
              gdk_pixbuf_get_height(with_alpha.get()) == side
          ? GDK_PIXBUF(g_object_ref(with_alpha.get()))
          : gdk_pixbuf_scale_simple(with_alpha.get(), side, side, GDK_INTERP_BILINEAR));
  if (!scaled) return fail("icon frame could not be scaled");

  IconImage image;
  image.width = size;
  image.height = size;
  image.rgba.resize(std::size_t{4} * size * size);
  // The row stride can exceed 4 * size because of padding, so rows are copied one by one: at size
  // 32 each copies 128 bytes.
  const int stride = gdk_pixbuf_get_rowstride(scaled.get());
  const guchar* pixels = gdk_pixbuf_read_pixels(scaled.get());
  const std::size_t row_bytes = std::size_t{4} * size;
  for (std::uint32_t row = 0; row < size; ++row)
    std::copy_n(pixels + static_cast<std::size_t>(row) * stride, row_bytes,
                image.rgba.begin() + static_cast<std::ptrdiff_t>(row * row_bytes));
  return image;
}

}  // namespace nuvro
