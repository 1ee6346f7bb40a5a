/*
 * Lists the tunes and turns one into a file by composing its score, rendering it to samples and
 * encoding those as Ogg.
 */
#include "tools/music.h"

#include "tools/music_pieces.h"
#include "tools/music_render.h"
#include "tools/ogg_writer.h"

// The list lives as long as the program, so callers may keep references to its entries, as the
// jobs in main do.
const std::vector<Tune>& allTunes() {
  static const std::vector<Tune> tunes{{"music/gp2x/echohall.ogg", composeEchoHall, 0x56540001u},
                                       {"music/gp2x/electro.ogg", composeElectro, 0x56540002u},
                                       {"music/gp2x/vision.ogg", composeVision, 0x56540003u},
                                       {"music/gp2x/mirrorimage.ogg", composeMirrorImage, 0x56540004u},
                                       {"music/trump.ogg", composeTrump, 0x56540005u}};
  return tunes;
}

std::vector<std::string> writeTune(const std::string& directory, const Tune& tune) {
  const std::string path = directory + "/" + tune.path;
  if (!writeOgg(path, renderScore(tune.compose()), tune.serial, 0.3f)) return {path};
  return {};
}
