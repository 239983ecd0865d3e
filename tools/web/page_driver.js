// What the page checks share: a headless Chromium, the game's dump read
// through the page, waits on it, screenshots that must show a picture, and
// the boxes of the game's controls in page pixels.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const GAME_STATE = { COUNT: 0, PLAY: 1, PAUSED: 2, FINISHED: 3, COMPLETED: 4 };
const tally = { passed: 0, failed: 0 };

function check(what, ok, detail = '') {
  if (ok) ++tally.passed;
  else ++tally.failed;
  console.log(`  ${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  return ok;
}

// A goal this machine may not reach (software GL, shared cores): told with
// its figure, but not a failure of the check.
function goal(what, ok, detail = '') {
  console.log(`  ${ok ? 'goal' : 'miss'} ${what}${detail ? ': ' + detail : ''}`);
  return ok;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Debian's Chromium, headless, on an empty profile; the sandbox needs a user
// other than root.
async function launch(extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gravehill-chromium-'));
  const chromium = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`].concat(extraArgs);
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, ignoreDefaultArgs: true,
                                           defaultViewport: null });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

function watchErrors(page) {
  page.on('console', (m) => { if (m.type() === 'error') console.log('  page: ' + m.text()); });
  page.on('pageerror', (e) => console.log('  page error: ' + e.message));
}

async function dump(page) {
  return page.evaluate(() => (typeof Module !== 'undefined' && Module.ghDump && typeof _gh_dump === 'function'
                               ? Module.ghDump() : null));
}

// Polls the game's dump until `test` holds; the last dump, or null on time-out.
async function waitFor(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    try {
      last = await dump(page);
      if (last && test(last)) return last;
    } catch (e) { /* the page is loading */ }
    await sleep(250);
  }
  console.log(`  (gave up waiting for ${what} after ${seconds} s; last scene: ${last ? last.scene : 'none'})`);
  return null;
}

const find = (d, test) => d.objects.find(test);
const gameManager = (d) => {
  const o = find(d, (x) => x.components.GameManager);
  return o ? o.components.GameManager : null;
};
const carX = (d) => {
  const car = find(d, (o) => o.tag === 'Car');
  return car ? car.position[0] : NaN;
};

// The colours of a PNG, counted on a 160x90 copy (in 15-bit steps).
async function colourCount(page, file) {
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = 160, c.height = 90;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0, 160, 90);
    const px = g.getImageData(0, 0, 160, 90).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4) seen.add((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | px[i + 2] >> 3);
    return seen.size;
  }, fs.readFileSync(file).toString('base64'));
}

// A screenshot, and whether it shows a picture rather than one flat colour.
async function screenshot(page, file) {
  await page.screenshot({ path: file });
  const colours = await colourCount(page, file);
  check(`${path.basename(file)} is a picture`, colours > 50, `${colours} colours`);
}

// A control's box in page pixels (with `finger`, the box a finger presses it in).
const boxOf = (page, target, finger = false) => page.evaluate((t, f) => Module.ghControlBox(t, f), target, finger);

async function centreOf(page, target) {
  const box = await boxOf(page, target);
  if (!box) return null;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function tap(page, target) {
  const at = await centreOf(page, target);
  if (at) await page.touchscreen.tap(at.x, at.y);
  return at !== null;
}

// Runs a check's main and ends the process with its tally: status 0 only
// when something passed and nothing failed.
function run(name, main) {
  main().catch((e) => {
    console.log('  FAIL ' + (e && e.stack || e));
    ++tally.failed;
  }).finally(() => {
    console.log(`${name}: ${tally.passed} passed, ${tally.failed} failed`);
    process.exit(tally.failed === 0 && tally.passed > 0 ? 0 : 1);
  });
}

module.exports = { run, GAME_STATE, tally, check, goal, sleep, launch, watchErrors, dump, waitFor, find, gameManager, carX,
                   colourCount, screenshot, boxOf, centreOf, tap };
