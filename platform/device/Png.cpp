/*
 * Converts between PNG bytes and RGBA pixels through libpng's simplified png_image interface.
 * Decode reads the header first, checks the dimensions, then sizes the buffer and reads the
 * pixels. Encode runs the writer twice, once to learn the size and once to fill the buffer.
 * Failures come back as nullopt, and Decode can also give the reason.
 */
#include "platform/device/Png.h"

#include <png.h>

#include <cstring>

namespace platform {
namespace {
std::optional<Image> Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return std::nullopt;
}
}  // namespace

std::optional<Image> Png::Decode(const std::string& bytes, int maxWidth, int maxHeight, std::string* error) {
  if (bytes.size() > kMaxBytes) return Fail(error, "the file is too large");
  // The length test comes first because the signature check reads 8 bytes.
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
    return Fail(error, "not a PNG file");
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  // Reads only the header, so width and height are known before pixel memory is needed. On failure
  // libpng has already released its own state.
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return Fail(error, png.message);
  if (png.width == 0 || png.height == 0 || png.width > static_cast<png_uint_32>(maxWidth) ||
      png.height > static_cast<png_uint_32>(maxHeight)) {
    png_image_free(&png);
    return Fail(error, "the picture is " + std::to_string(png.width) + "x" + std::to_string(png.height) +
                           ", beyond the limit");
  }
  // Must be set before PNG_IMAGE_SIZE, which depends on it. libpng converts other colour types to
  // 8-bit RGBA, so a 4096x4096 picture takes 67108864 bytes.
  png.format = PNG_FORMAT_RGBA;
  Image out;
  out.width = static_cast<int>(png.width);
  out.height = static_cast<int>(png.height);
  out.rgba.resize(PNG_IMAGE_SIZE(png));
  // A row stride of 0 means tightly packed rows, top row first, which is the layout Image holds.
  if (!png_image_finish_read(&png, nullptr, out.rgba.data(), 0, nullptr)) {
    std::string why = png.message;
    png_image_free(&png);
    return Fail(error, why);
  }
  return out;
}

std::optional<std::string> Png::Encode(const Image& image) {
  // The buffer must match the dimensions, as libpng reads by width and height alone: a 3x2 picture
  // needs exactly 24 bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    return std::nullopt;
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer given, libpng only stores the number of bytes it needs in size.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) return std::nullopt;
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.rgba.data(), 0, nullptr))
    return std::nullopt;
  // The second call sets size to the bytes actually written, so the string is cut to that.
  out.resize(size);
  return out;
}

}  // namespace platform
