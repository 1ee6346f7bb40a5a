// Plays the game's page in headless chromium (tests/web/browser-test.sh) along
// the walk of tests/web/walk.txt: by keys from the title through a new profile
// to the first level and back to the profile list, where the game is left.
// Each screen the walk waits for shows on the canvas exactly the frame the
// desktop's build shows there, and the game prints on the console exactly what
// the desktop's build prints on the same walk (both written by
// tests/web/desktop_walk.cpp). On the way: the keys the game reads are kept
// from the browser, the page being hidden reaches SDL, the sound waits for the
// player's first key (the browsers' autoplay rule) and the level's sound is
// heard, and play pauses when the page loses the focus. Then the profile is
// still listed after a reload and after the browser is started again; a second
// page waits while the first plays; a save the browser's storage refuses is
// reported on the console and the game goes on; saves that cannot be read back
// are never overwritten.
// Usage: node browser-test.js SITE_ADDRESS DESKTOP_WALK_DIR WALK_FILE
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const {
  startLimit, stepLimit, sleep, launch, watchConsole, waitForLine, lookWithoutActing, canvasPixels, frameLook,
  waitForNextScreen, sceneryMoves, waitForPlay, waitForGameEnd,
} = require('./page-harness');

const [origin, desktopWalk, walkFile] = process.argv.slice(2);
// Seconds of the level's music taken in. The quietest tune's first seconds
// reach an RMS of about 0.016 at the game's volume; silence is 0.
const listenSeconds = 3;
const silenceBound = 0.003;

const keyCodes = { space: 'Space', up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight',
  escape: 'Escape' };

// The walk's steps: { play, name, keys }, keys as the page's key codes.
function readWalk(file) {
  return fs.readFileSync(file, 'utf8').split('\n').filter((line) => line !== '' && !line.startsWith('#'))
    .map((line) => {
      const [, kind, name, keys] = line.match(/^(screen|play) ([^:]+):(.*)$/);
      const codes = keys.trim().split(/\s+/).flatMap((word) => {
        const [key, times] = word.split('*');
        return Array(Number(times || 1)).fill(keyCodes[key]);
      });
      return { play: kind === 'play', name, keys: codes };
    });
}

// A frame of the desktop's build (tests/web/desktop_walk.cpp), 16-bit pixels
// as in memory, as the canvas shows it: each 5-6-5 channel widened to 8 bits by
// repeating its top bits below them, as the page's driver does
// (web/sdl/page_video.c).
function framePixels(file) {
  const frame = fs.readFileSync(file);
  const widen = (value, bits) => (value << (8 - bits)) | (value >> (2 * bits - 8));
  const pixels = new Uint8Array((frame.length / 2) * 4);
  for (let i = 0; i < frame.length / 2; ++i) {
    const pixel = frame.readUInt16LE(i * 2);
    pixels.set([widen(pixel >> 11, 5), widen((pixel >> 5) & 63, 6), widen(pixel & 31, 5), 255], i * 4);
  }
  return pixels;
}

// SDL 1.2.15, under the page, blends the anti-aliased edges of the menus' text
// a little differently from the desktop's sdl12-compat: by one step of red
// and blue and two of green at most, in the 5-6-5 frame. Any other pixel must
// be the same.
const blendSteps = [1, 2, 1];
const channelBits = [5, 6, 5];

function blendsApart(shown, expected, at) {
  return channelBits.every((bits, channel) =>
    Math.abs((shown[at + channel] >> (8 - bits)) - (expected[at + channel] >> (8 - bits))) <= blendSteps[channel]);
}

function firstDifference(shown, expected) {
  for (let i = 0; i < expected.length; i += 4) {
    const same = [0, 1, 2, 3].every((channel) => shown[i + channel] === expected[i + channel]);
    if (!same && !blendsApart(shown, expected, i)) {
      const pixel = i / 4;
      return `pixel (${pixel % 320}, ${Math.floor(pixel / 320)}) is ${shown.slice(i, i + 4)}, ` +
        `the desktop's frame has ${Array.from(expected.slice(i, i + 4))}`;
    }
  }
  return null;
}

// What reaches the speakers, added up: each connection to a context's output
// is made through a tap that passes the sound on. Set up before the page's
// own scripts run.
function tapSound() {
  const connect = AudioNode.prototype.connect;
  const tap = (window.soundTap = { squares: 0, samples: 0 });
  AudioNode.prototype.connect = function (target, ...rest) {
    if (!(target instanceof AudioDestinationNode)) return connect.call(this, target, ...rest);
    const listener = this.context.createScriptProcessor(1024, 1, 1);
    listener.onaudioprocess = (event) => {
      const samples = event.inputBuffer.getChannelData(0);
      event.outputBuffer.getChannelData(0).set(samples);
      for (const sample of samples) tap.squares += sample * sample;
      tap.samples += samples.length;
    };
    connect.call(this, listener);
    return connect.call(listener, target, ...rest);
  };
}

