// The game reads its pictures, sounds, music and font relative to its working
// folder, where web/game.cmake packs them; emscripten starts in its root. This
// step runs before the data file's, so it makes the folder itself.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  FS.mkdirTree('/vorteel');
  FS.chdir('/vorteel');
});
