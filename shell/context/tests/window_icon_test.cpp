/*
 * Checks the window icon path: the default icon's size and RGBA layout, that every requested size
 * comes back at that size, a transparent ground with an opaque shape, frame choice, and failure on
 * bad input.
 */
#include <gtest/gtest.h>

#include "context/load_default_window_icon.hpp"
#include "halvik_icon_frames.hpp"

namespace nuvro {
namespace {

std::uint8_t alpha_at(const IconImage& image, std::uint32_t x, std::uint32_t y) {
  // Each row holds width pixels of four bytes, so alpha at (x, y) is byte (y*width + x)*4 + 3. y
  // is widened first so the product does not wrap in 32 bits.
  return image.rgba[(std::size_t{y} * image.width + x) * 4 + 3];
}

TEST(WindowIcon, DefaultIconIsAnRgbaImageOfTheLargeIconSize) {
  const auto icon = load_default_window_icon();
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width, system_large_icon_size());
  EXPECT_EQ(icon->height, system_large_icon_size());
  EXPECT_EQ(icon->rgba.size(), std::size_t{4} * icon->width * icon->height);
}

TEST(WindowIcon, EveryRequestedSizeGivesThatSize) {
  for (const std::uint32_t size : {16u, 20u, 32u, 48u, 100u, 256u, 300u}) {
    // 20, 100 and 300 fall between or beyond the frames, so scaling is exercised as well as exact
    // hits.
    const auto icon = load_icon_frame(choose_icon_frame(size), size);
    ASSERT_TRUE(icon) << size;
    EXPECT_EQ(icon->width, size);
    EXPECT_EQ(icon->rgba.size(), std::size_t{4} * size * size) << size;
  }
}

TEST(WindowIcon, GroundIsTransparentAndTheShapeOpaque) {
  // The 256 frame is decoded at its own size, so the pixel positions need no scaling.
  const auto icon = load_icon_frame(icon_frame_256, 256);
  ASSERT_TRUE(icon);
  EXPECT_EQ(alpha_at(*icon, 0, 255), 0);    // below the triangle's left corner
  EXPECT_EQ(alpha_at(*icon, 128, 120), 255);  // inside the triangle
}

TEST(WindowIcon, PicksTheExactFrameOrTheNextLarger) {
  EXPECT_EQ(choose_icon_frame(32).data(), icon_frame_32.data());
  EXPECT_EQ(choose_icon_frame(40).data(), icon_frame_48.data());
  EXPECT_EQ(choose_icon_frame(512).data(), icon_frame_256.data());
}

TEST(WindowIcon, UndecodableFrameIsAFailureNotACrash) {
  EXPECT_FALSE(load_icon_frame("not an image", 32));
  // A size of zero fails as well, rather than yielding an empty image.
  EXPECT_FALSE(load_icon_frame(icon_frame_32, 0));
}

}  // namespace
}  // namespace nuvro
