// The web build in a real browser: headless Chromium with software WebGL loads the served
// page over a throttled link with a cold cache, waits for frames, finds the pitch on a
// screenshot, holds the stick and taps a button by touch, pauses the match with the back
// gesture and lets it go on with a second, hides the page for 10 s in a
// match, writes a preference and finds it again after a reload from a link that names the
// store as files to write, starts again from the cache with the server stopped, picks up
// a new build served over the old one, plays the route from the team choice into a match
// by taps at pixel ratio 3, and moves the controls in from emulated safe-area insets.
// Every step has its own time limit. Prints the figures.
//   node web/check.cjs [--out DIR]      (scripts/web --check runs it)
'use strict';
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const root = path.resolve(__dirname, '..');
const outArg = process.argv.indexOf('--out');
const out = outArg > 0 ? process.argv[outArg + 1] : path.join(root, 'build/web-check');
const web = path.join(root, 'build/web');

let server, browser, logs = [], failed = false, current = 'starting';
const scratch = [];  // folders made by the check, removed once it passes
const figures = {};
function fail(why) {
  if (failed) return;
  failed = true;
  console.error(`web check FAILED in "${current}": ${why}`);
  if (logs.length) console.error('last page messages:\n  ' + logs.slice(-15).join('\n  '));
  finish(1);
}
function finish(code) {
  if (server) server.kill();
  const closing = browser ? browser.close().catch(() => {}) : Promise.resolve();
  closing.then(() => process.exit(code));
  setTimeout(() => process.exit(code), 3000).unref();
}

