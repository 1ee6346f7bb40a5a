// The game reads its pictures, sounds, music and font relative to its working
// folder, where web/game.cmake packs them; emscripten starts in its root. This
// step runs before the data file's, so it makes the folder itself.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  FS.mkdirTree('/vorteel');
  FS.chdir('/vorteel');
});

// The saves live in the browser's IndexedDB, one store for the profiles and
// one for the high-score tables; only those two folders, so that the packed
// pictures and music are never copied there. The game starts once what the
// browser kept has been read back. A browser that keeps nothing (storage
// refused or full) leaves the game playing with saves that last until the
// page closes, as does one without IndexedDB at all (node). So do saves the
// browser kept but could not give back: a copy makes the browser's saves
// those of the page, deleting any the page lacks, and the game's own flushes
// copy too (emscripten's fsync), so the folders are taken off IndexedDB
// before the game starts, and what could not be read stays as it was.
Module['preRun'].push(function () {
  const folders = ['/vorteel/profiles', '/vorteel/records'];
  for (const folder of folders) FS.mkdirTree(folder);
  if (typeof indexedDB !== 'object') {
    console.error('This browser has no IndexedDB: the saves last until the page closes.');
    return;
  }
  for (const folder of folders) FS.mount(IDBFS, {}, folder);
  addRunDependency('saves');
  FS.syncfs(true, function (error) {
    if (error) {
      console.error(`The saves kept in this browser could not be read: ${describeStorageError(error)}; ` +
        "this visit's saves last until the page closes.");
      for (const folder of folders) FS.unmount(folder);
    }
    removeRunDependency('saves');
  });
});

function describeStorageError(error) {
  return (error && (error.message || error.name)) || String(error);
}

// Called by the game once a save is in place (platform/platform_web.cpp): the
// page's copy of the saves goes to IndexedDB. One copy runs at a time, and a
// save made while one runs is copied by one more after it, so the browser
// always ends with the latest; it is the copy that reports a failure, as
// emscripten's fsync lets its own pass unsaid. At the first save the page asks the browser to keep its storage even when
// the disk runs short, which it otherwise may empty (a browser may ask the
// player, or decide by itself).
Module['keepSaves'] = (function () {
  let copying = false;
  let again = false;
  let askedToPersist = false;
  function copy() {
    copying = true;
    again = false;
    FS.syncfs(false, function (error) {
      if (error) console.error(`The game's saves could not be kept in this browser: ${describeStorageError(error)}`);
      copying = false;
      if (again) copy();
    });
  }
  return function () {
    if (!askedToPersist && typeof navigator === 'object' && navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(function () {});
    }
    askedToPersist = true;
    if (copying) again = true;
    else copy();
  };
})();
