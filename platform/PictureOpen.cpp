// Opening picture files. Opening costs at most about twice the picture's
// 32-bit surface at its peak, however small the file that declares it: the
// file is checked whole before anything is decoded, decoders may allocate no
// more than one surface of the largest picture, the decoded image becomes
// the surface itself instead of being copied into one, and the file is read
// through a small window, so however large it is, it never lies in memory
// whole.
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QIODevice>
#include <QImageReader>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "platform/internal/FileSystemInternal.h"
#include "platform/internal/PictureImpl.h"

namespace {

constexpr long long kSurfaceBytesPerPixel = 4;

// The file read through its descriptor, never mapped: a page of a mapping
// that another program cuts off faults, where a read only comes up short.
// Reads stop at the size the file had when it was opened, so one that grows
// meanwhile reads as it was; one that comes up short marks the file cut.
class FileReader {
 public:
  FileReader(int fd, qint64 size) : fd_(fd), size_(size) {}
  qint64 size() const { return size_; }
  bool cut() const { return cut_; }

  // The count bytes at position; false when the file no longer holds them.
  bool ReadAt(qint64 position, void* out, qint64 count) {
    if (position < 0 || count < 0 || count > size_ - position) return false;
    auto* to = static_cast<char*>(out);
    while (count > 0) {
      const ssize_t got = pread(fd_, to, static_cast<size_t>(count), static_cast<off_t>(position));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        cut_ = true;
        return false;
      }
      to += got;
      position += got;
      count -= got;
    }
    return true;
  }

 private:
  int fd_;
  qint64 size_;
  bool cut_ = false;
};

// A window of the file that moves forward with its reader, for the checks
// and for libpng: little memory, however large the file.
class FileWindow {
 public:
  static constexpr qint64 kSize = 64 << 10;
  explicit FileWindow(FileReader& file) : file_(file), buffer_(kSize) {}

  // The count (at most kSize) bytes at position; nullptr past the end of the
  // file or when they cannot be read.
  const uchar* At(qint64 position, qint64 count) {
    if (position < 0 || count < 0 || count > kSize || count > file_.size() - position) return nullptr;
    if (position < start_ || position + count > start_ + filled_) {
      const qint64 length = std::min(kSize, file_.size() - position);
      filled_ = 0;
      if (!file_.ReadAt(position, buffer_.data(), length)) return nullptr;
      start_ = position;
      filled_ = length;
    }
    return buffer_.data() + (position - start_);
  }
  // The first position from position on that holds value; -1 when there is
  // none before the end or the file cannot be read.
  qint64 Find(qint64 position, uchar value) {
    while (position < file_.size()) {
      if (!At(position, 1)) return -1;
      const qint64 available = start_ + filled_ - position;
      const uchar* from = buffer_.data() + (position - start_);
      if (const void* hit = std::memchr(from, value, static_cast<size_t>(available))) {
        return position + (static_cast<const uchar*>(hit) - from);
      }
      position += available;
    }
    return -1;
  }

 private:
  FileReader& file_;
  std::vector<uchar> buffer_;
  qint64 start_ = 0;
  qint64 filled_ = 0;
};

