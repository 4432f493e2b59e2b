// The web build in a real browser: headless Chromium with software WebGL loads the served
// page, waits for frames, finds the pitch on a screenshot, holds the stick and taps a button
// by touch, pauses the match with the back gesture, writes a preference and finds it again
// after a reload from a link that names the store as files to write. Prints the figures.
//   node web/check.cjs [--out DIR]      (scripts/web --check runs it)
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const root = path.resolve(__dirname, '..');
const outArg = process.argv.indexOf('--out');
const out = outArg > 0 ? process.argv[outArg + 1] : path.join(root, 'build/web-check');
const kDeadlineMs = 120000;

let server, browser, logs = [], failed = false;
function fail(why) {
  if (failed) return;
  failed = true;
  console.error('web check FAILED: ' + why);
  if (logs.length) console.error('last page messages:\n  ' + logs.slice(-15).join('\n  '));
  finish(1);
}
function finish(code) {
  if (server) server.kill();
  const closing = browser ? browser.close().catch(() => {}) : Promise.resolve();
  closing.then(() => process.exit(code));
  setTimeout(() => process.exit(code), 3000).unref();
}
setTimeout(() => fail(`no result after ${kDeadlineMs / 1000} s`), kDeadlineMs).unref();

let puppeteer;
try {
  puppeteer = require(path.join(root, 'build/web-check/node_modules/puppeteer-core'));
} catch (e) {
  fail('puppeteer-core is not installed in build/web-check (scripts/web --check installs it)');
}
for (const f of ['index.html', 'elevens.js', 'elevens.wasm', 'elevens.data'])
  if (!fs.existsSync(path.join(root, 'build/web', f))) fail(`build/web/${f} is missing: run scripts/web`);

// The server prints its address once it listens.
function serve() {
  return new Promise((resolve, reject) => {
    server = spawn('python3', [path.join(root, 'web/serve.py'), '--bind', '127.0.0.1', '--port', '0', '--dir',
      path.join(root, 'build/web')], { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', d => {
      const m = /http:\/\/\S+/.exec(String(d));
      if (m) resolve(m[0]);
    });
    server.on('exit', c => reject(new Error('the web server stopped with status ' + c)));
  });
}

// Waits for the page's state to satisfy `test` (a function source over `s`), or fails with `what`.
async function until(page, what, test, timeout = 30000) {
  try {
    await page.waitForFunction(`(() => { if (Module.pageError) return true; const s = Module.elevens; return s && (${test}); })()`,
      { timeout, polling: 50 });
  } catch (e) {
    fail(`${what}: not seen within ${timeout / 1000} s`);
    throw e;
  }
  const err = await page.evaluate(() => Module.pageError);
  if (err) fail(`${what}: the page failed: ${err}`);
}
const state = page => page.evaluate(() => Module.elevens);
const frames = async (page, n) => {
  const f = (await state(page)).frames;
  await until(page, `${n} more frames`, `s.frames >= ${f + n}`, 10000);
};

// Share of grass-green pixels and of distinct colours on a screenshot, decoded by the page.
function looks(page, png) {
  return page.evaluate(async b64 => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let green = 0, n = 0;
    const colours = new Set();
    for (let i = 0; i < d.length; i += 16) {
      const r = d[i], gr = d[i + 1], b = d[i + 2];
      if (gr > r + 15 && gr > b + 5 && gr > 50) green++;
      colours.add((r >> 3) << 10 | (gr >> 3) << 5 | (b >> 3));
      n++;
    }
    return { green: green / n, colours: colours.size };
  }, png.toString('base64'));
}

