// The browser tests of the web build: node web/tests/run.mjs FOLDER [SHOTS] [NAME...]
// Each test opens the built page in headless chromium (a fresh profile, so a fresh store and
// service worker) and plays it through the screen as a player would: taps and clicks at the
// places the game reports for its buttons. Any console error, page error or WebGL complaint on
// the way fails the test. Screenshots of the places passed go to SHOTS (default
// build/web-shots). Exit 1 when a test fails.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { active, centre, dump, open, sleep, start, tap, waitFor, where } from './browser.mjs';

const [folder, shots = 'build/web-shots', ...only] = process.argv.slice(2);
if (!folder) {
  console.error('usage: node web/tests/run.mjs FOLDER [SHOTS] [NAME...]');
  process.exit(2);
}
mkdirSync(shots, { recursive: true });
const env = await start(folder);

const menu = {
  easy: 'TarMenuObjects/MenuObjects/Pb_Easy',
  hard: 'TarMenuObjects/MenuObjects/Pb_Hard',
  challenge: 'TarMenuObjects/MenuObjects/Pb_Challenge',
  buttons: ['Pb_Easy', 'Pb_Hard', 'Pb_Challenge', 'Pb_Help', 'Pb_Style', 'Pb_Sound']
    .map((b) => 'TarMenuObjects/MenuObjects/' + b),
  title: 'MenuGroup/Canvas/title',
  banner: 'HouseAds/Canvas/Banner',
};
const levelSelect = {
  line: 'UiPanel/Canvas/TextMessage',
  parts: ['TextMessage', 'TapHint', 'PbLeft', 'PbRight', 'PbFastLeft', 'PbFastRight', 'PbRandom',
    'PbHome'].map((b) => 'UiPanel/Canvas/' + b),
};
const play = {
  script: 'PlayScript',
  board: 'MjMastObj',
  level: 'MenuPanel/Canvas/MenuPanel/LevelText',
  tapToStart: 'MenuPanel/Canvas/MenuPanel/TapToStartImage',
  hud: ['LevelText', 'TilesText', 'TimeText', 'BestText', 'PbHint', 'PbReshuffle']
    .map((b) => 'MenuPanel/Canvas/MenuPanel/' + b),
};
const cell0 = 'TarMenuObjects/LevelObjects/CellsList/Cell0';
const playerStore = '/data/tessera/store.sqlite';

const textOf = (d, path) => {
  const line = d.split('\n').find((l) => l.startsWith(`obj ${path} active 1`));
  const m = line && line.match(/ text "((?:[^"\\]|\\.)*)"/);
  return m ? m[1] : null;
};
const atMenu = (d) => active(d, menu.easy) && active(d, 'MenuScript');
const inPlay = (d) => active(d, play.script) && !!textOf(d, play.level);

// A cube of the board shown (a level select's preview or the board in play): a tap there
// lands on the board.
async function tapBoard(page, touch = false) {
  const d = await waitFor(page, 'a board', (x) => x.includes(`obj ${play.board}/`));
  const cube = d.split('\n').find((l) => l.startsWith(`obj ${play.board}/`)).split(' ')[1];
  await tapObject(page, cube, touch);
}

async function shoot(page, name) {
  await page.screenshot({ path: join(shots, name) });
}

// Taps the object at `path` once the game shows it at rest (the menus' cameras fly).
async function tapObject(page, path, touch = false) {
  await waitFor(page, path, (d) => active(d, path));
  let p = null;
  for (const t0 = Date.now(); Date.now() - t0 < 8000; await sleep(150)) {
    const q = await centre(page, path);
    if (p && q && Math.abs(p.x - q.x) < 1 && Math.abs(p.y - q.y) < 1) break;
    p = q;
  }
  if (!p) throw new Error(`${path} is not on the screen`);
  await tap(page, p, touch);
}

// The console line that matches `re`, once printed.
async function consoleLine(log, re, timeoutMs) {
  for (const t0 = Date.now(); Date.now() - t0 < timeoutMs; await sleep(200)) {
    const line = log.find((l) => re.test(l));
    if (line) return line;
  }
  throw new Error(`no console line like ${re}`);
}

// Rectangles that share more than a pixel's edge.
const overlaps = (a, b) =>
  a.x + 1 < b.x + b.w && b.x + 1 < a.x + a.w && a.y + 1 < b.y + b.h && b.y + 1 < a.y + a.h;