// The file for Qt's readers, bounded the same way.
class ReaderDevice : public QIODevice {
 public:
  explicit ReaderDevice(FileReader& file) : file_(file) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
  bool isSequential() const override { return false; }
  qint64 size() const override { return file_.size(); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    const qint64 count = std::min(maxSize, file_.size() - pos());
    if (count <= 0) return 0;
    return file_.ReadAt(pos(), data, count) ? count : -1;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  FileReader& file_;
};

uint32_t Le32(const uchar* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const uchar* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Be32(const uchar* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// Qt decodes a JPEG cut short without complaint, filling the rest with grey.
// A file is complete when its markers lead to the end-of-image marker.
bool JpegComplete(FileWindow& w, qint64 n) {
  const uchar* head = w.At(0, 2);
  if (n < 4 || !head || head[0] != 0xFF || head[1] != 0xD8) return false;
  qint64 i = 2;
  for (;;) {
    const uchar* b = w.At(i, 1);
    if (!b || *b != 0xFF) return false;
    do {  // fill bytes
      b = w.At(++i, 1);
      if (!b) return false;
    } while (*b == 0xFF);
    const uchar marker = *b;
    ++i;
    if (marker == 0xD9) return true;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    const uchar* l = w.At(i, 2);
    if (!l) return false;
    const qint64 length = (qint64(l[0]) << 8) | l[1];
    if (length < 2 || i + length > n) return false;
    i += length;
    if (marker != 0xDA) continue;
    // Entropy-coded data runs to the next marker that is neither a stuffed
    // zero nor a restart marker.
    for (;;) {
      i = w.Find(i, 0xFF);
      if (i < 0) return false;
      const uchar* pair = w.At(i, 2);
      if (!pair) return false;
      const uchar next = pair[1];
      if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
        i += 2;
      } else if (next == 0xFF) {
        ++i;
      } else {
        break;
      }
    }
  }
}

// Qt also decodes a BMP whose pixel rows are cut short. Uncompressed ones
// can be checked against their declared size; compressed ones are left to Qt.
bool BmpComplete(FileWindow& w, qint64 n) {
  const uchar* d = n < 26 ? nullptr : w.At(0, n < 34 ? 26 : 34);
  if (!d || d[0] != 'B' || d[1] != 'M') return false;
  const qint64 offset = Le32(d + 10);
  const uint32_t headerSize = Le32(d + 14);
  qint64 width, height;
  int bits;
  uint32_t compression = 0;
  if (headerSize == 12) {
    width = Le16(d + 18);
    height = Le16(d + 20);
    bits = Le16(d + 24);
  } else {
    if (n < 34) return false;
    width = static_cast<int32_t>(Le32(d + 18));
    height = static_cast<int32_t>(Le32(d + 22));
    bits = Le16(d + 28);
    compression = Le32(d + 30);
  }
  if (compression != 0 && compression != 3 && compression != 6) return true;
  if (width < 0) width = -width;
  if (height < 0) height = -height;
  // Past the bound the size check refuses it, and the rows' bytes could
  // overflow.
  if (width * height > Picture::MaxPixels) return true;
  const qint64 stride = ((width * bits + 31) / 32) * 4;
  return offset + stride * height <= n;
}

constexpr uchar kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The decoder allocates what a chunk's length declares before it reads the
// chunk, so a few bytes can make it ask for gigabytes. A file is complete
// when its chunks, each within the file, lead to the end chunk, whose
// checksum alone may be missing (as Qt's reader allows).
bool PngComplete(FileWindow& w, qint64 n) {
  constexpr qint64 kHeaderData = 13;
  const uchar* signature = w.At(0, 8);
  if (!signature || std::memcmp(signature, kPngSignature, 8) != 0) return false;
  for (qint64 i = 8; i + 8 <= n;) {
    const uchar* header = w.At(i, 8);
    if (!header) return false;
    const qint64 length = Be32(header);
    const uchar* type = header + 4;
    const qint64 data = i + 8;
    if (i == 8 && (std::memcmp(type, "IHDR", 4) != 0 || length < kHeaderData || data + kHeaderData > n)) {
      return false;
    }
    if (std::memcmp(type, "IEND", 4) == 0) return data + length <= n;
    if (length > 0x7FFFFFFF || data + length + 4 > n) return false;
    i = data + length + 4;
  }
  return false;
}

// ---- PNGs ----------------------------------------------------------------
//
// libpng reads every PNG itself, row by row, straight into the surface's
// format: Qt would decode one of 16 bits a channel at 8 bytes a pixel, twice
// the surface before the surface exists, and would look through its image
// plugins before the first picture of the run, which costs a start-up as
// much as decoding a large picture.

struct PngSource {
  FileWindow window;
  FileReader& file;
  qint64 position;
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  const auto length = static_cast<qint64>(count);
  if (length <= FileWindow::kSize) {
    const uchar* bytes = source->window.At(source->position, length);
    if (!bytes) png_error(png, "unexpected end of file");
    std::memcpy(out, bytes, count);
  } else if (!source->file.ReadAt(source->position, out, length)) {
    png_error(png, "unexpected end of file");
  }
  source->position += length;
}

[[noreturn]] void FailPng(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnorePngWarning(png_structp, png_const_charp) {}

// libpng reports errors by a long jump back here: these two hold nothing that
// needs destroying, and write only through their arguments.
bool ReadPngHeader(png_structp png, png_infop info, bool* alpha) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  const int colourType = png_get_color_type(png, info);
  *alpha = (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  png_set_expand(png);  // palette, low-bit grey and tRNS become full channels
  png_set_scale_16(png);
  if (!(colourType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  // Format_ARGB32 and Format_RGB32 hold 0xAARRGGBB in native order.
  constexpr bool little = std::endian::native == std::endian::little;
  if (little) png_set_bgr(png);
  if (!*alpha) {
    png_set_filler(png, 0xFF, little ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
  } else if (!little) {
    png_set_swap_alpha(png);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return true;
}

bool ReadPngRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

QImage DecodePng(FileReader& file) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FailPng, IgnorePngWarning);
  if (!png) return QImage();
  png_infop info = png_create_info_struct(png);
  struct Release {
    png_structp* png;
    png_infop* info;
    ~Release() { png_destroy_read_struct(png, *info ? info : nullptr, nullptr); }
  } release{&png, &info};
  if (!info) return QImage();
  // Text and other side chunks are small; a compressed one may not unpack
  // into more than this.
  png_set_chunk_malloc_max(png, 8 << 20);
  PngSource source{FileWindow(file), file, 0};
  png_set_read_fn(png, &source, ReadPngBytes);

  bool alpha = false;
  if (!ReadPngHeader(png, info, &alpha)) return QImage();
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (static_cast<long long>(width) * height > Picture::MaxPixels) return QImage();
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) return QImage();
  QImage image(static_cast<int>(width), static_cast<int>(height), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) return QImage();
  // Image data that ends early leaves the rest black, not whatever the
  // memory held.
  image.fill(0);
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.scanLine(static_cast<int>(y));
  if (!ReadPngRows(png, rows.data())) return QImage();
  return image;
}

// ---- The file as a whole -----------------------------------------------

// Whether the other formats' files are whole where it can be told.
bool FileComplete(FileReader& file, const QByteArray& format) {
  const bool jpeg = format == "jpeg" || format == "jpg";
  const bool bmp = format == "bmp";
  if (!jpeg && !bmp) return true;
  FileWindow window(file);
  return jpeg ? JpegComplete(window, file.size()) : BmpComplete(window, file.size());
}

bool HasPngSignature(FileReader& file) {
  uchar head[8];
  return file.ReadAt(0, head, 8) && std::memcmp(head, kPngSignature, 8) == 0;
}

std::function<void(PictureOpenMoment, const std::string&)> openHook;

}  // namespace

void SetPictureOpenHook(std::function<void(PictureOpenMoment, const std::string&)> hook) {
  openHook = std::move(hook);
}

std::shared_ptr<Picture> Picture::Open(const std::shared_ptr<FolderItem>& file) {
  if (!file) return nullptr;
  // Opened by us, so a FIFO in the file's place cannot block the open.
  struct Descriptor {
    int fd;
    ~Descriptor() {
      if (fd >= 0) close(fd);
    }
  } descriptor{fsinternal::OpenRegular(file->NativePath(), O_RDONLY)};
  if (descriptor.fd < 0) return nullptr;
  struct stat st;
  if (fstat(descriptor.fd, &st) != 0 || st.st_size <= 0) return nullptr;
  FileReader in(descriptor.fd, st.st_size);
  if (openHook) openHook(PictureOpenMoment::SizeTaken, file->NativePath());

  if (HasPngSignature(in)) {
    {
      // The whole file first: the decoder allocates what a chunk declares.
      FileWindow window(in);
      if (!PngComplete(window, in.size())) return nullptr;
    }
    if (openHook) openHook(PictureOpenMoment::Checked, file->NativePath());
    return PictureFromImage(DecodePng(in));
  }

  QImage image;
  {
    ReaderDevice device(in);
    QImageReader reader(&device);
    // No decoder may allocate more than the surface of the largest picture:
    // this holds the bound also where a reader allocates more than the size
    // it reports (a GIF whose screen is larger than its first frame).
    QImageReader::setAllocationLimit(static_cast<int>((MaxPixels * kSurfaceBytesPerPixel) >> 20));
    const QByteArray format = reader.format();
    if (format.isEmpty()) return nullptr;
    // The whole file first: reading even the size may make a decoder act on
    // a chunk's declared length.
    if (!FileComplete(in, format)) return nullptr;
    if (openHook) openHook(PictureOpenMoment::Checked, file->NativePath());
    // The declared size, before anything is decoded or allocated.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() < 1 || size.height() < 1) return nullptr;
    if (static_cast<long long>(size.width()) * size.height() > MaxPixels) return nullptr;
    image = reader.read();
  }  // the reader, with any buffers its decoder kept, is gone
  // Qt's readers decode a file cut short as far as it goes.
  if (image.isNull() || in.cut()) return nullptr;
  return PictureFromImage(std::move(image));
}

std::shared_ptr<Picture> PictureFromImage(QImage image) {
  if (image.isNull()) return nullptr;
  const int width = image.width();
  const int height = image.height();
  if (static_cast<long long>(width) * height > Picture::MaxPixels) return nullptr;
  const bool alpha = image.hasAlphaChannel();
  const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
  // In place where Qt can; otherwise one converted copy, and the decoded
  // image goes.
  if (image.format() != format) image.convertTo(format);
  if (image.isNull() || image.format() != format) return nullptr;

  bool translucent = false;
  for (int y = 0; alpha && !translucent && y < height; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width && !translucent; ++x) translucent = qAlpha(row[x]) != 255;
  }
  std::shared_ptr<Picture> mask;
  if (translucent) {
    mask = Picture::Create(width, height, 32);
    if (!mask) return nullptr;
    auto& m = mask->impl();
    for (int y = 0; y < height; ++y) {
      const QRgb* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      QRgb* dst = reinterpret_cast<QRgb*>(m.surface.scanLine(y));
      for (int x = 0; x < width; ++x) {
        const int grey = 255 - qAlpha(src[x]);
        dst[x] = qRgb(grey, grey, grey);
      }
    }
    m.Touch();
  }

  // The image becomes the surface: made opaque in its own buffer (copied
  // only when the caller still holds it too).
  for (int y = 0; y < height; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) row[x] |= 0xff000000u;
  }
  image.reinterpretAsFormat(QImage::Format_RGB32);
  // Made at 1 x 1 and handed the image, so no second full-size surface is
  // allocated.
  auto picture = Picture::Create(1, 1, 32);
  if (!picture) return nullptr;
  auto& im = picture->impl();
  im.width = width;
  im.height = height;
  im.surface = std::move(image);
  im.mask = std::move(mask);
  im.Touch();
  return picture;
}
