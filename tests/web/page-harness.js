// What the page's browser tests share (tests/web/browser-test.sh): the
// browser started as the tests start it, the game's console lines, and the
// canvas's frames as a player sees them, looked at without acting on the page.
'use strict';

const puppeteer = require('puppeteer-core');

const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';
const startLimit = 60000;
const stepLimit = 20000;
// A screen's frame held this long is the screen waiting for keys.
const heldScreenMs = 500;
// How long the scenery is watched to tell play from a pause. The craft, left
// where it starts, is shot down after about 4 s of play: the walks quit sooner.
const watchMs = 250;

// Puppeteer runs its scripts on the page as if the player had acted, which
// would let the sound start on its own: every look at the page goes instead
// through one session of the browser's own protocol per page, which does not.
async function lookWithoutActing(page, expression) {
  page.looks ??= await page.createCDPSession();
  const { result, exceptionDetails } = await page.looks.send('Runtime.evaluate', { expression, returnByValue: true });
  if (exceptionDetails !== undefined) throw new Error(`A look at the page failed: ${exceptionDetails.text}`);
  return result.value;
}

// The canvas's pixels in the area, RGBA.
function canvasPixels(page, area = [0, 0, 320, 240]) {
  return lookWithoutActing(page, `Array.from(document.getElementById('screen').getContext('2d')
    .getImageData(${area.join()}).data)`);
}

// What the page printed on its console, kept for the waits and for a
// failure's report; the game's standard output, a line at a time, is what it
// logs.
function watchConsole(page) {
  const lines = [];
  const printed = [];
  page.on('console', (message) => {
    lines.push(message.text());
    if (message.type() === 'log') printed.push(message.text());
  });
  page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
  return { lines, printed };
}

async function waitForLine(lines, text, limit = stepLimit) {
  const until = Date.now() + limit;
  while (!lines.some((line) => line.includes(text))) {
    if (Date.now() > until) throw new Error(`No "${text}" from the game; the console had:\n${lines.join('\n')}`);
    await sleep(20);
  }
}

// The canvas's frame as one number, to tell frames apart, and whether it is
// all one colour: a screen in passing (the black between two fades), never
// one the walk waits for.
function frameLook(page) {
  return lookWithoutActing(page, `(() => {
    const image = document.getElementById('screen').getContext('2d').getImageData(0, 0, 320, 240);
    const pixels = new Uint32Array(image.data.buffer);
    let signature = 0;
    for (const pixel of pixels) signature = (Math.imul(signature, 31) + pixel) | 0;
    return { signature, plain: pixels.every((pixel) => pixel === pixels[0]) };
  })()`);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The next screen waiting for the player, as a player sees it: a frame other
// than the last screen's, held. A fade changes the frame on every pass, and
// the screen before reads no more keys once a later frame is held: keys
// pressed earlier would go to it.
async function waitForNextScreen(page, last, name = "the next") {
  const until = Date.now() + stepLimit;
  let shown = await frameLook(page);
  let since = Date.now();
  while (shown.signature === last || shown.plain || Date.now() - since < heldScreenMs) {
    if (Date.now() > until) throw new Error(`The game never showed the screen "${name}"`);
    await sleep(20);
    const now = await frameLook(page);
    if (now.signature !== shown.signature) [shown, since] = [now, Date.now()];
  }
  return shown.signature;
}

// Whether the level's scenery moves, right of where the craft starts (whose
// own animation runs on in a pause).
async function sceneryMoves(page) {
  const scenery = async () => (await canvasPixels(page, [160, 0, 160, 240])).join();
  const before = await scenery();
  await sleep(watchMs);
  return (await scenery()) !== before;
}

// The frame's mean brightness, 0 to 255.
function brightness(page) {
  return lookWithoutActing(page, `(() => {
    const pixels = document.getElementById('screen').getContext('2d').getImageData(0, 0, 320, 240).data;
    let sum = 0;
    for (let i = 0; i < pixels.length; i += 4) sum += pixels[i] + pixels[i + 1] + pixels[i + 2];
    return sum / (pixels.length * 0.75);
  })()`);
}

// Play has begun once the level has faded in from black (about 1.3 s): the
// frame's brightness, which rises by several percent a tenth of a second
// while it fades, holds within one percent in play. Keys pressed during the
// fade wait in the queue until play reads them.
async function waitForPlay(page) {
  const until = Date.now() + stepLimit;
  let last = await brightness(page);
  for (;;) {
    await sleep(100);
    const now = await brightness(page);
    if (now > 10 && Math.abs(now - last) < last * 0.01) return;
    if (Date.now() > until) throw new Error('The level never faded in');
    last = now;
  }
}

// `what` ended the game, as the page tells the player.
async function waitForGameEnd(page, what) {
  await page.waitForFunction(() => document.getElementById('status').textContent === 'The game has ended.',
    { timeout: stepLimit }).catch(() => {
    throw new Error(`${what} did not end the game`);
  });
}

// A fresh profile of the browser's own, or the one in `profileFolder`, kept.
async function launch(profileFolder = undefined) {
  const rootOnly = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
  return puppeteer.launch({
    executablePath: browserPath,
    headless: true,
    userDataDir: profileFolder,
    // Sound waits for the player's first gesture on the page, whatever the
    // browser's own default.
    args: [...rootOnly, '--autoplay-policy=document-user-activation-required', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
}

module.exports = {
  startLimit, stepLimit, sleep, launch, watchConsole, waitForLine, lookWithoutActing, canvasPixels, frameLook,
  waitForNextScreen, sceneryMoves, waitForPlay, waitForGameEnd,
};