async function checkLayout(page, paths, what) {
  const view = await page.evaluate(() => ({ w: innerWidth, h: innerHeight }));
  const rects = [];
  for (const p of paths) {
    const r = await where(page, p);
    if (!r) continue;
    if (r.w < 8 || r.h < 8) throw new Error(`${what}: ${p} is ${r.w}x${r.h}`);
    if (r.x < -1 || r.y < -1 || r.x + r.w > view.w + 1 || r.y + r.h > view.h + 1)
      throw new Error(`${what}: ${p} leaves the ${view.w}x${view.h} window: ${JSON.stringify(r)}`);
    rects.push([p, r]);
  }
  if (rects.length < paths.length - 1) throw new Error(`${what}: only ${rects.length} parts on the screen`);
  for (let i = 0; i < rects.length; i++)
    for (let j = i + 1; j < rects.length; j++)
      if (overlaps(rects[i][1], rects[j][1]))
        throw new Error(`${what}: ${rects[i][0]} overlaps ${rects[j][0]}`);
}

// Waits until the page's store has reached IndexedDB.
async function storeWritten(page) {
  for (const t0 = Date.now(); Date.now() - t0 < 10000; await sleep(100))
    if (await page.evaluate(() => store.writes > 0 && store.idle())) return;
  throw new Error('the store did not reach IndexedDB');
}

// Reads the level line of `set`'s level select, reached from the menu.
async function levelLine(page, set) {
  await waitFor(page, 'the menu', atMenu, 60000);
  await tapObject(page, menu[set]);
  const d = await waitFor(page, 'the level select', (x) => !!textOf(x, levelSelect.line));
  return textOf(d, levelSelect.line);
}

