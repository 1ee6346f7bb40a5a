// The browser's half of bench/measure-web.sh: serves the site and the
// benchmark's page from loopback, opens them in Debian's chromium, headless,
// and prints how long the site's page takes to reach its title screen; then
// plays each level with the benchmark in game time, and level 1 at real time,
// writing what the benchmark printed to OUT_DIR.
// Usage: node measure-web.js SITE_DIR BENCH_SITE_DIR OUT_DIR TITLE_RUNS REAL_TIME_FRAMES
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [site, benchSite, outDir, titleRuns, realTimeFrames] = process.argv.slice(2);
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';
const titleLimit = 60000;
// A level takes the benchmark about 7 s in game time here.
const benchLimit = 180000;
const title = 'Entering Title Screen';

const contentTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// The site as any static server gives it, at /; the benchmark's page at
// /bench/, isolated from other origins, which lets the page's clock count in
// steps of 5 us rather than 100 us: a frame's work is a few hundred.
function serve() {
  const server = http.createServer((request, response) => {
    const address = path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const bench = address.startsWith('/bench/');
    const name = address.endsWith('/') ? `${address}index.html` : address;
    const served = bench ? path.join(benchSite, name.slice('/bench/'.length)) : path.join(site, name);
    fs.readFile(served, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      const headers = { 'Content-Type': contentTypes[path.extname(served)] || 'application/octet-stream' };
      if (bench) {
        headers['Cross-Origin-Opener-Policy'] = 'same-origin';
        headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
      }
      response.writeHead(200, headers);
      response.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// When the title's trace was printed, on the page's clock, which starts as the
// page starts loading. Set up before the page's own scripts run.
function noteTitle(trace) {
  const log = console.log;
  console.log = function (...args) {
    if (window.titleAt === undefined && String(args[0]).includes(trace)) window.titleAt = performance.now();
    return log.apply(this, args);
  };
}

async function until(what, limit, check) {
  const end = Date.now() + limit;
  for (;;) {
    const value = await check();
    if (value !== undefined) return value;
    if (Date.now() > end) throw new Error(`Timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// Each run in a context of its own, with no cache, as a first visit.
async function timeToTitle(browser, origin) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setCacheEnabled(false);
  await page.evaluateOnNewDocument(noteTitle, title);
  const response = await page.goto(`${origin}/`, { waitUntil: 'domcontentloaded' });
  if (!response.ok()) throw new Error(`No site: ${response.status()}`);
  const ms = await until(title, titleLimit, () => page.evaluate(() => window.titleAt));
  await context.close();
  return ms;
}

async function measureTitle(browser, origin) {
  const times = [];
  for (let run = 0; run < Number(titleRuns); ++run) times.push(await timeToTitle(browser, origin));
  const sorted = [...times].sort((a, b) => a - b);
  const median = sorted[Math.floor((sorted.length - 1) / 2)];
  const worst = sorted[sorted.length - 1];
  console.log(`title screen after (ms from the start of loading), ${times.length} runs: ` +
    times.map((ms) => ms.toFixed(0)).join(', '));
  console.log(`title screen: median ${(median / 1000).toFixed(2)} s, worst ${(worst / 1000).toFixed(2)} s, ` +
    `budget 5 s: ${worst <= 5000 ? 'within' : 'over'}`);
}

// How busy the page's main thread was, as a share of the time, from the
// browser's own count of the time its tasks took.
async function mainThreadUse(session) {
  const { metrics } = await session.send('Performance.getMetrics');
  const value = (name) => metrics.find((metric) => metric.name === name).value;
  return { busy: value('TaskDuration'), at: value('Timestamp') };
}

// Plays the benchmark with these arguments and writes what it printed to
// `file`, with how busy the page's main thread was from its start to its end.
async function playBenchmark(browser, origin, query, file) {
  const page = await browser.newPage();
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
  const response = await page.goto(`${origin}/bench/?${query}`, { waitUntil: 'domcontentloaded' });
  if (!response.ok()) throw new Error(`No benchmark page: ${response.status()}; run bench/build-web-bench.sh`);
  const isolated = await page.evaluate(() => crossOriginIsolated);
  const started = await mainThreadUse(session);
  await until(`the benchmark (${query})`, benchLimit, () =>
    lines.find((line) => line.startsWith('exit status') || line.startsWith('page error')));
  const ended = await mainThreadUse(session);
  const share = (100 * (ended.busy - started.busy)) / (ended.at - started.at);
  lines.push(`main thread busy: ${share.toFixed(1)} % of the time`);
  await page.close();
  fs.writeFileSync(file, `${lines.join('\n')}\n`);
  if (!isolated) throw new Error('The benchmark page is not isolated: its clock counts in steps of 100 us');
  const end = lines.find((line) => line.startsWith('exit status') || line.startsWith('page error'));
  if (end !== 'exit status 0') throw new Error(`The benchmark (${query}) ended with "${end}", see ${file}`);
}

function args(...values) {
  return values.map((value) => `arg=${encodeURIComponent(value)}`).join('&');
}

async function main() {
  const server = await serve();
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await puppeteer.launch({
    executablePath: browserPath,
    headless: 'new',
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
  });
  try {
    await measureTitle(browser, origin);
    for (const level of [1, 2, 3, 4]) {
      await playBenchmark(browser, origin, args('--level', level), path.join(outDir, `web-level-${level}.txt`));
    }
    await playBenchmark(browser, origin, args('--real-time', '--frames', realTimeFrames),
      path.join(outDir, 'web-real-time.txt'));
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
