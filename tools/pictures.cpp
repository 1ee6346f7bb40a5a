#include "tools/pictures.h"

#include "tools/picture_files.h"

namespace {

void keep(PictureShelf& shelf, const std::string& name, bool written, Canvas view) {
  if (!written) shelf.failed.push_back(name);
  shelf.shown.push_back({name, std::move(view)});
}

}  // namespace

void saveKeyed(PictureShelf& shelf, const std::string& name, const Canvas& canvas, bool dither) {
  keep(shelf, name, writeKeyedBmp(shelf.directory + "/" + name, canvas, dither), keyedView(canvas, dither));
}

void saveOpaque(PictureShelf& shelf, const std::string& name, const Canvas& canvas) {
  keep(shelf, name, writeOpaqueBmp(shelf.directory + "/" + name, canvas, true), canvas);
}

void saveAlpha(PictureShelf& shelf, const std::string& name, const Canvas& canvas) {
  keep(shelf, name, writeAlphaPng(shelf.directory + "/" + name, canvas), canvas);
}

void saveSheetWithFlash(PictureShelf& shelf, const std::string& name, const std::string& flashName,
                        const SheetLayout& layout, const FrameArtist& artist) {
  saveKeyed(shelf, name, drawSheet(layout, artist));
  saveKeyed(shelf, flashName, whiteSilhouette(layout, artist));
}
