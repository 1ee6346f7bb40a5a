/*
 * Writes pictures under the shelf's directory and keeps a view of each for the contact sheet. The
 * three single-picture savers end in keep, while saveSheet looks a slot up in the sheet table,
 * draws its frames and hands the result to the saver that the row's load mode asks for.
 */
#include "tools/pictures.h"

#include "tools/picture_files.h"

namespace {

void keep(PictureShelf& shelf, const std::string& name, bool written, Canvas view) {
  // A failed write is recorded by name, yet its view is still shelved.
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

void saveSheet(PictureShelf& shelf, int32_t slot, const FrameArtist& artist) {
  const SheetRow* row = sheetRowOf(slot);
  if (row == nullptr) {
    shelf.failed.push_back("sprite slot " + std::to_string(slot) + ", which the game's sheet table lacks");
    return;
  }
  const SheetLayout layout{row->frameWidth, row->frameHeight, row->pad, row->frameCount};
  if (row->loadMode == alphaLoadMode) {
    saveAlpha(shelf, row->file, drawSheet(layout, artist));
  } else {
    saveKeyed(shelf, row->file, drawSheet(layout, artist));
  }
  // The flash picture is keyed even when its sheet has alpha.
  if (row->flashFile != nullptr) saveKeyed(shelf, row->flashFile, whiteSilhouette(layout, artist));
}