// The game opened its sound before its title: held back until the player's
// first key, here one the title ignores, then running.
async function checkSoundWaitsForPlayer(page) {
  const before = await lookWithoutActing(page,
    'JSON.stringify({ state: Module.pageAudio?.state, acted: navigator.userActivation.hasBeenActive })');
  if (before !== JSON.stringify({ state: 'suspended', acted: false })) {
    throw new Error(`Before the player's first key the game's sound was ${before}, not suspended`);
  }
  await page.keyboard.press('ArrowUp');
  await page.waitForFunction(() => Module.pageAudio.state === 'running', { timeout: stepLimit }).catch(() => {
    throw new Error("The game's sound did not run after the player's first key");
  });
}

// A key pressed and let go on the page; false when the listener kept the
// browser from acting on the press.
function browserMayAct(page, code, key) {
  return page.evaluate((code, key) => {
    const acts = window.dispatchEvent(new KeyboardEvent('keydown', { code, key, cancelable: true }));
    window.dispatchEvent(new KeyboardEvent('keyup', { code, key, cancelable: true }));
    return acts;
  }, code, key);
}

async function checkKeysKeptFromBrowser(page) {
  if (await browserMayAct(page, 'ArrowDown', 'ArrowDown')) throw new Error('An arrow key would still scroll the page');
  if (!(await browserMayAct(page, 'F5', 'F5'))) throw new Error('The browser lost its F5');
}

// The page hidden, then shown: each is queued by the driver's listener and
// taken by SDL's event pump on the game's next pass.
async function checkVisibilityReachesSdl(page) {
  for (const hidden of [true, false]) {
    const queued = await page.evaluate((hidden) => {
      const before = Module.pageEvents.length;
      Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
      return Module.pageEvents.length - before;
    }, hidden);
    if (queued !== 1) throw new Error(`The page being ${hidden ? 'hidden' : 'shown'} was not queued for SDL`);
    await page.waitForFunction(() => Module.pageEvents.length === 0, { timeout: stepLimit }).catch(() => {
      throw new Error(`SDL never took the page being ${hidden ? 'hidden' : 'shown'} from the page's queue`);
    });
  }
}


async function checkScreen(page, frameFile, name) {
  const difference = firstDifference(await canvasPixels(page), framePixels(frameFile));
  if (difference !== null) throw new Error(`The screen "${name}" is not the desktop's: ${difference}`);
}

// Losing the focus pauses play, as a desktop window's does; it stays paused
// with the focus back, until the player's pause key. The level's music is
// heard meanwhile: the pause keeps the craft, which the walk leaves where it
// starts, from being shot down before the walk quits.
async function playLevel(page) {
  await waitForPlay(page);
  if (!(await sceneryMoves(page))) throw new Error('The level stood still before the page lost the focus');
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await sleep(100);
  if (await sceneryMoves(page)) throw new Error('Play went on when the page lost the focus');
  await page.evaluate(() => window.dispatchEvent(new Event('focus')));
  if (await sceneryMoves(page)) throw new Error('Play went on by itself once the page had the focus back');
  await checkLevelHeard(page);
  await page.keyboard.press('KeyP');
  await sleep(100);
  if (!(await sceneryMoves(page))) throw new Error('The pause key did not take play on again');
}

async function checkLevelHeard(page) {
  await page.evaluate(() => Object.assign(soundTap, { squares: 0, samples: 0 }));
  await page.waitForFunction((seconds) => soundTap.samples >= seconds * Module.pageAudio.sampleRate,
    { timeout: stepLimit }, listenSeconds).catch(() => {
    throw new Error(`The level's sound never reached ${listenSeconds} s`);
  });
  const rms = await page.evaluate(() => Math.sqrt(soundTap.squares / soundTap.samples));
  console.log(`${listenSeconds} s of the level's music had an RMS of ${rms.toFixed(4)}.`);
  if (!(rms > silenceBound)) throw new Error(`The level's sound was silent: RMS ${rms}, at most ${silenceBound}`);
}

// What only the title checks, before the walk's first key: the sound held
// back, keys kept from the browser, the page's visibility reaching SDL.
async function checkTitle(page) {
  await checkSoundWaitsForPlayer(page);
  await checkKeysKeptFromBrowser(page);
  await checkVisibilityReachesSdl(page);
}

async function pressKeys(page, keys) {
  for (const key of keys) await page.keyboard.press(key);
}

async function openGame(page, console, origin) {
  console.lines.length = 0;
  console.printed.length = 0;
  const started = Date.now();
  await page.goto(`${origin}/index.html`);
  await waitForLine(console.lines, 'Entering Title Screen', startLimit);
  return Date.now() - started;
}

async function walk(page, steps) {
  let shown = null;
  for (const [index, step] of steps.entries()) {
    const number = String(index + 1).padStart(2, '0');
    if (step.play) {
      await playLevel(page);
    } else {
      shown = await waitForNextScreen(page, shown, step.name);
      await checkScreen(page, path.join(desktopWalk, `${number}.565`), step.name);
    }
    if (index === 0) await checkTitle(page);
    await pressKeys(page, step.keys);
  }
}

