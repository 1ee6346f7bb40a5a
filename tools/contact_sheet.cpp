/*
 * Lays the pictures out in rows on one sheet of fixed width and writes it as a PNG. placeAll runs
 * first because it settles both where each picture goes and how tall the sheet is, which the pixel
 * buffer needs. Placements keep the order of the pictures, and the drawing loop pairs the two by
 * index.
 */
#include "tools/contact_sheet.h"

#include <algorithm>

#include "tools/picture_files.h"

namespace {

constexpr int contactWidth = 1920;
constexpr int rowLimit = 320;
constexpr int gap = 8;

// Picks the largest whole factor from 3 down to 1 that fits: 320 by 120 gets 2, since 3 would make
// it 360 high. An oversized picture still gets 1.
int enlargementFor(const Canvas& picture) {
  int factor = 3;
  while (factor > 1 && (picture.width * factor > contactWidth || picture.height * factor > rowLimit)) --factor;
  return factor;
}

struct Placement {
  int x, y, factor;
};

// Shelf packing: pictures left to right, a new row when the next one does not fit.
std::vector<Placement> placeAll(const std::vector<ShownPicture>& pictures, int& height) {
  std::vector<Placement> placements;
  int x = gap;
  int y = gap;
  int rowHeight = 0;
  for (const ShownPicture& picture : pictures) {
    const int factor = enlargementFor(picture.view);
    // The cap lets the widest picture exactly fill a row, 8 + 1904 = 1912, without starting a new
    // one.
    const int width = std::min(picture.view.width * factor, contactWidth - 2 * gap);
    if (x + width > contactWidth - gap) {
      x = gap;
      y += rowHeight + gap;
      rowHeight = 0;
    }
    placements.push_back({x, y, factor});
    x += width + gap;
    rowHeight = std::max(rowHeight, picture.view.height * factor);
  }
  height = y + rowHeight + gap;
  return placements;
}

}  // namespace

bool writeContactSheet(const std::string& path, const std::vector<ShownPicture>& pictures) {
  int height = 0;
  const std::vector<Placement> placements = placeAll(pictures, height);
  std::vector<unsigned char> rgba(static_cast<size_t>(contactWidth * height * 4), 0);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = 40;
    rgba[i + 1] = 40;
    rgba[i + 2] = 48;
    rgba[i + 3] = 255;
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Placement& at = placements[i];
    const Canvas& picture = pictures[i].view;
    const int width = std::min(picture.width * at.factor, contactWidth - at.x);
    for (int y = 0; y < picture.height * at.factor; ++y) {
      for (int x = 0; x < width; ++x) {
        // Integer division repeats each source pixel factor times in both directions.
        const Colour c = pixelAt(picture, x / at.factor, y / at.factor);
        // A checkerboard behind each picture shows where it is transparent.
        const float under = ((x / 8 + y / 8) & 1) != 0 ? 0.35f : 0.47f;
        unsigned char* out = &rgba[static_cast<size_t>(((at.y + y) * contactWidth + at.x + x) * 4)];
        const float channels[] = {c.r, c.g, c.b};
        // Only colour is blended here; the alpha of 255 from the background fill stays, so the
        // sheet is opaque.
        for (int k = 0; k < 3; ++k) {
          out[k] = static_cast<unsigned char>(std::clamp(channels[k] * c.a + under * (1.0f - c.a), 0.0f, 1.0f) * 255.0f);
        }
      }
    }
  }
  return writePng(path, contactWidth, height, rgba, 3);
}
