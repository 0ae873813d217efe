/*
 * Decodes a JPEG held in memory to RGBA pixels with libjpeg. Decode checks size and signature,
 * reads the header, checks the dimensions, and only then allocates the pixels and reads them row
 * by row. Fatal libjpeg errors and the scan limit both leave through a longjmp back into Decode,
 * which frees the decoder and returns the message.
 */
#include "platform/device/Jpeg.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstring>
#include <memory>

namespace platform {
namespace {

std::optional<Image> Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return std::nullopt;
}

// libjpeg's default error handler ends the process: ours jumps back with the message.
struct ErrorManager {
  // Must stay the first member: the callbacks get a pointer to base and cast it to the whole
  // ErrorManager.
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

// Drops libjpeg's warnings, which would go to stderr. The decode goes on after them, since a
// warning does not call error_exit.
void Quiet(j_common_ptr) {}

// A progressive file may hold any number of scans, each a pass over the whole picture.
void CountScans(j_common_ptr info) {
  // libjpeg calls this during its passes over the input. With the limit at 100, scan 100 still
  // passes and scan 101 jumps out.
  auto* decoder = reinterpret_cast<j_decompress_ptr>(info);
  if (decoder->input_scan_number > Jpeg::kMaxScans) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    std::snprintf(manager->message, sizeof manager->message, "the file holds more than %d scans",
                  Jpeg::kMaxScans);
    std::longjmp(manager->jump, 1);
  }
}

}  // namespace

// The casts matter where char is signed: there the byte 0xFF reads as -1 and would not equal 0xFF.
bool Jpeg::LooksLikeJpeg(const std::string& bytes) {
  return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

std::optional<Image> Jpeg::Decode(const std::string& bytes, int maxWidth, int maxHeight, std::string* error) {
  if (bytes.size() > kMaxBytes) return Fail(error, "the file is too large");
  if (!LooksLikeJpeg(bytes)) return Fail(error, "not a JPEG file");
  // Everything the error jump may leave behind lives on the heap, made before the jump point
  // and never reseated after it.
  const auto out = std::make_unique<Image>();
  const auto manager = std::make_unique<ErrorManager>();
  const auto decoder = std::make_unique<jpeg_decompress_struct>();
  const auto progress = std::make_unique<jpeg_progress_mgr>();
  // The error manager has to be in place before jpeg_create_decompress, which can already report
  // an error.
  decoder->err = jpeg_std_error(&manager->base);
  manager->base.error_exit = OnError;
  manager->base.output_message = Quiet;
  manager->message[0] = '\0';
  progress->progress_monitor = CountScans;
  // setjmp gives 0 on the first pass and 1 when a callback jumps back. longjmp runs no
  // destructors, so no object that needs one may be alive across a libjpeg call that can fail.
  if (setjmp(manager->jump)) {
    jpeg_destroy_decompress(decoder.get());
    return Fail(error, manager->message);
  }
  jpeg_create_decompress(decoder.get());
  // Set after the create call, which clears the struct and would wipe the pointer.
  decoder->progress = progress.get();
  // libjpeg reads straight from this buffer without copying it, so bytes must stay unchanged until
  // the decode ends.
  jpeg_mem_src(decoder.get(), reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(decoder.get(), TRUE);
  if (decoder->image_width == 0 || decoder->image_height == 0 ||
      decoder->image_width > static_cast<JDIMENSION>(maxWidth) ||
      decoder->image_height > static_cast<JDIMENSION>(maxHeight)) {
    const std::string why = "the picture is " + std::to_string(decoder->image_width) + "x" +
                            std::to_string(decoder->image_height) + ", beyond the limit";
    jpeg_destroy_decompress(decoder.get());
    return Fail(error, why);
  }
  // Goes between the header read, which sets a default colour space, and the start, which uses it.
  // The alpha byte comes out opaque.
  decoder->out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(decoder.get());
  out->width = static_cast<int>(decoder->output_width);
  out->height = static_cast<int>(decoder->output_height);
  out->rgba.resize(static_cast<size_t>(out->width) * out->height * 4);
  while (decoder->output_scanline < decoder->output_height) {
    // jpeg_read_scanlines advances output_scanline, so the row pointer is worked out anew each
    // time: in a picture 640 wide, row 2 starts at byte 2 * 640 * 4 = 5120.
    JSAMPROW row = out->rgba.data() + static_cast<size_t>(decoder->output_scanline) * out->width * 4;
    jpeg_read_scanlines(decoder.get(), &row, 1);
  }
  jpeg_finish_decompress(decoder.get());
  jpeg_destroy_decompress(decoder.get());
  return std::move(*out);
}

}  // namespace platform