function checkTrace(printed) {
  const expected = fs.readFileSync(path.join(desktopWalk, 'trace.txt'), 'utf8').replace(/\n$/, '').split('\n');
  const shown = printed.join('\n');
  if (shown !== expected.join('\n')) {
    throw new Error(`The game printed on the page:\n${shown}\n\nThe desktop's build printed:\n${expected.join('\n')}`);
  }
}

// From the title to the profile list, which must show what it showed when the
// walk left the game.
async function checkProfileKept(page, console, origin, steps, when) {
  await openGame(page, console, origin);
  const list = steps.findIndex((step) => step.name === 'profile kept');
  let shown = null;
  for (const step of steps.slice(0, 2)) {
    shown = await waitForNextScreen(page, shown, step.name);
    await pressKeys(page, step.keys);
  }
  await waitForNextScreen(page, shown, steps[list].name);
  const frame = path.join(desktopWalk, `${String(list + 1).padStart(2, '0')}.565`);
  await checkScreen(page, frame, `${steps[list].name}, ${when}`);
}

// A second page of the same site waits while the first plays, so that the two
// never write each other's saves over, and starts once the first is closed.
async function checkSecondPageWaits(browser, first, origin) {
  const second = await browser.newPage();
  const console = watchConsole(second);
  await second.goto(`${origin}/index.html`);
  await sleep(1500);
  if (console.lines.some((line) => line.includes('Entering Title Screen'))) {
    throw new Error('A second page started the game while the first one played');
  }
  await first.close();
  await waitForLine(console.lines, 'Entering Title Screen', startLimit);
  return { page: second, console };
}

// From the title past the instructions to "Create New", slot 2 and the name as
// it stands, which saves the profile; the name's screen, last, is returned.
async function makeProfileInSlot2(page, what) {
  const keys = [['Space'], ['Space'], ['ArrowUp', 'Space'], ['ArrowDown', 'Space'], ['Space']];
  let shown = null;
  for (const [index, step] of keys.entries()) {
    shown = await waitForNextScreen(page, shown, `screen ${index + 1} to ${what}`);
    await pressKeys(page, step);
  }
  return shown;
}

// The browser's storage refuses every write: the save made on a new profile is
// reported, and the game goes on to the profile list.
async function checkRefusedSaveGoesOn(page, console) {
  await page.evaluate(() => {
    IDBObjectStore.prototype.put = () => {
      throw new DOMException('The storage is full', 'QuotaExceededError');
    };
  });
  const named = await makeProfileInSlot2(page, 'a profile the storage refuses');
  await waitForLine(console.lines, "The game's saves could not be kept in this browser", stepLimit);
  await waitForNextScreen(page, named, 'the profile list after a refused save');
}

// The saves the browser kept cannot be read back once: a new profile made then
// is kept no further than the page, as copying it to the browser would delete
// the profile that could not be read, which is listed again on the next visit.
async function checkUnreadSavesLeftAlone(browser, origin, steps) {
  const page = await browser.newPage();
  const console = watchConsole(page);
  await page.evaluateOnNewDocument(() => {
    const openKeyCursor = IDBIndex.prototype.openKeyCursor;
    let failures = 1;
    IDBIndex.prototype.openKeyCursor = function (...args) {
      if (failures-- > 0) throw new DOMException('The storage is busy', 'UnknownError');
      return openKeyCursor.apply(this, args);
    };
  });
  await openGame(page, console, origin);
  await waitForLine(console.lines, 'The saves kept in this browser could not be read');
  const named = await makeProfileInSlot2(page, 'a profile made after unread saves');
  await waitForNextScreen(page, named, 'the profile list after a profile made after unread saves');
  await page.close();
  const next = await newGamePage(browser);
  await checkProfileKept(next.page, next.console, origin, steps, 'after saves that could not be read');
}

async function newGamePage(browser) {
  const page = await browser.newPage();
  const console = watchConsole(page);
  await page.evaluateOnNewDocument(tapSound);
  return { page, console };
}

async function main() {
  const steps = readWalk(walkFile);
  const profileFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'vorteel-browser-'));
  let browser = await launch(profileFolder);
  try {
    const first = await newGamePage(browser);
    const took = await openGame(first.page, first.console, origin);
    console.log(`The title screen was entered ${took} ms after the page was asked for.`);
    await walk(first.page, steps);
    await waitForGameEnd(first.page, 'Escape on the profile list');
    checkTrace(first.console.printed);
    console.log(`The walk's ${steps.length} steps showed the desktop's screens and printed its trace.`);

    await checkProfileKept(first.page, first.console, origin, steps, 'after a reload');
    await browser.close();
    browser = await launch(profileFolder);
    const again = await newGamePage(browser);
    await checkProfileKept(again.page, again.console, origin, steps, 'after the browser was started again');
    console.log('The new profile was listed after a reload and after the browser was started again.');

    const second = await checkSecondPageWaits(browser, again.page, origin);
    await checkRefusedSaveGoesOn(second.page, second.console);
    console.log('A second page waited for the first; a save the storage refused was reported and play went on.');
    await second.page.close();
    await checkUnreadSavesLeftAlone(browser, origin, steps);
    console.log('Saves that could not be read back were left as they were.');
  } finally {
    await browser.close();
    fs.rmSync(profileFolder, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
