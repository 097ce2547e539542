// The pieces the browser tests and the benchmark share: Debian's chromium, headless, through
// puppeteer-core; the built page served on a free loopback port; and the game's answers read
// from the page (its scene, where an object is on the screen).
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { serve } from '../serve.mjs';

const require = createRequire((process.env.TESSERA_NODE_MODULES || '.') + '/');
const puppeteer = require('puppeteer-core');

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function start(folder) {
  const server = await serve(folder, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const executablePath = process.env.CHROMIUM ||
    execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  // No GPU here: WebGL2 runs on ANGLE over SwiftShader, asked for by name. The network flags
  // keep chromium from calling out.
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--no-first-run', '--no-default-browser-check',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--autoplay-policy=no-user-gesture-required'];
  // Chromium will not start as root with its sandbox on; only then is it turned off.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath, headless: true, args });
  return { browser, base, close: async () => { await browser.close(); server.close(); } };
}

// A page in a fresh profile of its own (its own IndexedDB and service worker), with every
// console line kept and the errors among them (console errors, page errors, WebGL's
// complaints) listed apart.
export async function open(env, { width = 540, height = 960, touch = false, context } = {}) {
  const ctx = context || await env.browser.createBrowserContext();
  const page = await ctx.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 1, isMobile: touch, hasTouch: touch });
  const log = [], errors = [];
  page.on('console', (m) => {
    const line = `[${m.type()}] ${m.text()}`;
    log.push(line);
    if (m.type() === 'error' || /WebGL|GL_INVALID|GL ERROR/i.test(m.text())) errors.push(line);
  });
  page.on('pageerror', (e) => { log.push(`[pageerror] ${e.message}`); errors.push(`[pageerror] ${e.message}`); });
  return { page, ctx, log, errors };
}

// The game's answers; null before the game runs.
export const dump = (page) => page.evaluate(() =>
  (typeof Module !== 'undefined' && Module.calledRun) ? Module.ccall('tessera_dump', 'string', [], []) : null);
export const frame = (page) => page.evaluate(() =>
  (typeof Module !== 'undefined' && Module.calledRun) ? Module.ccall('tessera_frame', 'number', [], []) : -1);
// Where an object is, in the page's CSS pixels: {x, y, w, h} (x, y its top left, or its centre
// for an object in the world), or null.
export async function where(page, path) {
  const text = await page.evaluate((p) =>
    (typeof Module !== 'undefined' && Module.calledRun) ? Module.ccall('tessera_where', 'string', ['string'], [p]) : '', path);
  if (!text) return null;
  const [x, y, w, h] = text.split(' ').map(Number);
  const vw = await page.evaluate(() => [innerWidth, innerHeight]);
  return { x: x * vw[0], y: y * vw[1], w: w * vw[0], h: h * vw[1] };
}
// The centre of an object on the screen, or null.
export async function centre(page, path) {
  const r = await where(page, path);
  return r && { x: r.x + r.w / 2, y: r.y + r.h / 2 };
}

// Waits for `test(dumpText)` to hold; the dump when it does, else throws naming `what`.
export async function waitFor(page, what, test, timeoutMs = 40000) {
  const t0 = Date.now();
  for (;;) {
    const d = await dump(page);
    if (d !== null && test(d)) return d;
    if (Date.now() - t0 > timeoutMs) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}
// Whether the dump shows the object at `path` active.
export const active = (d, path) => d.split('\n').some((l) => l.startsWith(`obj ${path} active 1`));

// A tap (touch pages) or a click at a point, held for a few frames as a finger is.
export async function tap(page, p, touch) {
  if (touch) {
    await page.touchscreen.touchStart(p.x, p.y);
    await sleep(80);
    await page.touchscreen.touchEnd();
  } else {
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    await sleep(80);
    await page.mouse.up();
  }
}
