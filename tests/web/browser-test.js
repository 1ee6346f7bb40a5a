// Plays the game's page in headless chromium (tests/web/browser-test.sh): the
// title screen's picture reaches the canvas exactly as the game drew it, the
// keys the game reads are kept from the browser and reach the game, and the
// page being hidden and shown again reaches SDL.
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
  const expected = framePixels(titlePicture);
  if (colourCount(expected) < 2) throw new Error(`${titlePicture} is all one colour: a canvas matching it shows nothing drawn`);
  await waitForPicture(page, expected);
  await checkKeysKeptFromBrowser(page);
  await checkVisibilityReachesSdl(page);
  await page.keyboard.press('Space');
  await waitForLine(lines, 'Leaving Title Screen', stepLimit);
}

async function main() {
  const server = await serve(site);
  const rootOnly = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
  const browser = await puppeteer.launch({
    executablePath: browserPath,
    headless: true,
    args: [...rootOnly, '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  try {
    const page = await browser.newPage();
    const lines = watchConsole(page);
    await playTitle(page, lines, `http://127.0.0.1:${server.address().port}`);
    console.log('The page showed the title exactly, and the game took its keys and the page being hidden.');
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
