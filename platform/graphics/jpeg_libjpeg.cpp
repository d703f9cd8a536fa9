// The JPEG writer on libjpeg. The library reports errors through a callback that must not return; it jumps back
// into Compress, whose locals are all plain data, so that the jump skips no destructor. The compressed bytes go
// into the caller's string through a destination of our own, whose callbacks let no C++ exception pass into the
// library.

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/graphics/canvas.h"
#include "platform/graphics/jpeg_writer.h"

namespace {

struct TErrorManager {
  jpeg_error_mgr Pub;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

void ExitOnError(j_common_ptr Info) {
  auto* err = reinterpret_cast<TErrorManager*>(Info->err);
  (*Info->err->format_message)(Info, err->Message);
  std::longjmp(err->Jump, 1);
}

void NoOutput(j_common_ptr) {}

constexpr std::size_t ChunkSize = 65536;

struct TStringDestination {
  jpeg_destination_mgr Pub;
  std::string* Bytes;
  JOCTET Chunk[ChunkSize];
};

void FailOutOfMemory(j_compress_ptr Info) {
  Info->err->msg_code = JERR_OUT_OF_MEMORY;
  (*Info->err->error_exit)(reinterpret_cast<j_common_ptr>(Info));
}

// Appends Count bytes of the chunk to the string; an allocation failure becomes the library's error.
void Flush(j_compress_ptr Info, std::size_t Count) {
  auto* dest = reinterpret_cast<TStringDestination*>(Info->dest);
  bool failed = false;
  try {
    dest->Bytes->append(reinterpret_cast<const char*>(dest->Chunk), Count);
  } catch (...) {
    failed = true;
  }
  if (failed) FailOutOfMemory(Info);
  dest->Pub.next_output_byte = dest->Chunk;
  dest->Pub.free_in_buffer = ChunkSize;
}

void InitDestination(j_compress_ptr Info) {
  auto* dest = reinterpret_cast<TStringDestination*>(Info->dest);
  dest->Pub.next_output_byte = dest->Chunk;
  dest->Pub.free_in_buffer = ChunkSize;
}

boolean EmptyOutputBuffer(j_compress_ptr Info) {
  Flush(Info, ChunkSize);
  return TRUE;
}

void TermDestination(j_compress_ptr Info) {
  auto* dest = reinterpret_cast<TStringDestination*>(Info->dest);
  Flush(Info, ChunkSize - dest->Pub.free_in_buffer);
}

// Compresses the rows of Rgb (3 bytes a pixel, top row first) into Dest->Bytes. False with Message set when the
// library failed.
bool Compress(const unsigned char* Rgb, int Width, int Height, TStringDestination* Dest, char* Message) {
  jpeg_compress_struct info;
  TErrorManager err;
  info.err = jpeg_std_error(&err.Pub);
  err.Pub.error_exit = ExitOnError;
  err.Pub.output_message = NoOutput;
  err.Message[0] = '\0';
  if (setjmp(err.Jump) != 0) {
    jpeg_destroy_compress(&info);
    std::snprintf(Message, JMSG_LENGTH_MAX, "%s", err.Message);
    return false;
  }
  jpeg_create_compress(&info);
  Dest->Pub.init_destination = InitDestination;
  Dest->Pub.empty_output_buffer = EmptyOutputBuffer;
  Dest->Pub.term_destination = TermDestination;
  info.dest = &Dest->Pub;
  info.image_width = static_cast<JDIMENSION>(Width);
  info.image_height = static_cast<JDIMENSION>(Height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, JpegQuality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const std::size_t stride = static_cast<std::size_t>(Width) * 3;
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(Rgb + stride * info.next_scanline);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::string EncodeJpeg(Integer Width, Integer Height, const detail::TJpegRowSource& Rows) {
  if (Width <= 0 || Height <= 0) throw EInvalidGraphicOperation("JPEG error: the picture has no pixels");
  if (Width > JpegMaxSide || Height > JpegMaxSide)
    throw EInvalidGraphicOperation("JPEG error: the picture is too large");
  const std::size_t stride = static_cast<std::size_t>(Width) * 3;
  std::vector<unsigned char> rgb(stride * static_cast<std::size_t>(Height));
  for (Integer y = 0; y < Height; ++y) {
    const Byte* src = Rows(y);
    unsigned char* dst = rgb.data() + stride * static_cast<std::size_t>(y);
    for (Integer x = 0; x < Width; ++x, src += 4, dst += 3) {
      dst[0] = src[2];
      dst[1] = src[1];
      dst[2] = src[0];
    }
  }
  std::string bytes;
  auto dest = std::make_unique<TStringDestination>();
  dest->Bytes = &bytes;
  char message[JMSG_LENGTH_MAX];
  if (!Compress(rgb.data(), Width, Height, dest.get(), message))
    throw EInvalidGraphicOperation(std::string("JPEG error: ") + message);
  return bytes;
}