const tests = {
  // The splash, then the menu, drawn; in Chinese with its pictures from their own package.
  async menu({ page }) {
    for (const [query, title, shot] of [['', 'Menu/title', 'menu.png'], ['?lang=zh', 'Menu/title_zh', 'menu-zh.png']]) {
      await page.goto(env.base + query);
      const d = await waitFor(page, 'the menu', atMenu, 60000);
      if (!d.includes(`obj ${menu.title} active 1 sprite ${title} `))
        throw new Error(`${query || 'no query'}: the title is not ${title}`);
      await sleep(500);
      await shoot(page, shot);
    }
  },

  // Menu to a level of each set by taps alone (easy and hard through the level select, a
  // challenge through the grid's first cell), with the adverts on.
  async tapPath({ page }) {
    for (const set of ['easy', 'hard', 'challenge']) {
      await page.goto(env.base + '?seed=7');
      await waitFor(page, 'the menu', atMenu, 60000);
      await tapObject(page, menu[set]);
      if (set === 'challenge') {
        await sleep(1500);  // the camera's flight to the grid
        await tapObject(page, cell0);
      } else {
        await waitFor(page, 'the level select', (d) => !!textOf(d, levelSelect.line));
        await sleep(1000);
        if (set === 'easy') await shoot(page, 'level-select.png');
        await tapBoard(page);
      }
      // The advert that comes with a level's start is closed as a player closes it.
      const d = await waitFor(page, `a level of ${set}`, (x) => inPlay(x) ||
        active(x, 'HouseAds/Canvas/Interstitial/Close'), 20000);
      if (!inPlay(d)) {
        await tapObject(page, 'HouseAds/Canvas/Interstitial/Close');
        await waitFor(page, `a level of ${set}`, inPlay);
      }
      const level = textOf(await dump(page), play.level);
      const want = { easy: /^1-\d+$/, hard: /^2-\d+$/, challenge: /^C-1$/ }[set];
      if (!want.test(level)) throw new Error(`${set}: the level shown is "${level}"`);
    }
  },

  // The bot clears two levels inside the page through its input, and says so on the console
  // as the command does.
  async bot({ page, log }) {
    for (const [set, n] of [['easy', 3], ['challenge', 0]]) {
      await page.goto(env.base + `?autoplay=${set},${n}&no-ads`);
      if (set === 'easy') {
        await waitFor(page, 'play', (d) => active(d, play.script), 60000);
        await sleep(9000);  // past the board's arrival
        await shoot(page, 'board.png');
      }
      const line = await consoleLine(log, new RegExp(`^\\[log\\] autoplay ${set} ${n} `), 480000);
      if (!/^\[log\] autoplay \S+ \d+ cleared frames \d+ taps \d+ drags \d+ hints \d+ reshuffles \d+ seconds \d+\.\d\d$/.test(line))
        throw new Error(`the bot did not clear ${set} ${n}: ${line}`);
      if (set === 'easy') {
        await sleep(300);
        await shoot(page, 'end-panel.png');
      }
    }
  },

  // A win goes to IndexedDB: the level line shows it after a reload, and after a reload with
  // no network (the service worker's copy).
  async winSurvivesReload({ page, log }) {
    await page.goto(env.base + `?autoplay=easy,0&no-ads&store=${playerStore}`);
    await consoleLine(log, /^\[log\] autoplay easy 0 cleared /, 360000);
    await storeWritten(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    for (const offline of [false, true]) {
      await page.setOfflineMode(offline);
      await page.goto(env.base + '?no-ads');
      const line = await levelLine(page, 'easy');
      if (!/^Level: 1-1\\nBest:/.test(line))
        throw new Error(`${offline ? 'offline: ' : ''}the level line after a reload is "${line}"`);
    }
    await page.setOfflineMode(false);
  },

  // A phone held upright and a desktop window: the menu's and the level select's parts and the
  // play scene's HUD lie inside the window and clear of each other. The phone is played by
  // touch, and turned on its side mid-level: the level stays.
  async layout({ page, ctx }) {
    for (const [name, width, height, touch] of [['phone', 390, 844, true], ['desktop', 1280, 720, false]]) {
      await page.setViewport({ width, height, deviceScaleFactor: 1, isMobile: touch, hasTouch: touch });
      await page.goto(env.base + '?no-ads&seed=3');
      await waitFor(page, 'the menu', atMenu, 60000);
      await sleep(1500);  // the banner's first load
      await checkLayout(page, [...menu.buttons, menu.title, menu.banner], `${name} menu`);
      await shoot(page, `${name}-menu.png`);
      await tapObject(page, menu.easy, touch);
      await waitFor(page, 'the level select', (d) => !!textOf(d, levelSelect.line));
      await sleep(1000);
      await checkLayout(page, levelSelect.parts, `${name} level select`);
      await tapBoard(page, touch);
      await waitFor(page, 'play', inPlay);
      await tapObject(page, play.tapToStart, touch);
      await waitFor(page, 'the board', (d) => d.includes(`obj ${play.board}/`));
      await sleep(6000);  // past the board's arrival
      await checkLayout(page, play.hud, `${name} play`);
      await shoot(page, `${name}-play.png`);
      if (!touch) continue;
      const before = textOf(await dump(page), play.level);
      const cubes = (await dump(page)).split('\n').filter((l) => l.startsWith('obj MjMastObj/')).length;
      await page.setViewport({ width: height, height: width, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
      await sleep(2000);
      const d = await dump(page);
      const after = textOf(d, play.level);
      const left = d.split('\n').filter((l) => l.startsWith('obj MjMastObj/')).length;
      if (!inPlay(d) || after !== before || left !== cubes)
        throw new Error(`turned: level "${before}" with ${cubes} cubes became "${after}" with ${left}`);
      const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      if (size[0] !== height || size[1] !== width)
        throw new Error(`turned: the canvas is ${size.join('x')}, not ${height}x${width}`);
      await checkLayout(page, play.hud, 'turned phone play');
      await shoot(page, 'phone-turned.png');
    }
    void ctx;
  },
};

let failed = 0;
for (const [name, test] of Object.entries(tests)) {
  if (only.length && !only.includes(name)) continue;
  const t0 = Date.now();
  const session = await open(env);
  try {
    await test(session);
    if (session.errors.length) throw new Error('errors on the page:\n  ' + session.errors.join('\n  '));
    console.log(`ok   ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log(`FAIL ${name}: ${e.message}`);
    await session.page.screenshot({ path: join(shots, `failed-${name}.png`) }).catch(() => {});
    console.log('  console:\n    ' + session.log.slice(-30).join('\n    '));
  } finally {
    await session.ctx.close();
  }
}
await env.close();
process.exit(failed ? 1 : 0);
