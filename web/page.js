// The page around the game: what vorteel.js reports while it loads, the
// full-screen button, and the start of vorteel.js, which takes this Module; the
// game's own output goes to the browser's console a line at a time, as
// emscripten prints it when the page names nothing else.
'use strict';

var Module = (function () {
  const loading = document.getElementById('loading');
  const status = document.getElementById('status');
  const progress = document.getElementById('progress');
  let mostDependencies = 0;

  // emscripten reports the data file's download as "Downloading data... (loaded/total)",
  // and an empty text once the game runs.
  function setStatus(text) {
    const counts = text.match(/\((\d+)\/(\d+)\)$/);
    if (counts) progress.value = Number(counts[1]) / Number(counts[2]);
    status.textContent = text;
    loading.hidden = text === '';
  }

  // The files unpacked from the data file, then the start, each a dependency of the run.
  function monitorRunDependencies(left) {
    mostDependencies = Math.max(mostDependencies, left);
    if (left > 0) setStatus(`Preparing... (${mostDependencies - left}/${mostDependencies})`);
  }

  function onAbort(what) {
    setStatus(`The game stopped: ${what}`);
  }

  function onExit() {
    setStatus('The game has ended.');
  }

  return { setStatus, monitorRunDependencies, onAbort, onExit };
})();

(function () {
  const game = document.getElementById('game');
  const button = document.getElementById('fullscreen');
  button.addEventListener('click', () => {
    button.blur();
    game.requestFullscreen().catch((error) => console.error(`No full screen: ${error.message}`));
  });
})();

// Browsers hold a page's sound back until the player acts on it (their
// autoplay rule): the game's sound, Module.pageAudio (web/sdl/page_audio.c),
// may start suspended, and the player's first key, click or touch resumes
// it. The listeners stay until it runs, as a gesture the browser does not
// count leaves it suspended: Escape, a script's own events, and a touch's
// start in Chromium, which counts its end; one before the game has opened
// its sound finds nothing to resume yet.
(function () {
  const gestures = ['keydown', 'pointerdown', 'touchstart', 'touchend'];
  function stopListening() {
    for (const gesture of gestures) window.removeEventListener(gesture, resumeSound);
  }
  function resumeSound() {
    const sound = Module.pageAudio;
    if (sound === undefined) return;
    sound.resume().then(() => {
      if (sound.state === 'running') stopListening();
    });
  }
  for (const gesture of gestures) window.addEventListener(gesture, resumeSound);
})();

// One game at a time in this browser: two pages would each read the saves
// once and write back their own, each losing what the other saved. A second
// page says so and waits until the first is closed or its game has ended. A
// browser without Web Locks (a page from another machine over plain http)
// starts the game at once, unguarded.
(function () {
  function start() {
    const script = document.createElement('script');
    script.src = 'vorteel.js';
    document.body.appendChild(script);
  }
  // Held until the game ends or the page goes.
  function play() {
    start();
    return new Promise((release) => {
      const ended = Module.onExit;
      Module.onExit = (status) => {
        ended(status);
        release();
      };
    });
  }
  if (navigator.locks === undefined) {
    start();
    return;
  }
  navigator.locks.request('vorteel', { ifAvailable: true }, (lock) => {
    if (lock !== null) return play();
    Module.setStatus('Vorteel is open in another tab or window of this browser: it starts here once that one is closed.');
    return navigator.locks.request('vorteel', play);
  });
})();
