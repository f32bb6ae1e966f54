#include "platform/JpegImage.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE declared first

#include <jpeglib.h>

namespace platform {
namespace {

// A forged header can claim 65500 x 65500 pixels; refuse before allocating for it.
constexpr unsigned long kMaxPixels = 40UL * 1000 * 1000;

// libjpeg reports errors by calling error_exit, which must not return. We jump back to the
// stage that called into libjpeg. The stages below hold only plain data, so the jump skips
// no destructor.
struct ErrorManager {
  jpeg_error_mgr pub;  // first, so libjpeg's pointer to it is a pointer to the whole
  std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1); }

// Warnings (level -1) mean the data was damaged and libjpeg patched it up, e.g. grey rows
// after a truncation. We would rather show no picture than a half-grey one.
void warningIsFailure(j_common_ptr cinfo, int msg_level) {
  if (msg_level < 0) jumpBack(cinfo);
}

void stayQuiet(j_common_ptr) {}

bool startDecompress(jpeg_decompress_struct* cinfo, ErrorManager* err, const unsigned char* data, unsigned long size) {
  if (setjmp(err->jump)) return false;
  jpeg_create_decompress(cinfo);
  jpeg_mem_src(cinfo, data, size);
  if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) return false;
  switch (cinfo->jpeg_color_space) {
    case JCS_GRAYSCALE: cinfo->out_color_space = JCS_GRAYSCALE; break;
    case JCS_YCbCr:
    case JCS_RGB: cinfo->out_color_space = JCS_RGB; break;
    default: return false;  // CMYK, YCCK, unknown component layouts
  }
  if (static_cast<unsigned long long>(cinfo->image_width) * cinfo->image_height > kMaxPixels) return false;
  jpeg_start_decompress(cinfo);
  return true;
}

bool readRows(jpeg_decompress_struct* cinfo, ErrorManager* err, unsigned char* bits, qsizetype bytesPerLine) {
  if (setjmp(err->jump)) return false;
  while (cinfo->output_scanline < cinfo->output_height) {
    JSAMPROW row = bits + static_cast<qsizetype>(cinfo->output_scanline) * bytesPerLine;
    if (jpeg_read_scanlines(cinfo, &row, 1) != 1) return false;
  }
  jpeg_finish_decompress(cinfo);
  return true;
}

}  // namespace

QImage decodeJpeg(const QByteArray& data) {
  if (data.isEmpty()) return {};
  jpeg_decompress_struct cinfo{};  // zeroed, so destroying it is safe whichever stage failed
  ErrorManager err{};
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = jumpBack;
  err.pub.emit_message = warningIsFailure;
  err.pub.output_message = stayQuiet;
  struct Release {
    jpeg_decompress_struct* cinfo;
    ~Release() { jpeg_destroy_decompress(cinfo); }
  } release{&cinfo};

  if (!startDecompress(&cinfo, &err, reinterpret_cast<const unsigned char*>(data.constData()),
                       static_cast<unsigned long>(data.size())))
    return {};
  const QImage::Format format = cinfo.output_components == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888;
  QImage image(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height), format);
  if (image.isNull()) return {};
  if (!readRows(&cinfo, &err, image.bits(), image.bytesPerLine())) return {};
  return image;
}

}  // namespace platform
