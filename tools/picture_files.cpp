/*
 * Turns float canvases into BMP and PNG files. The BMP path first reduces each pixel to 5, 6 and 5
 * bits of red, green and blue, then widens it to 8 bits, with a reserved key colour standing for
 * transparent pixels. keyedView runs the same reduction but returns a canvas instead of a file.
 * The PNG path skips the reduction and keeps full alpha.
 */
#include "tools/picture_files.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// A 4x4 ordered dither; its period divides every picture width, so wrapping
// pictures stay seamless.
constexpr float bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The threshold decides how fractions round: 0.5 with 32 levels scales to 15.5, which becomes 16
// at threshold 0.5 but 15 at 0.03125.
int quantise(float value, int levels, float threshold) {
  const float scaledValue = std::clamp(value, 0.0f, 1.0f) * static_cast<float>(levels - 1);
  return std::clamp(static_cast<int>(std::floor(scaledValue + threshold)), 0, levels - 1);
}

// Repeats the top bits in the low ones so that the range is filled: 31 becomes 255, 16 becomes
// 132, 0 stays 0.
unsigned char expand5(int value) { return static_cast<unsigned char>((value << 3) | (value >> 2)); }
unsigned char expand6(int value) { return static_cast<unsigned char>((value << 2) | (value >> 4)); }

Rgb8 keyColour() { return {keyRed, keyGreen, keyBlue}; }

bool coveredEnough(Colour colour) { return colour.a >= 0.5f; }

Colour overBlack(Colour colour) { return scaled(colour, colour.a); }

// Owns the handle and closes it on every return path; handle is null when opening failed, so
// callers test it before use.
struct File {
  FILE* handle;
  explicit File(const std::string& path) : handle(std::fopen(path.c_str(), "wb")) {}
  ~File() {
    if (handle != nullptr) std::fclose(handle);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
};

// Lowest byte first, as BMP requires: 2835 in 4 bytes is 13 0B 00 00 in hex.
void putLittle(std::vector<unsigned char>& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

bool writeBmp(const std::string& path, int width, int height, const std::vector<Rgb8>& pixels) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes, so rowBytes is 16
  // and one zero is added.
  const int rowBytes = (width * 3 + 3) & ~3;
  const auto imageBytes = static_cast<uint32_t>(rowBytes * height);
  std::vector<unsigned char> bytes;
  bytes.reserve(54 + imageBytes);
  bytes.push_back('B');
  bytes.push_back('M');
  // The pixels start after 54 bytes: a 14-byte file header and a 40-byte info header.
  putLittle(bytes, 54 + imageBytes, 4);
  putLittle(bytes, 0, 4);
  putLittle(bytes, 54, 4);
  putLittle(bytes, 40, 4);
  putLittle(bytes, static_cast<uint32_t>(width), 4);
  putLittle(bytes, static_cast<uint32_t>(height), 4);
  putLittle(bytes, 1, 2);
  putLittle(bytes, 24, 2);
  putLittle(bytes, 0, 4);
  putLittle(bytes, imageBytes, 4);
  putLittle(bytes, 2835, 4);
  putLittle(bytes, 2835, 4);
  putLittle(bytes, 0, 4);
  putLittle(bytes, 0, 4);
  // A positive height in the header means the bottom row is stored first.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const Rgb8 pixel = pixels[static_cast<size_t>(y * width + x)];
      bytes.push_back(pixel.b);
      bytes.push_back(pixel.g);
      bytes.push_back(pixel.r);
    }
    for (int pad = width * 3; pad < rowBytes; ++pad) bytes.push_back(0);
  }
  File file(path);
  return file.handle != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file.handle) == bytes.size();
}

// A keyed picture has no partial alpha: pixels under 0.5 become the key and the others keep their
// full colour. An opaque picture darkens by alpha instead. Passing -1 as x turns the dither off.
std::vector<Rgb8> displayPixels(const Canvas& canvas, bool keyed, bool dither) {
  std::vector<Rgb8> pixels(canvas.pixels.size());
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      const Colour colour = pixelAt(canvas, x, y);
      pixels[static_cast<size_t>(y * canvas.width + x)] =
          keyed && !coveredEnough(colour) ? keyColour()
                                          : displayColour(keyed ? colour : overBlack(colour), dither ? x : -1, y);
    }
  }
  return pixels;
}

}  // namespace

Rgb8 displayColour(Colour colour, int ditherX, int ditherY) {
  // Dither thresholds run from 0.03125 to 0.96875, never reaching 0 or 1, so pure black and full
  // white come through without speckles.
  const float threshold = ditherX < 0 ? 0.5f : (bayer[ditherY & 3][ditherX & 3] + 0.5f) / 16.0f;
  const int red = quantise(colour.r, 32, threshold);
  int green = quantise(colour.g, 64, threshold);
  const int blue = quantise(colour.b, 32, threshold);
  // The key at 16 bits is (31, 25, 31): a kept pixel must never land on it.
  if (red == keyRed >> 3 && green == keyGreen >> 2 && blue == keyBlue >> 3) green -= 1;
  return {expand5(red), expand6(green), expand5(blue)};
}

bool writeKeyedBmp(const std::string& path, const Canvas& canvas, bool dither) {
  return writeBmp(path, canvas.width, canvas.height, displayPixels(canvas, true, dither));
}

bool writeOpaqueBmp(const std::string& path, const Canvas& canvas, bool dither) {
  return writeBmp(path, canvas.width, canvas.height, displayPixels(canvas, false, dither));
}

bool writeAlphaPng(const std::string& path, const Canvas& canvas) {
  // Four bytes per pixel without row padding, so canvas.pixels must hold exactly width * height
  // entries.
  std::vector<unsigned char> rows(static_cast<size_t>(canvas.width * canvas.height * 4));
  for (size_t i = 0; i < canvas.pixels.size(); ++i) {
    const Colour c = canvas.pixels[i];
    const auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    // Tested after rounding, so an alpha under about 0.002 counts as clear too, and such pixels
    // become four zero bytes whatever colour they carried.
    const bool clear = byte(c.a) == 0;
    rows[i * 4 + 0] = clear ? 0 : byte(c.r);
    rows[i * 4 + 1] = clear ? 0 : byte(c.g);
    rows[i * 4 + 2] = clear ? 0 : byte(c.b);
    rows[i * 4 + 3] = byte(c.a);
  }
  return writePng(path, canvas.width, canvas.height, rows);
}

bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rows,
              int compression) {
  File file(path);
  if (file.handle == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back to this setjmp, which then returns nonzero; a failure in
  // any later call thus ends in the cleanup below. file was built earlier, so its destructor still
  // closes the handle.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.handle);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, compression);
  png_write_info(png, info);
  // Expects tightly packed RGBA rows, top row first: at width 10, row 2 starts at byte 80.
  for (int y = 0; y < height; ++y) png_write_row(png, &rows[static_cast<size_t>(y * width * 4)]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

Canvas keyedView(const Canvas& canvas, bool dither) {
  const std::vector<Rgb8> pixels = displayPixels(canvas, true, dither);
  Canvas view = makeCanvas(canvas.width, canvas.height);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const Rgb8 p = pixels[i];
    // An exact match is enough, because displayColour moves a kept pixel's green one step off the
    // key.
    const bool key = p.r == keyRed && p.g == keyGreen && p.b == keyBlue;
    view.pixels[i] = key ? Colour{0, 0, 0, 0} : rgb(p.r, p.g, p.b);
  }
  return view;
}
