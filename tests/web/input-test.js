// Plays the game's page in headless chromium with a fake pad and the Keys
// panel (tests/web/browser-test.sh): the pad, in the browser's standard
// mapping, leaves the title and moves the menu cursor as the desktop's pad
// does, a pad pulled out lets go of the direction it held, Select with Start
// ends the game; keys typed into the panel never reach the game, the saved
// keys play after the restart ("pause = m" pauses play, and p, which the
// file took from pause, does not), and a line the game cannot read is
// reported on the console with its line number.
// Usage: node input-test.js SITE_ADDRESS
'use strict';

const {
  startLimit, stepLimit, sleep, launch, watchConsole, waitForLine, waitForNextScreen, sceneryMoves, waitForPlay,
  waitForGameEnd,
} = require('./page-harness');

const [origin] = process.argv.slice(2);

// The browser's standard mapping: 17 buttons (1 east, 8 back, 9 start), four
// axes (1 the left stick's y, downwards). Plugged in until the test pulls it.
function fakePad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = { id: 'Fake pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', buttons,
    axes: [0, 0, 0, 0], timestamp: 0 };
  window.fakePad = { pad, plugged: true };
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    value: () => [window.fakePad.plugged ? pad : null, null, null, null],
  });
}

const padButton = { east: 1, back: 8, start: 9 };
const leftStickY = 1;

function setPad(page, change) {
  return page.evaluate((change) => {
    const { pad } = window.fakePad;
    if ('button' in change) Object.assign(pad.buttons[change.button], { pressed: change.down, value: change.down ? 1 : 0 });
    if ('axis' in change) pad.axes[change.axis] = change.value;
    if ('plugged' in change) window.fakePad.plugged = change.plugged;
  }, change);
}

// Long enough for the game to look at the pad a few times.
const padLookMs = 150;

async function pressPadButton(page, button) {
  await setPad(page, { button, down: true });
  await sleep(padLookMs);
  await setPad(page, { button, down: false });
}

// Past the title and the instructions with the pad's east button, Advance as
// on the desktop, to the profiles, whose cursor the left stick moves. Held
// down, then pulled out and plugged back in still held: the cursor moves
// again only if the pull let go of the direction. Select with Start held ends
// the game.
async function playPad(page, lines) {
  await waitForLine(lines, 'Entering Title Screen', startLimit);
  let shown = await waitForNextScreen(page, null, 'its title');
  await pressPadButton(page, padButton.east);
  await waitForLine(lines, 'Leaving Title Screen');
  shown = await waitForNextScreen(page, shown, 'the instructions');
  await pressPadButton(page, padButton.east);
  shown = await waitForNextScreen(page, shown, 'the profiles');
  await setPad(page, { axis: leftStickY, value: 1 });
  shown = await waitForNextScreen(page, shown, 'the cursor moved by the held stick');
  await setPad(page, { plugged: false });
  await sleep(padLookMs);
  await setPad(page, { plugged: true });
  await waitForNextScreen(page, shown, 'the cursor moved again by the stick plugged back in: the pull kept it held');
  await setPad(page, { axis: leftStickY, value: 0 });
  await setPad(page, { button: padButton.start, down: true });
  await sleep(padLookMs);
  await setPad(page, { button: padButton.back, down: true });
  await waitForGameEnd(page, 'Select with Start held');
}

// The panel holds the game's own keys; typed into, its keys stay its own (a
// Space would leave the title). Saved with a fault on line 2, then restarted.
async function giveKeys(page, lines) {
  await waitForLine(lines, 'Entering Title Screen', startLimit);
  await waitForNextScreen(page, null, 'its title');
  await page.waitForFunction(() => !document.getElementById('keys-open').disabled, { timeout: stepLimit });
  await page.click('#keys-open');
  const offered = await page.$eval('#keys-text', (text) => text.value);
  if (!/^pause = p$/m.test(offered)) throw new Error(`The Keys panel did not hold the game's keys:\n${offered}`);
  await page.$eval('#keys-text', (text) => { text.value = ''; });
  const given = 'pause = m\nfire = x\n';
  await page.type('#keys-text', given);
  await sleep(1000);
  if (lines.some((line) => line.includes('Leaving Title Screen'))) throw new Error('Keys typed into the panel reached the game');
  const typed = await page.$eval('#keys-text', (text) => text.value);
  if (typed !== given) throw new Error(`The Keys panel took ${JSON.stringify(typed)} from the keys typed into it`);
  lines.length = 0;
  await Promise.all([page.waitForNavigation(), page.click('#keys-restart')]);
}

// From the title by keys to a new profile and the first level, as the
// browser test walks there; then m, the player's pause key, pauses play and
// takes it on again, and p, the game's own, no longer does.
async function playGivenKeys(page, lines) {
  await waitForLine(lines, 'Entering Title Screen', startLimit);
  await waitForLine(lines, '/keys/controls.conf:2: unknown action "fire"');
  const screens = [['Space'], ['Space'], ['ArrowUp', 'Space'], ['Space'], ['Space'], ['ArrowDown', 'Space'], ['Space'],
    ['Space']];
  let shown = null;
  for (const keys of screens) {
    shown = await waitForNextScreen(page, shown);
    for (const key of keys) await page.keyboard.press(key);
  }
  await waitForPlay(page);
  if (!(await movesAfter(page, 'KeyP'))) throw new Error('p still paused play after the file gave pause to m');
  if (await movesAfter(page, 'KeyM')) throw new Error('m, given to pause, did not pause play');
  if (!(await movesAfter(page, 'KeyM'))) throw new Error('m, given to pause, did not take play on again');
}

// Whether play moves once the game has taken the key.
async function movesAfter(page, key) {
  await page.keyboard.press(key);
  await sleep(100);
  return sceneryMoves(page);
}

async function main() {
  const browser = await launch();
  try {
    const padPage = await browser.newPage();
    const padLines = watchConsole(padPage).lines;
    await padPage.evaluateOnNewDocument(fakePad);
    await padPage.goto(`${origin}/index.html`);
    await playPad(padPage, padLines);
    console.log('The pad played the menus, let go of its stick when pulled out, and Select with Start ended the game.');
    await padPage.close();
    const page = await browser.newPage();
    const { lines } = watchConsole(page);
    await page.goto(`${origin}/index.html`);
    await giveKeys(page, lines);
    await playGivenKeys(page, lines);
    console.log('Keys typed into the panel stayed there, its fault was reported with its line, and its "m" paused play.');
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
