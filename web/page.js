// The page around the game: what vorteel.js reports while it loads, the
// full-screen button, the Keys panel, and the start of vorteel.js, which takes
// this Module; the game's own output goes to the browser's console a line at a
// time, as emscripten prints it when the page names nothing else.
'use strict';

var Module = (function () {
  const loading = document.getElementById('loading');
  const status = document.getElementById('status');
  const progress = document.getElementById('progress');
  let mostDependencies = 0;

  // emscripten reports the data file's download as "Downloading data... (loaded/total)",
  // in bytes, and an empty text once the game runs. The bar shows only a count.
  function setStatus(text) {
    const counts = text.match(/\((\d+)\/(\d+)\)$/);
    progress.hidden = counts === null;
    if (counts) progress.value = Number(counts[1]) / Number(counts[2]);
    const megabytes = (bytes) => (Number(bytes) / 1e6).toFixed(1);
    status.textContent = counts && text.startsWith('Downloading')
      ? `Loading the game: ${megabytes(counts[1])} of ${megabytes(counts[2])} MB` : text;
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

// The player's own keys, as the desktop's controls file gives them (README,
// "Your own keys"): the file's text, edited in the Keys panel, kept in the
// browser's storage and put where the game reads it before it starts
// (platform/platform_web.cpp). A change is saved for the next start, as a
// desktop's file is read only then; "Save and restart" reloads the page to
// play with it at once. Text equal to the game's own keys is no file at all,
// so that the game's keys stay its own if they ever change.
(function () {
  const storageKey = 'vorteel.controls';
  const panel = document.getElementById('keys');
  const text = document.getElementById('keys-text');
  const open = document.getElementById('keys-open');
  let gameText = null;

  // A browser may refuse its storage to the page (a private window, a setting).
  function stored() {
    try {
      return localStorage.getItem(storageKey);
    } catch (error) {
      console.error(`The player's keys cannot be read: ${error.message}`);
      return null;
    }
  }

  function store(value) {
    try {
      if (value === gameText) localStorage.removeItem(storageKey);
      else localStorage.setItem(storageKey, value);
    } catch (error) {
      console.error(`The player's keys cannot be kept: ${error.message}`);
    }
  }

  Module.preRun = (Module.preRun || []).concat(() => {
    const controls = stored();
    if (controls === null) return;
    Module.FS_createPath('/', 'keys', true, true);
    Module.FS_createDataFile('/keys', 'controls.conf', new TextEncoder().encode(controls), true, false);
  });

  // The game's own keys, in the file's format, once it has started.
  Module.offerGameControls = (controls) => {
    gameText = controls;
    open.disabled = false;
  };

  function close() {
    panel.hidden = true;
    text.blur();
  }

  const actions = {
    'keys-open': () => {
      text.value = stored() ?? gameText;
      panel.hidden = false;
      text.focus();
    },
    'keys-default': () => { text.value = gameText; },
    'keys-cancel': close,
    'keys-save': () => {
      store(text.value);
      close();
    },
    'keys-restart': () => {
      store(text.value);
      location.reload();
    },
  };
  for (const [id, action] of Object.entries(actions)) {
    const button = document.getElementById(id);
    button.addEventListener('click', () => {
      button.blur();
      action();
    });
  }
  panel.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') close();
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
