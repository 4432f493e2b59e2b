// The screens on a phone page: each opened from a link (?scene=) at 844 x 390 and 390 x 844
// CSS pixels, pixel ratio 3, with a notch's safe-area insets, in headless Chromium. Writes
// OUT/web-NAME-WxH.png at CSS size and fails when a button the screen shows is under 44 CSS
// pixels or reaches into the insets.
//   node web/screens.cjs [--out DIR]      (scripts/web --screens runs it)
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const root = path.resolve(__dirname, '..');
const outArg = process.argv.indexOf('--out');
const out = outArg > 0 ? process.argv[outArg + 1] : path.join(root, 'build/web-screens');
const puppeteer = require(path.join(root, 'build/web-check/node_modules/puppeteer-core'));

const scenes = [['select-team', 'SelectPlayerTeam'], ['menu', 'Menu'], ['select-opponent', 'SelectOppoTeam'],
  ['formation', 'Strategy'], ['prematch', 'Opponent'], ['match', 'stadium1']];
const shapes = [[844, 390, { top: 0, left: 47, bottom: 21, right: 47 }], [390, 844, { top: 47, left: 0, bottom: 34, right: 0 }]];
const ratio = 3, finger = 44;

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'web/serve.py'), '--bind', '127.0.0.1', '--port', '0',
      '--dir', path.join(root, 'build/web')], { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', d => {
      const m = /http:\/\/\S+/.exec(String(d));
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', c => reject(new Error('the web server stopped with status ' + c)));
  });
}

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const { server, url } = await serve();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'elevens-screens-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, protocolTimeout: 60000,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  let faults = 0;
  try {
    for (const [w, h, insets] of shapes)
      for (const [name, scene] of scenes) {
        const page = await browser.newPage();
        const client = await page.target().createCDPSession();
        await client.send('Emulation.setSafeAreaInsetsOverride', { insets });
        await page.setViewport({ width: w, height: h, hasTouch: true, isMobile: true, deviceScaleFactor: ratio });
        await page.goto(url + `index.html?scene=${scene}&seed=7`);
        await page.waitForFunction('Module.elevens && Module.elevens.frames > 90', { timeout: 60000, polling: 100 });
        const shown = await page.evaluate(() => JSON.parse(Module.ccall('elevens_shown_buttons', 'string', [], [])));
        const k = await page.evaluate(() => Module.elevens.width / innerWidth);
        for (const [x, y, bw, bh, live, caption] of shown) {
          if (!live) continue;
          const css = { x: x / k, y: y / k, w: bw / k, h: bh / k };
          const where = `${name} at ${w}x${h}: button '${caption}' (${css.x.toFixed(0)},${css.y.toFixed(0)} ${css.w.toFixed(0)}x${css.h.toFixed(0)} CSS px)`;
          if (Math.min(css.w, css.h) < finger - 0.5) { console.log(`${where} under ${finger} CSS px`); faults++; }
          if (css.x < insets.left - 0.5 || css.y < insets.top - 0.5 || css.x + css.w > w - insets.right + 0.5 ||
              css.y + css.h > h - insets.bottom + 0.5) { console.log(`${where} in the insets`); faults++; }
        }
        const file = path.join(out, `web-${name}-${w}x${h}.png`);
        await page.screenshot({ path: file, clip: { x: 0, y: 0, width: w, height: h, scale: 1 / ratio } });
        console.log('wrote ' + file);
        await page.close();
      }
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (faults) { console.log(`${faults} buttons too small or in the insets`); process.exit(1); }
}

main().catch(e => { console.error('web screens FAILED: ' + e.message); process.exit(1); });
