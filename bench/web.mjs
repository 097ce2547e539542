// The web build's start and frame rate, in headless chromium on SwiftShader (no GPU):
//   node bench/web.mjs FOLDER [RUNS]       (bash scripts/web.sh bench builds and runs it)
// For each of RUNS fresh profiles (nothing cached, no service worker yet), from navigation:
//   menu_ms      to the first picture of the menu (its Easy button on the screen)
//   menu_bytes   bytes received by then (compressed, as sent)
//   board_ms     to the first picture of a board in play (?autoplay=easy,0: the bot taps the
//                start as soon as it shows)
//   level_bytes  bytes received by then, for the whole first level
// and once, the frames a second of the bot's play at 540x960 against the rate of the
// display (a page that only counts its frames). Targets: menu_ms and board_ms at most 2000,
// menu_bytes at most 5 MB, fps at least 30 and at most the display's.
import { join } from 'node:path';
import { open, sleep, start } from '../web/tests/browser.mjs';

const [folder, runsArg = '3'] = process.argv.slice(2);
if (!folder) {
  console.error('usage: node bench/web.mjs FOLDER [RUNS]');
  process.exit(2);
}
const env = await start(folder);

// In the page from its first script on: the time of the first frame on which `probe` holds.
function watch(probe) {
  return (probeText) => {
    const test = new Function('where', 'dump', probeText);
    const where = (p) => Module.ccall('tessera_where', 'string', ['string'], [p]);
    const dump = () => Module.ccall('tessera_dump', 'string', [], []);
    window.firstSeen = null;
    const look = () => {
      if (typeof Module !== 'undefined' && Module.calledRun && test(where, dump)) {
        window.firstSeen = performance.now();
        return;
      }
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  };
}
const menuSeen = "return where('TarMenuObjects/MenuObjects/Pb_Easy') !== '';";
const boardSeen =
  "return where('PlayScript') !== '' && dump().includes('obj MjMastObj/') && " +
  "dump().split('\\n').some((l) => l.startsWith('obj MjMastObj/') && l.includes(' active 1'));";

// One fresh page (an empty cache): the time to `probe`, and the bytes received when it was
// seen (read within 50 ms of it).
async function timeTo(query, probe) {
  const s = await open(env, { width: 540, height: 960 });
  const cdp = await s.page.createCDPSession();
  await cdp.send('Network.enable');
  let total = 0;
  cdp.on('Network.dataReceived', (e) => { total += e.encodedDataLength; });
  await s.page.evaluateOnNewDocument(watch(probe), probe);
  const t0 = Date.now();
  await s.page.goto(env.base + query, { waitUntil: 'domcontentloaded' });
  let seen = null, bytes = 0;
  while (seen === null && Date.now() - t0 < 60000) {
    await sleep(50);
    bytes = total;
    seen = await s.page.evaluate(() => window.firstSeen);
  }
  if (seen === null) throw new Error(`${query}: never seen`);
  const errors = s.errors.slice();
  await s.ctx.close();
  return { ms: seen, bytes, errors };
}

async function fps() {
  const s = await open(env, { width: 540, height: 960 });
  // The display's rate: what a page that only counts its frames reaches.
  await s.page.goto('about:blank');
  const display = await s.page.evaluate(() => new Promise((resolve) => {
    let n = 0;
    const t0 = performance.now();
    const tick = () => (++n, performance.now() - t0 < 2000 ? requestAnimationFrame(tick) : resolve(n / ((performance.now() - t0) / 1000)));
    requestAnimationFrame(tick);
  }));
  await s.page.goto(env.base + '?autoplay=easy,3&no-ads');
  const frame = () => s.page.evaluate(() =>
    (typeof Module !== 'undefined' && Module.calledRun) ? Module.ccall('tessera_frame', 'number', [], []) : -1);
  for (const t0 = Date.now(); Date.now() - t0 < 30000; await sleep(200))
    if (await s.page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun &&
      Module.ccall('tessera_where', 'string', ['string'], ['PlayScript']) !== '')) break;
  await sleep(6000);  // the board has arrived and the bot is at work
  const f0 = await frame(), t0 = Date.now();
  await sleep(5000);
  const f1 = await frame(), t1 = Date.now();
  await s.page.screenshot({ path: join('build', 'web-bench-play.png') });
  await s.ctx.close();
  return { fps: ((f1 - f0) * 1000) / (t1 - t0), display };
}

const runs = Number(runsArg);
const rows = [];
for (let i = 0; i < runs; i++) {
  const menu = await timeTo('?no-ads', menuSeen);
  const board = await timeTo('?autoplay=easy,0&no-ads', boardSeen);
  rows.push({ menu, board });
  console.log(`run ${i + 1}: menu_ms ${menu.ms.toFixed(0)} menu_bytes ${menu.bytes} ` +
    `board_ms ${board.ms.toFixed(0)} level_bytes ${board.bytes}`);
  for (const e of [...menu.errors, ...board.errors]) console.log('  page error: ' + e);
}
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
console.log(`web menu_ms ${median(rows.map((r) => r.menu.ms)).toFixed(0)} ` +
  `menu_bytes ${median(rows.map((r) => r.menu.bytes))} ` +
  `board_ms ${median(rows.map((r) => r.board.ms)).toFixed(0)} ` +
  `level_bytes ${median(rows.map((r) => r.board.bytes))} (median of ${runs})`);
const f = await fps();
console.log(`web play_fps ${f.fps.toFixed(1)} display_fps ${f.display.toFixed(1)} at 540x960`);
await env.close();
