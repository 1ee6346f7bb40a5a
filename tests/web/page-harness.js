// What the page's browser tests share: the site served from loopback, the
// game's console lines, and the canvas's frames as a player sees them.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const stepLimit = 20000;
// A screen's frame held this long is the screen waiting for keys.
const heldScreenMs = 500;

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

// Lines the game printed (standard output and standard error), kept for the
// waits and for a failure's report.
function watchConsole(page) {
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
  return lines;
}

async function waitForLine(lines, text, limit = stepLimit) {
  const until = Date.now() + limit;
  while (!lines.some((line) => line.includes(text))) {
    if (Date.now() > until) throw new Error(`No "${text}" from the game; the console had:\n${lines.join('\n')}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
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

// The next frame held, other than `last`, as a player sees a screen waiting
// (or play paused): a fade or play changes the frame on every pass. `what`
// names it in a failure.
async function waitForNextScreen(page, last, what = 'its next screen') {
  const until = Date.now() + stepLimit;
  let shown = await frameSignature(page);
  let since = Date.now();
  while (shown === last || Date.now() - since < heldScreenMs) {
    if (Date.now() > until) throw new Error(`The game never showed ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
    const now = await frameSignature(page);
    if (now !== shown) [shown, since] = [now, Date.now()];
  }
  return shown;
}

module.exports = { serve, watchConsole, waitForLine, frameSignature, waitForNextScreen, stepLimit };
