// Plays the page in headless Chromium as a player would: waits for the garage,
// starts a race by touch, holds the gas with a finger until the results show,
// then reloads the page and finds the cash still saved. Screenshots of the
// garage and the race go to OUT_DIR and must not be blank.
//   node tools/web/browser_test.js URL OUT_DIR     (NODE_PATH names puppeteer-core)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const [url, outDir] = process.argv.slice(2);
const GAME_STATE = { COUNT: 0, PLAY: 1, PAUSED: 2, FINISHED: 3, COMPLETED: 4 };
let passed = 0, failed = 0;

function check(what, ok, detail = '') {
  if (ok) ++passed;
  else ++failed;
  console.log(`  ${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  return ok;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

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

// A screenshot, and whether it shows a picture rather than one flat colour.
async function screenshot(page, name) {
  const file = path.join(outDir, name);
  await page.screenshot({ path: file });
  const colours = await page.evaluate(async (data) => {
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
  check(`${name} is a picture`, colours > 50, `${colours} colours`);
}

async function centreOf(page, target) {
  const box = await page.evaluate((t) => Module.ghControlBox(t), target);
  if (!box) return null;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gravehill-chromium-'));
  const chromium = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                '--window-size=1280,720'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, ignoreDefaultArgs: true,
                                           defaultViewport: { width: 1280, height: 720, hasTouch: true } });
  try {
    const page = await browser.newPage();
    page.on('console', (m) => { if (m.type() === 'error') console.log('  page: ' + m.text()); });
    page.on('pageerror', (e) => console.log('  page error: ' + e.message));
    await page.goto(url, { waitUntil: 'load' });

    // The garage (or the first race, where there is no garage yet).
    let d = await waitFor(page, 'the first scene', (x) => x.scene && x.frame > 30, 120);
    if (!check('the game starts', d !== null)) return;
    const loadingHidden = await page.evaluate(() => document.getElementById('loading').classList.contains('done'));
    check('the loading screen gives way to the game', loadingHidden);
    // A page driven through the debugging protocol counts as touched from the
    // start, so the browser's lock on sound cannot be seen here; only that
    // sound runs once the player has touched the game.
    console.log(`  (sound before the first touch: ${await page.evaluate(() => Module.ghAudioState())})`);
    if (d.scene === 'Garage') {
      await screenshot(page, 'garage.png');
      const play = find(d, (o) => o.components.GarageButton && o.live);
      const at = play && await centreOf(page, play.path);
      if (!check('the garage has a play button', at !== null)) return;
      await page.touchscreen.tap(at.x, at.y);
      d = await waitFor(page, 'the race', (x) => x.scene.startsWith('Level_'), 120);
      if (!check('the play button starts a race', d !== null)) return;
    } else {
      console.log(`  (no garage in this build: the page opened ${d.scene})`);
    }
    const racing = (x) => gameManager(x) !== null && [GAME_STATE.COUNT, GAME_STATE.PLAY].includes(gameManager(x).state);
    d = await waitFor(page, 'the countdown', racing, 60);
    if (!check('the race counts down', d !== null)) return;
    // The first race of a new game opens with the controls help, which the
    // player closes with a tap on its close button.
    const helpOpen = (x) => find(x, (o) => o.path === 'Canvas/Help/HelpPanel' && o.live);
    const help = await waitFor(page, 'the controls help', helpOpen, 5);
    if (check('the first race opens with the controls help', help !== null)) {
      const close = await centreOf(page, 'Canvas/Help/HelpPanel/Card/CloseButton');
      if (close) await page.touchscreen.tap(close.x, close.y);
      d = await waitFor(page, 'the help to close', (x) => !helpOpen(x), 20);
      check('a tap closes the controls help', d !== null);
    }

    // Gas held with a finger until the race is over.
    const gas = await centreOf(page, 'GasButton');
    if (!check('the race shows a gas button', gas !== null)) return;
    await page.touchscreen.touchStart(gas.x, gas.y);
    check('the first touch unlocks the sound', await page.evaluate(async () => {
      for (let i = 0; i < 20 && Module.ghAudioState() !== 'running'; ++i) await new Promise((r) => setTimeout(r, 100));
      return Module.ghAudioState() === 'running';
    }));
    d = await waitFor(page, 'the race to start', (x) => gameManager(x).state === GAME_STATE.PLAY, 30);
    const startX = carX(d);
    d = await waitFor(page, 'the car to move', (x) => carX(x) > startX + 20, 60);
    check('the car drives while the gas is held', d !== null, d ? `x ${startX.toFixed(1)} -> ${carX(d).toFixed(1)}` : '');
    await screenshot(page, 'race.png');
    // Losing focus pauses the race as on the desktop; the pause menu resumes it
    // and the finger goes back on the gas.
    await page.touchscreen.touchEnd();
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    d = await waitFor(page, 'the pause', (x) => gameManager(x).state === GAME_STATE.PAUSED, 20);
    check('losing focus pauses the race', d !== null);
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
    const resume = d && find(d, (o) => o.name === 'Resume' && o.live);
    const resumeAt = resume && await centreOf(page, resume.path);
    if (resumeAt) await page.touchscreen.tap(resumeAt.x, resumeAt.y);
    d = await waitFor(page, 'the race to go on', (x) => gameManager(x).state === GAME_STATE.PLAY, 20);
    check('the pause menu resumes the race', d !== null);
    await page.touchscreen.touchStart(gas.x, gas.y);
    // Out of fuel and rolled to a stop, the player lets go and the results come.
    const car = (x) => find(x, (o) => o.tag === 'Car').components.CarController;
    d = await waitFor(page, 'the fuel to run out', (x) => car(x).isOutOfFuel && car(x).currentSpeedIndicator < 4, 300);
    check('the car runs out of fuel and stops', d !== null, d ? `at x ${carX(d).toFixed(1)}` : '');
    await page.touchscreen.touchEnd();
    d = await waitFor(page, 'the results', (x) => gameManager(x).state === GAME_STATE.COMPLETED, 60);
    if (!check('the race ends in the results', d !== null)) return;
    const results = d.objects.filter((o) => o.live && o.path.includes('Completed') && o.text);
    check('the results panel shows', results.length > 0, results.map((o) => o.text).join(' | '));
    await screenshot(page, 'results.png');
    const cash = d.store.cash;
    check('the race paid cash', cash > 0, `cash ${cash}`);
    const saved = await page.evaluate(async () => {
      for (let i = 0; i < 50 && !(Module.ghSaves > 0); ++i) await new Promise((r) => setTimeout(r, 100));
      return Module.ghSaves || 0;
    });
    check('the saves were written to the browser', saved > 0, `${saved} writes`);

    // A new visit finds the progress.
    await page.reload({ waitUntil: 'load' });
    d = await waitFor(page, 'the game after the reload', (x) => x.scene && x.frame > 5, 120);
    check('the cash is still there after a reload', d !== null && d.store.cash === cash,
          d ? `cash ${d.store.cash}` : 'no game');
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.log('  FAIL ' + (e && e.stack || e));
  ++failed;
}).finally(() => {
  console.log(`browser: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 && passed > 0 ? 0 : 1);
});