// A step of the check, failed when it takes longer than `seconds`.
async function step(name, seconds, fn) {
  current = name;
  const t0 = Date.now();
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`not done within ${seconds} s`)), seconds * 1000);
  });
  try {
    await Promise.race([fn(), limit]);
  } catch (e) {
    fail(e.message);
    throw e;
  } finally {
    clearTimeout(timer);
  }
  console.log(`web check: ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
}

let puppeteer;
try {
  puppeteer = require(path.join(root, 'build/web-check/node_modules/puppeteer-core'));
} catch (e) {
  fail('puppeteer-core is not installed in build/web-check (scripts/web --check installs it)');
}
for (const f of ['index.html', 'sw.js'])
  if (!fs.existsSync(path.join(web, f))) fail(`build/web/${f} is missing: run scripts/web`);

// The server prints its address once it listens, and with --count each response's bytes.
let served = 0, sentFiles = [];
function serve(dir, port = 0) {
  return new Promise((resolve, reject) => {
    server = spawn('python3', [path.join(root, 'web/serve.py'), '--bind', '127.0.0.1', '--port', String(port),
      '--dir', dir, '--count'], { stdio: ['ignore', 'pipe', 'inherit'] });
    let pending = '';
    server.stdout.on('data', d => {
      const lines = (pending + String(d)).split('\n');
      pending = lines.pop();
      for (const line of lines) {
        const sent = /^sent (\S+) (\d+)$/.exec(line);
        if (sent) { served += Number(sent[2]); sentFiles.push(sent[1]); }
        const m = /http:\/\/\S+/.exec(line);
        if (m) resolve(m[0]);
      }
    });
    server.on('exit', c => reject(new Error('the web server stopped with status ' + c)));
  });
}
function stopServer() {
  return new Promise(resolve => {
    server.removeAllListeners('exit');
    server.on('exit', resolve);
    server.kill();
    server = null;
  });
}

// Waits for the page's state to satisfy `test` (a function source over `s`).
async function until(page, what, test, timeout = 30000) {
  try {
    await page.waitForFunction(`(() => { if (Module.pageError) return true; const s = Module.elevens; return s && (${test}); })()`,
      { timeout, polling: 50 });
  } catch (e) {
    throw new Error(`${what}: not seen within ${timeout / 1000} s`);
  }
  const err = await page.evaluate(() => Module.pageError);
  if (err) throw new Error(`${what}: the page failed: ${err}`);
}
const state = page => page.evaluate(() => Module.elevens);
const frames = async (page, n) => {
  const f = (await state(page)).frames;
  await until(page, `${n} more frames`, `s.frames >= ${f + n}`, 10000);
};
const sleep = ms => new Promise(r => setTimeout(r, ms));
const buttons = page => page.evaluate(() => JSON.parse(Module.ccall('elevens_shown_buttons', 'string', [], [])))
  .then(list => list.map(([x, y, w, h, live, caption]) => ({ x, y, w, h, live, caption })));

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

// Touches in CSS pixels; the game's positions are drawing-buffer pixels.
async function touch(client, type, points) {
  await client.send('Input.dispatchTouchEvent', { type, touchPoints: points });
}
async function tapAt(page, client, x, y) {
  const s = await state(page);
  const k = s.width / (await page.evaluate(() => innerWidth));
  await touch(client, 'touchStart', [{ x: x / k, y: y / k, id: 9 }]);
  await frames(page, 2);
  await touch(client, 'touchEnd', []);
  await frames(page, 2);
}
const tap = (page, client, b) => tapAt(page, client, b.x + b.w / 2, b.y + b.h / 2);

// The first-start box goes with Return, the advertisement early in the half with its close
// button; both hold the match while they show.
async function clearBoxes(page, client) {
  for (const end = Date.now() + 8000; Date.now() < end;) {
    const s = await state(page);
    if (!s.modal) { await frames(page, 5); continue; }
    await page.keyboard.press('Enter');
    await frames(page, 3);
    const t = await state(page);
    if (t.modal) { await tapAt(page, client, t.adCloseAt[0], t.adCloseAt[1]); return; }
  }
  if ((await state(page)).modal) throw new Error('a message or advertisement box would not close');
}

// Time inside the game's frames per frame, over `ms` of the match.
async function frameWork(page, ms) {
  const work = () => page.evaluate(() => ({ ...Module.frameWork, frames: Module.elevens.frames }));
  const t0 = Date.now(), w0 = await work();
  await sleep(ms);
  const w1 = await work();
  return { work: (w1.ms - w0.ms) / (w1.n - w0.n), perFrame: (Date.now() - t0) / (w1.frames - w0.frames) };
}

const visibility = (page, hidden) => page.evaluate(h => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

const launch = profile => puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, protocolTimeout: 30000,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--autoplay-policy=no-user-gesture-required'],
});
function watch(page) {
  page.on('console', m => logs.push(m.text()));
  page.on('pageerror', e => logs.push('page error: ' + (e.stack || e.message).split('\n').slice(0, 12).join('\n    ')));
  return page;
}

async function main() {
  fs.mkdirSync(out, { recursive: true });
  let url = await serve(web);
  const port = Number(new URL(url).port);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'elevens-web-check-'));
  browser = await launch(profile);
  const page = watch(await browser.newPage());
  await page.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
  const client = await page.target().createCDPSession();
  const address = () => url + 'index.html?scene=stadium1&seed=7';

  await step('first visit, cold cache, 9 Mbit/s with 170 ms round trips', 60, async () => {
    await client.send('Network.emulateNetworkConditions',
      { offline: false, latency: 170, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 });
    // The loading bar's widths, as the page shows them.
    await page.evaluateOnNewDocument(() => {
      window.elevensBarSeen = [];
      const look = () => {
        const bar = document.getElementById('bar');
        if (bar) window.elevensBarSeen.push(bar.style.width);
        if (!window.Module || !Module.elevens) requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
    served = 0;
    sentFiles = [];
    await page.goto(address(), { waitUntil: 'load', timeout: 30000 });
    await until(page, 'the first frames of the match', 's.frames >= 30 && s.scene === "stadium1"', 40000);
    figures.first_frame_throttled_ms = Math.round(await page.evaluate(() => Module.firstFrameMs));
    const bar = [...new Set((await page.evaluate(() => window.elevensBarSeen)).map(parseFloat))];
    const between = bar.filter(w => w > 0 && w < 100);
    if (between.length < 3) throw new Error(`the loading bar showed no progress: ${bar.join(', ')}`);
    if (bar.some((w, i) => i > 0 && w < bar[i - 1])) throw new Error(`the loading bar went back: ${bar.join(', ')}`);
    figures.loading_bar_steps = bar.length;
    // The service worker keeps the build once the game has drawn.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await sleep(500);
    figures.first_visit_bytes = served;
    figures.first_visit_files = sentFiles.length;
    await client.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  });

  await step('the match at pixel ratio 1: boxes, frame time, the pitch', 30, async () => {
    await clearBoxes(page, client);
    const w = await frameWork(page, 3000);
    figures.match_ms_per_frame_ratio1 = +w.perFrame.toFixed(2);
    figures.match_ms_in_game_code_ratio1 = +w.work.toFixed(2);
    const l = await looks(page, await page.screenshot());
    if (l.colours < 50) throw new Error(`the landscape screenshot is blank (${l.colours} colours)`);
    if (l.green < 0.2) throw new Error(`the landscape screenshot shows no pitch (${(100 * l.green).toFixed(1)} % grass)`);
  });

  await step('the stick held and "shot" tapped by touch', 20, async () => {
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
    if (!(Math.abs(s.stickX) > 0.3)) throw new Error(`the stick pushed right reads ${s.stickX}${s.modal ? ' (a box is open over the match)' : ''}`);
    const shots = s.shot;
    await touch(client, 'touchStart', [held, shot]);
    await frames(page, 3);
    await touch(client, 'touchMove', [held]);
    await frames(page, 2);
    s = await state(page);
    if (!(s.shot > shots)) throw new Error('a tap on "shot" was not seen');
    if (!(Math.abs(s.stickX) > 0.3)) throw new Error('the stick let go while "shot" was tapped');
    await touch(client, 'touchEnd', []);
    await frames(page, 3);
    if ((await state(page)).stickX !== 0) throw new Error('the stick stays pushed after the thumb left it');
  });

  await step('the back gesture pauses the match and a second one lets it go on', 20, async () => {
    const here = page.url();
    await page.evaluate(() => history.back());
    await until(page, 'the pause after the back gesture', 's.paused && s.modal', 10000);
    if (page.url() !== here) throw new Error(`the back gesture left the page for ${page.url()}`);
    await page.evaluate(() => history.back());
    await until(page, 'the match going on after a second back gesture', '!s.paused && !s.modal', 10000);
  });

  await step('a preference written back to IndexedDB at its commit', 15, async () => {
    const saves = await page.evaluate(() => Module.saves);
    await page.evaluate(() => Module.ccall('elevens_set_pref_int', null, ['string', 'number'], ['webcheck', 4242]));
    await page.waitForFunction(`Module.saves > ${saves}`, { timeout: 10000 })
      .catch(() => { throw new Error('the commit was not written back to IndexedDB'); });
  });

  await step('the page said hidden and shown again', 15, async () => {
    await visibility(page, true);
    await frames(page, 2);
    if (!(await state(page)).paused) throw new Error('a hidden page does not pause the game');
    await visibility(page, false);
    await frames(page, 2);
    if ((await state(page)).paused) throw new Error('the game stays paused when the page shows again');
    await page.evaluate(() => { delete document.hidden; });
  });

  await step('the phone turned to 390 x 844', 20, async () => {
    await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
    await until(page, 'the portrait layout', 's.width === 390 && s.height === 844', 10000);
    await frames(page, 10);
    const p = await looks(page, await page.screenshot());
    if (p.colours < 50 || p.green < 0.1) throw new Error(`the portrait screenshot shows no pitch (${(100 * p.green).toFixed(1)} % grass)`);
  });

  // Opened again from a link that also names the store as files to write and read: those
  // are left out, and the preference is still there.
  await step('the preference after a reload from a link naming the store', 30, async () => {
    await page.goto(address() + '&record=/save/prefs.sqlite&script=/save/prefs.sqlite&screenshot=1:/save/prefs.sqlite',
      { waitUntil: 'load', timeout: 20000 });
    await until(page, 'the first frames after the reload', 's.frames >= 5');
    const pref = k => page.evaluate(k => Module.ccall('elevens_pref_int', 'number', ['string', 'number'], [k, -1]), k);
    const kept = await pref('webcheck'), firstStart = await pref('firststart');
    if (kept !== 4242) throw new Error(`after the reload the preference reads ${kept}, not 4242`);
    if (firstStart !== 1) throw new Error(`after the reload the first-start box counts as not shown (${firstStart})`);
  });

  await step('a second visit with the server stopped, from the cache', 30, async () => {
    await stopServer();
    await page.goto(address(), { waitUntil: 'load', timeout: 20000 });
    await until(page, 'the first frames from the cache', 's.frames >= 5 && s.scene === "stadium1"', 20000);
    figures.second_visit_offline_ms = Math.round(await page.evaluate(() => Module.firstFrameMs));
  });

  await step('a new build served over the old one, picked up whole', 60, async () => {
    const inputs = fs.readFileSync(path.join(root, 'build/web-cmake/stamp-inputs'), 'utf8').trim().split('\n');
    const next = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'elevens-next-')), 'web');
    execFileSync('python3', [path.join(root, 'web/stamp.py'), '--out', next, '--note', 'check ' + Date.now(),
      ...inputs.map(f => path.resolve(root, f))], { cwd: root, stdio: 'ignore' });
    const version = /"version": "([0-9a-f]+)"/.exec(fs.readFileSync(path.join(next, 'sw.js'), 'utf8'))[1];
    const old = await page.evaluate(() => elevensBuild.version);
    url = await serve(next, port);
    await page.goto(address(), { waitUntil: 'load', timeout: 20000 });
    await until(page, 'the first frames of the new build', 's.frames >= 5');
    const seen = await page.evaluate(() => elevensBuild.version);
    if (seen !== version) throw new Error(`the page is build ${seen} (old ${old}), not the new ${version}`);
    const table = await page.evaluate(() => Object.values(elevensBuild.files).map(f => f.url));
    const loaded = await page.evaluate(() => performance.getEntriesByType('resource').map(e => new URL(e.name).pathname.slice(1)));
    const strangers = loaded.filter(f => /\.[0-9a-f]{10}\./.test(f) && !table.includes(f));
    if (strangers.length) throw new Error(`the new page loaded files of another build: ${strangers.join(', ')}`);
    // Software rendering keeps this browser too busy for a worker's update while the game
    // draws: the game rests while the new worker installs.
    await page.evaluate(() => Module.pauseMainLoop());
    await page.waitForFunction(v => caches.keys().then(k => k.length === 1 && k[0] === 'elevens-' + v), { timeout: 20000, polling: 200 }, version)
      .catch(async () => {
        const workers = await page.evaluate(() => navigator.serviceWorker.getRegistration().then(r =>
          ['installing', 'waiting', 'active'].map(k => `${k}: ${r[k] ? r[k].state : '-'}`).join(', ')));
        throw new Error(`the caches after the update: ${await page.evaluate(() => caches.keys())} (workers ${workers})`);
      });
    await page.evaluate(() => Module.resumeMainLoop());
    scratch.push(path.dirname(next));
  });

  // A phone's browser runs no frames at all for a page in the background: here the page is
  // frozen (hidden, no frames), then made active and shown again. Last for this page: the
  // browser's service-worker calls for it hang after a freeze.
  await step('the page hidden 10 s in the match, the clock the same after', 60, async () => {
    await clearBoxes(page, client);
    await until(page, 'the kick-off', 's.matchClock && s.matchClock !== "2\'30" && !s.modal', 40000);
    await frames(page, 30);
    const before = await state(page);
    await client.send('Page.setWebLifecycleState', { state: 'frozen' });
    await sleep(10000);
    await client.send('Page.setWebLifecycleState', { state: 'active' });
    await client.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    await frames(page, 3);
    const after = await state(page);
    if (after.paused) throw new Error('the game stays paused when the page shows again');
    figures.clock_before_hiding = before.matchClock;
    figures.clock_after_hiding = after.matchClock;
    if (!(before.matchTime - after.matchTime < 0.3))
      throw new Error(`the clock went from ${before.matchClock} to ${after.matchClock} over the 10 s hidden`);
  });

  // A browser without storage: the game plays on in memory and the page says so.
  await step('a browser that keeps no data', 30, async () => {
    const bare = watch(await browser.newPage());
    await bare.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
    await bare.goto(address(), { waitUntil: 'load', timeout: 20000 });
    await until(bare, 'the first frames without storage', 's.frames >= 5');
    const note = await bare.evaluate(() => document.getElementById('message').textContent);
    if (!/no data/.test(note)) throw new Error(`without storage the page says "${note}"`);
    await bare.close();
  });

  // A new phone: the first start, at pixel ratio 3, played by taps on what each screen shows.
  // The first page's match would draw beside it on the one GPU and be timed with it.
  await page.close();
  const phoneContext = await browser.createBrowserContext();
  const phone = watch(await phoneContext.newPage());
  await phone.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
  const phoneClient = await phone.target().createCDPSession();
  const route = [];
  await step('the touch route from the team choice into a match at pixel ratio 3', 120, async () => {
    await phone.goto(url + 'index.html', { waitUntil: 'load', timeout: 20000 });
    await until(phone, 'the first screen', 's.frames >= 10 && s.scene !== ""');
    let chosen = false;
    for (;;) {
      const s = await state(phone);
      if (route[route.length - 1] !== s.scene) route.push(s.scene);
      if (s.scene === 'stadium1') break;
      const live = (await buttons(phone)).filter(b => b.live);
      const named = re => live.find(b => re.test(b.caption));
      let target;
      if (s.modal) target = live[0];
      else if (s.scene === 'SelectPlayerTeam') target = live.find(b => b.caption === '');
      else if (s.scene === 'SelectOppoTeam') target = live.filter(b => b.caption === '')[1];
      else if (s.scene === 'Menu') target = named(/^friendly$/i);
      else if (s.scene === 'Strategy') {
        // A formation first, then play.
        target = chosen ? named(/^play$/i) : live.find(b => b.caption !== '' && !/^play$/i.test(b.caption));
        chosen = true;
      } else if (s.scene === 'Opponent') target = live.reduce((a, b) => (!a || b.w * b.h > a.w * a.h ? b : a), null);
      if (!target) { await frames(phone, 10); continue; }
      await tap(phone, phoneClient, target);
      await frames(phone, 10);
    }
    figures.touch_route = route.join(' > ');
    for (const screen of ['SelectPlayerTeam', 'Menu', 'SelectOppoTeam', 'Strategy', 'Opponent', 'stadium1'])
      if (!route.includes(screen)) throw new Error(`the route never showed ${screen}: ${figures.touch_route}`);
    figures.full_screen_on_first_touch = await phone.evaluate(() => Module.fullscreen === true);
    figures.landscape_lock = await phone.evaluate(() => Module.landscape === true);
    if (!figures.full_screen_on_first_touch) throw new Error('the first touch did not bring full screen');
  });

  await step('the match at pixel ratio 3: frame work and the render scale', 40, async () => {
    await until(phone, 'the match drawn', 's.frames >= 30', 20000);
    await clearBoxes(phone, phoneClient);
    // The scale settles from its cap first.
    await sleep(4000);
    const w = await frameWork(phone, 3000);
    const s = await state(phone);
    figures.match_ms_per_frame_ratio3 = +w.perFrame.toFixed(2);
    figures.match_ms_in_game_code_ratio3 = +w.work.toFixed(2);
    figures.scene_scale_ratio3 = +s.sceneScale.toFixed(3);
    figures.canvas_ratio_ratio3 = +s.canvasRatio.toFixed(3);
    figures.drawing_buffer_ratio3 = `${s.width}x${s.height}`;
    figures.frame_work_ratio3_over_ratio1 = +(w.work / figures.match_ms_in_game_code_ratio1).toFixed(2);
  });

  await step('emulated safe-area insets move the menu button and the stick', 20, async () => {
    const menuButton = async () => {
      const height = (await state(phone)).height;
      return (await buttons(phone)).find(b => b.caption === '' && b.y < 0.3 * height);
    };
    const m0 = await menuButton(), s0 = await state(phone);
    if (!m0) throw new Error('no menu button in the match');
    const insets = { top: 0, left: 47, bottom: 21, right: 47 };
    await phoneClient.send('Emulation.setSafeAreaInsetsOverride', { insets });
    await until(phone, 'the insets in the game', `s.insets[0] > 0`, 5000);
    await frames(phone, 3);
    const m1 = await menuButton(), s1 = await state(phone);
    const k = s1.width / 844;
    figures.menu_button_moved_px = Math.round(m1.x - m0.x);
    if (Math.abs(m1.x - m0.x - insets.left * k) > 1) throw new Error(`the menu button moved ${m1.x - m0.x} px, not ${insets.left * k}`);
    if (Math.abs(s1.stickAt[0] - s0.stickAt[0] - insets.left * k) > 1 || Math.abs(s0.stickAt[1] - s1.stickAt[1] - insets.bottom * k) > 1)
      throw new Error(`the stick moved from ${s0.stickAt} to ${s1.stickAt}`);
    if (!(s1.shotAt[0] < s0.shotAt[0])) throw new Error('the shot button did not move in from the right');
  });

  await step('screenshots at 844 x 390 and 390 x 844 with insets', 30, async () => {
    await phone.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
    // The emulated ratio changes without the resize a browser's zoom would bring.
    await phone.evaluate(() => window.dispatchEvent(new Event('resize')));
    await until(phone, 'the landscape layout', 's.width === 1688', 10000).catch(async e => {
      const s = await state(phone);
      throw new Error(`${e.message} (${s.width}x${s.height}, page ${await phone.evaluate(() => [innerWidth, innerHeight, devicePixelRatio, !!document.fullscreenElement])})`);
    });
    await frames(phone, 20);
    // At pixel ratio 2, written at the page's CSS size.
    const shot = (file, width, height) =>
      phone.screenshot({ path: path.join(out, file), clip: { x: 0, y: 0, width, height, scale: 0.5 } });
    await shot('web-844x390.png', 844, 390);
    await phoneClient.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, left: 0, bottom: 34, right: 0 } });
    await phone.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
    await until(phone, 'the portrait layout', 's.width === 780 && s.insets[1] > 0', 10000);
    await frames(phone, 20);
    await shot('web-390x844.png', 390, 844);
    figures.screenshots = [path.join(out, 'web-844x390.png'), path.join(out, 'web-390x844.png')];
  });

  console.log(JSON.stringify(figures));
  // Targets on a developer's machine, told rather than enforced: the timings follow its load.
  for (const [what, value, most] of [['bytes served for a first visit', figures.first_visit_bytes, 1.2e6],
    ['ms to the first frame on the throttled link, cold cache', figures.first_frame_throttled_ms, 3000],
    ['ms to the first frame from the cache, server stopped', figures.second_visit_offline_ms, 600],
    ['frame work at pixel ratio 3 over ratio 1', figures.frame_work_ratio3_over_ratio1, 1.5]])
    console.log(`web check: ${what}: ${value} (target at most ${most}: ${value <= most ? 'met' : 'missed'})`);
  console.log('web check passed');
  for (const dir of [profile, ...scratch]) fs.rmSync(dir, { recursive: true, force: true });
  finish(0);
}

main().catch(e => fail(e.message));
