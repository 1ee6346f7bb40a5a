// Plays the game's page in headless chromium (tests/web/browser-test.sh): the
// title screen's picture reaches the canvas exactly as the game drew it, the
// keys the game reads are kept from the browser and reach the game, the page
// being hidden and shown again reaches SDL, and the game's sound waits for
// the player's first key, as browsers' autoplay rule has it, and then plays:
// the menus are played through to the first level, whose sound is heard.
// Usage: node browser-test.js SITE_DIR TITLE_PICTURE
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [site, titlePicture] = process.argv.slice(2);
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';
const startLimit = 60000;
const stepLimit = 20000;
// A screen's frame held this long is the screen waiting for keys.
const heldScreenMs = 500;
// Seconds of the level's sound taken in, from the high-score table's end: its
// fade-out, the loading, then the music. The quietest tune's first seconds
// reach an RMS of about 0.016 at the game's volume; silence is 0.
const listenSeconds = 3;
const silenceBound = 0.003;

const contentTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// The site's files on loopback, as any static server gives them.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const file = path.join(folder, path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)));
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': contentTypes[path.extname(file)] || 'application/octet-stream' });
      response.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The screen as the game's 16-bit frame shows it: a 24-bit BMP (bottom row
// first, blue first) narrowed to 5-6-5 bits as SDL converts it, each channel
// widened back to 8 bits by repeating its top bits below them, as the page's
// driver does (web/sdl/page_video.c).
function framePixels(bmpFile) {
  const bmp = fs.readFileSync(bmpFile);
  const start = bmp.readUInt32LE(10);
  const width = bmp.readInt32LE(18);
  const height = bmp.readInt32LE(22);
  if (bmp.readUInt16LE(28) !== 24 || bmp.readUInt32LE(30) !== 0) throw new Error(`${bmpFile} is not a plain 24-bit BMP`);
  const rowSize = Math.ceil((width * 3) / 4) * 4;
  const widen = (value, bits) => (value << (8 - bits)) | (value >> (2 * bits - 8));
  const pixels = new Uint8Array(width * Math.abs(height) * 4);
  for (let y = 0; y < Math.abs(height); ++y) {
    const row = start + (height > 0 ? Math.abs(height) - 1 - y : y) * rowSize;
    for (let x = 0; x < width; ++x) {
      const [blue, green, red] = bmp.subarray(row + x * 3, row + x * 3 + 3);
      pixels.set([widen(red >> 3, 5), widen(green >> 2, 6), widen(blue >> 3, 5), 255], (y * width + x) * 4);
    }
  }
  return pixels;
}

function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data);
  });
}

function colourCount(pixels) {
  const colours = new Set();
  for (let i = 0; i < pixels.length; i += 4) colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
  return colours.size;
}

function firstDifference(shown, expected) {
  for (let i = 0; i < expected.length; ++i) {
    if (shown[i] !== expected[i]) {
      const pixel = Math.floor(i / 4);
      return `pixel (${pixel % 320}, ${Math.floor(pixel / 320)}) is ${shown.slice(pixel * 4, pixel * 4 + 4)}, ` +
        `the game's frame has ${Array.from(expected.slice(pixel * 4, pixel * 4 + 4))}`;
    }
  }
  return null;
}