async function touch(client, type, points) {
  await client.send('Input.dispatchTouchEvent', { type, touchPoints: points });
}

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const url = await serve();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'elevens-web-check-'));
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, protocolTimeout: 30000,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--autoplay-policy=no-user-gesture-required'],
  });
  const page = await browser.newPage();
  page.on('console', m => logs.push(m.text()));
  page.on('pageerror', e => logs.push('page error: ' + (e.stack || e.message).split('\n').slice(0, 12).join('\n    ')));
  await page.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });

  const address = url + 'index.html?scene=stadium1&seed=7';
  await page.goto(address, { waitUntil: 'load', timeout: 20000 });
  await until(page, 'the first frames of the match', 's.frames >= 30 && s.scene === "stadium1"');
  const firstFrameMs = await page.evaluate(() => Module.firstFrameMs);

  // The first-start box goes with Return, the advertisement early in the half with its
  // close button; both hold the match while they show.
  const client = await page.target().createCDPSession();
  const tap = async (at, scale) => {
    const pt = { x: at[0] / scale, y: at[1] / scale, id: 9 };
    await touch(client, 'touchStart', [pt]);
    await frames(page, 2);
    await touch(client, 'touchEnd', []);
    await frames(page, 2);
  };
  let closedAd = false;
  for (const end = Date.now() + 8000; Date.now() < end && !closedAd;) {
    const s = await state(page);
    if (!s.modal) { await frames(page, 5); continue; }
    await page.keyboard.press('Enter');
    await frames(page, 3);
    const t = await state(page);
    if (t.modal) { await tap(t.adCloseAt, t.width / 844); closedAd = true; }
  }
  if ((await state(page)).modal) fail('a message or advertisement box would not close');

  // Frame time of the match as the page runs it.
  const work = () => page.evaluate(() => ({ ...Module.frameWork }));
  const f0 = (await state(page)).frames, t0 = Date.now(), w0 = await work();
  await new Promise(r => setTimeout(r, 3000));
  const msPerFrame = (Date.now() - t0) / ((await state(page)).frames - f0);
  const w1 = await work();
  const workPerFrame = (w1.ms - w0.ms) / (w1.n - w0.n);

  const landscape = await page.screenshot({ path: path.join(out, 'web-844x390.png') });
  const l = await looks(page, landscape);
  if (l.colours < 50) fail(`the landscape screenshot is blank (${l.colours} colours)`);
  if (l.green < 0.2) fail(`the landscape screenshot shows no pitch (${(100 * l.green).toFixed(1)} % grass)`);

  // The stick, held to the right, and a tap on "shot" with the thumb still on it.
  let s = await state(page);
  const scale = s.width / 844;
  const stick = { x: s.stickAt[0] / scale, y: s.stickAt[1] / scale, id: 1 };
  const shot = { x: s.shotAt[0] / scale, y: s.shotAt[1] / scale, id: 2 };
  await touch(client, 'touchStart', [stick]);
  await frames(page, 3);
  const held = { ...stick, x: stick.x + 60 };
  await touch(client, 'touchMove', [held]);
  await frames(page, 3);
  s = await state(page);
  if (!(Math.abs(s.stickX) > 0.3)) fail(`the stick pushed right reads ${s.stickX}${s.modal ? " (a box is open over the match)" : ""}`);
  const shots = s.shot;
  await touch(client, 'touchStart', [held, shot]);
  await frames(page, 3);
  await touch(client, 'touchMove', [held]);
  await frames(page, 2);
  s = await state(page);
  if (!(s.shot > shots)) fail('a tap on "shot" was not seen');
  if (!(Math.abs(s.stickX) > 0.3)) fail('the stick let go while "shot" was tapped');
  await touch(client, 'touchEnd', []);
  await frames(page, 3);
  if ((await state(page)).stickX !== 0) fail('the stick stays pushed after the thumb left it');

  // A preference through the game's store, written back to IndexedDB at its commit.
  const saves = await page.evaluate(() => Module.saves);
  await page.evaluate(() => Module.ccall('elevens_set_pref_int', null, ['string', 'number'], ['webcheck', 4242]));
  try {
    await page.waitForFunction(`Module.saves > ${saves}`, { timeout: 10000 });
  } catch (e) { fail('the commit was not written back to IndexedDB'); }

  // The page hidden and shown again, as a phone does with a tab in the background.
  const visibility = hidden => page.evaluate(h => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await visibility(true);
  await frames(page, 2);
  if (!(await state(page)).paused) fail('a hidden page does not pause the game');
  await visibility(false);
  await frames(page, 2);
  if ((await state(page)).paused) fail('the game stays paused when the page shows again');

  // The back gesture keeps the page: it pauses the match, and a second one lets it go on.
  const here = page.url();
  await page.evaluate(() => history.back());
  await until(page, 'the pause after the back gesture', 's.paused && s.modal', 10000);
  if (page.url() !== here) fail(`the back gesture left the page for ${page.url()}`);
  await page.evaluate(() => history.back());
  await until(page, 'the match going on after a second back gesture', '!s.paused && !s.modal', 10000);

  await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
  await until(page, 'the portrait layout', 's.width === 390 && s.height === 844', 10000);
  await frames(page, 10);
  const portrait = await page.screenshot({ path: path.join(out, 'web-390x844.png') });
  const p = await looks(page, portrait);
  if (p.colours < 50 || p.green < 0.1) fail(`the portrait screenshot shows no pitch (${(100 * p.green).toFixed(1)} % grass)`);

  // Opened again from a link that also names the store as files to write and read: those
  // are left out, and the preference is still there.
  await page.goto(address + '&record=/save/prefs.sqlite&script=/save/prefs.sqlite&screenshot=1:/save/prefs.sqlite',
    { waitUntil: 'load', timeout: 20000 });
  await until(page, 'the first frames after the reload', 's.frames >= 5');
  const pref = k => page.evaluate(k => Module.ccall('elevens_pref_int', 'number', ['string', 'number'], [k, -1]), k);
  const kept = await pref('webcheck'), firstStart = await pref('firststart');
  if (kept !== 4242) fail(`after the reload the preference reads ${kept}, not 4242`);
  if (firstStart !== 1) fail(`after the reload the first-start box counts as not shown (${firstStart})`);

  // A browser without storage: the game plays on in memory and the page says so.
  const bare = await browser.newPage();
  bare.on('pageerror', e => logs.push('page error: ' + e.message));
  await bare.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
  await bare.goto(address, { waitUntil: 'load', timeout: 20000 });
  await until(bare, 'the first frames without storage', 's.frames >= 5');
  const note = await bare.evaluate(() => document.getElementById('message').textContent);
  if (!/no data/.test(note)) fail(`without storage the page says "${note}"`);
  await bare.close();

  const size = f => fs.statSync(path.join(root, 'build/web', f)).size;
  const gz = f => require('zlib').gzipSync(fs.readFileSync(path.join(root, 'build/web', f)), { level: 9 }).length;
  console.log(JSON.stringify({
    first_frame_ms: Math.round(firstFrameMs), match_ms_per_frame: +msPerFrame.toFixed(2),
    match_ms_in_game_code: +workPerFrame.toFixed(2),
    wasm_bytes: size('elevens.wasm'), data_bytes: size('elevens.data'),
    served_gzip_bytes: gz('elevens.wasm') + gz('elevens.data') + gz('elevens.js'),
    screenshots: [path.join(out, 'web-844x390.png'), path.join(out, 'web-390x844.png')],
  }));
  console.log('web check passed');
  fs.rmSync(profile, { recursive: true, force: true });
  finish(0);
}

main().catch(e => fail(e.message));