// The title fades in: its last frame is the picture itself.
async function waitForPicture(page, expected) {
  const until = Date.now() + stepLimit;
  for (;;) {
    const shown = await canvasPixels(page);
    const difference = firstDifference(shown, expected);
    if (difference === null) return;
    if (Date.now() > until) throw new Error(`The canvas never showed the title picture: ${difference}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Lines the game printed, by console.log, kept for the waits and for a failure's report.
function watchConsole(page) {
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
  return lines;
}

async function waitForLine(lines, text, limit) {
  const until = Date.now() + limit;
  while (!lines.some((line) => line.includes(text))) {
    if (Date.now() > until) throw new Error(`No "${text}" from the game; the console had:\n${lines.join('\n')}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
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

// Puppeteer runs its scripts on the page as if the player had acted, which
// would let the sound start on its own: this look does not.
async function lookWithoutActing(page, expression) {
  const session = await page.createCDPSession();
  const { result } = await session.send('Runtime.evaluate', { expression, returnByValue: true });
  await session.detach();
  return result.value;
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

async function playTitle(page, lines, origin) {
  const started = Date.now();
  await page.goto(`${origin}/index.html`);
  await waitForLine(lines, 'Entering Title Screen', startLimit);
  console.log(`The title screen was entered ${Date.now() - started} ms after the page was asked for.`);
  await checkSoundWaitsForPlayer(page);
  const expected = framePixels(titlePicture);
  if (colourCount(expected) < 2) throw new Error(`${titlePicture} is all one colour: a canvas matching it shows nothing drawn`);
  await waitForPicture(page, expected);
  await checkKeysKeptFromBrowser(page);
  await checkVisibilityReachesSdl(page);
  await page.keyboard.press('Space');
  await waitForLine(lines, 'Leaving Title Screen', stepLimit);
}

// The canvas's frame as one number, to tell frames apart.
function frameSignature(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    let signature = 0;
    for (const pixel of new Uint32Array(image.data.buffer)) signature = (Math.imul(signature, 31) + pixel) | 0;
    return signature;
  });
}

// The next screen waiting for the player, as a player sees it: a frame other
// than the last screen's, held. A fade changes the frame on every pass, and
// the screen before reads no more keys once a later frame is held: keys
// pressed earlier would go to it.
async function waitForNextScreen(page, last) {
  const until = Date.now() + stepLimit;
  let shown = await frameSignature(page);
  let since = Date.now();
  while (shown === last || Date.now() - since < heldScreenMs) {
    if (Date.now() > until) throw new Error('The game never showed its next screen');
    await new Promise((resolve) => setTimeout(resolve, 20));
    const now = await frameSignature(page);
    if (now !== shown) [shown, since] = [now, Date.now()];
  }
  return shown;
}

// A new profile in slot 1, chosen, and the first level, as a player gets
// there from the title: past the instructions, Up to "Create New", slot 1,
// the name as it stands, Down back to slot 1, the first level, past its
// high-score table. Its music, from the table's end on, is not silence.
async function playToLevelMusic(page) {
  const screens = [['Space'], ['ArrowUp', 'Space'], ['Space'], ['Space'], ['ArrowDown', 'Space'], ['Space']];
  let shown = await frameSignature(page);
  for (const keys of screens) {
    shown = await waitForNextScreen(page, shown);
    for (const key of keys) await page.keyboard.press(key);
  }
  await waitForNextScreen(page, shown);
  await page.evaluate(() => Object.assign(soundTap, { squares: 0, samples: 0 }));
  await page.keyboard.press('Space');
  await page.waitForFunction((seconds) => soundTap.samples >= seconds * Module.pageAudio.sampleRate,
    { timeout: stepLimit }, listenSeconds).catch(() => {
    throw new Error(`The level's sound never reached ${listenSeconds} s`);
  });
  const rms = await page.evaluate(() => Math.sqrt(soundTap.squares / soundTap.samples));
  console.log(`The level's first ${listenSeconds} s of sound had an RMS of ${rms.toFixed(4)}.`);
  if (!(rms > silenceBound)) throw new Error(`The level's sound was silent: RMS ${rms}, at most ${silenceBound}`);
}

async function main() {
  const server = await serve(site);
  const rootOnly = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
  const browser = await puppeteer.launch({
    executablePath: browserPath,
    headless: true,
    // Sound waits for the player's first gesture on the page, whatever the
    // browser's own default.
    args: [...rootOnly, '--autoplay-policy=document-user-activation-required', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  try {
    const page = await browser.newPage();
    const lines = watchConsole(page);
    await page.evaluateOnNewDocument(tapSound);
    await playTitle(page, lines, `http://127.0.0.1:${server.address().port}`);
    console.log('The page showed the title exactly, and the game took its keys and the page being hidden.');
    await playToLevelMusic(page);
    console.log("The game's sound waited for the player's first key, then its level's music and sounds were heard.");
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
