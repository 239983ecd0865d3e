// Plays the page in headless Chromium as a player would: waits for the garage,
// starts a race by touch, holds the gas with a finger until the results show,
// goes back to the garage, reloads the page and finds the cash still saved,
// shares the run as a link, which opened races against the run's ghost (and a
// damaged link is told and changes nothing), then, on a screen of twice the
// pixel density, drives with a gamepad.
// Screenshots of the garage and the race go to OUT_DIR and must not be blank.
//   node tools/web/browser_test.js URL OUT_DIR     (NODE_PATH names puppeteer-core)
'use strict';
const { run, GAME_STATE, tally, check, sleep, launch, watchErrors, dump, waitFor, find, gameManager, carX, screenshot: shot,
        centreOf } = require('./page_driver');

const [url, outDir] = process.argv.slice(2);
const path = require('path');
const fs = require('fs');
const screenshot = (page, name) => shot(page, path.join(outDir, name));

// A gamepad that the page's gamepad interface reports; the test presses its
// buttons (standard layout: 0 A, 7 right trigger, 12 to 15 the d-pad).
async function connectPad(page) {
  await page.evaluate(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
    const pad = { id: 'Test pad', index: 0, connected: true, mapping: 'standard', timestamp: 1,
                  axes: [0, 0, 0, 0], buttons };
    Object.defineProperty(navigator, 'getGamepads', { configurable: true, value: () => [pad, null, null, null] });
    window.testPad = pad;
    const e = new Event('gamepadconnected');
    Object.defineProperty(e, 'gamepad', { value: pad });
    window.dispatchEvent(e);
  });
}

async function padButton(page, index, down) {
  await page.evaluate((i, d) => {
    window.testPad.buttons[i] = { pressed: d, touched: d, value: d ? 1 : 0 };
    window.testPad.timestamp += 1;
  }, index, down);
}

// Whether the canvas has one pixel for each screen pixel it covers, or as
// many as the "auto" picture's budget (1280x720 pixels) allows.
async function canvasPixels(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas'), r = c.getBoundingClientRect(), screen = Module.ghScreenRatio();
    const ratio = Math.min(screen, Math.sqrt((1280 * 720) / (r.width * r.height)));
    return { ok: Math.abs(c.width - r.width * ratio) <= 1 && Math.abs(c.height - r.height * ratio) <= 1,
             text: `${c.width}x${c.height} pixels for ${r.width}x${r.height} at screen ratio ${screen}` };
  });
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const { browser, close } = await launch(['--window-size=1280,720']);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 720, hasTouch: true });
    watchErrors(page);
    await page.goto(url, { waitUntil: 'load' });

    let d = await waitFor(page, 'the garage', (x) => x.scene === 'Garage' && x.frame > 30, 120);
    if (!check('the game opens the garage', d !== null)) return;
    const loadingHidden = await page.evaluate(() => document.getElementById('loading').classList.contains('done'));
    check('the loading screen gives way to the game', loadingHidden);
    const pixels = await canvasPixels(page);
    check('the canvas has a pixel per screen pixel', pixels.ok, pixels.text);
    // A page driven through the debugging protocol counts as touched from the
    // start, so the browser's lock on sound cannot be seen here; only that
    // sound runs once the player has touched the game.
    console.log(`  (sound before the first touch: ${await page.evaluate(() => Module.ghAudioState())})`);
    await screenshot(page, 'garage.png');
    const startCash = d.store.cash || 0;

    // Play, by touch.
    const play = find(d, (o) => o.components.GarageButton && o.live);
    const at = play && await centreOf(page, play.path);
    if (!check('the garage has a play button', at !== null)) return;
    await page.touchscreen.tap(at.x, at.y);
    d = await waitFor(page, 'the race', (x) => x.scene.startsWith('Level_') && gameManager(x) !== null, 120);
    if (!check('the play button starts a race', d !== null, d ? d.scene : '')) return;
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
    check('the race paid cash', cash > startCash, `cash ${startCash} -> ${cash}`);

    // Share: the button gives a link to the run (copied, or shown in a box to copy).
    page.on('dialog', (dialog) => dialog.accept());
    const share = find(d, (o) => o.live && o.tag === 'ShareRunButton');
    const shareAt = share && await centreOf(page, share.path);
    let sharedLink = '';
    if (check('the results offer to share the run', shareAt !== null)) {
      await page.touchscreen.tap(shareAt.x, shareAt.y);
      sharedLink = await page.waitForFunction(() => Module.ghSharedLink, { timeout: 20000 })
        .then((h) => h.jsonValue(), () => '');
      const base = url.split(/[?#]/)[0];
      check('sharing gives a link to the run', sharedLink.startsWith(base + '#run='), `${sharedLink.length} characters`);
      const told = await page.waitForFunction(() => Module.ghNotice, { timeout: 10000 }).then((h) => h.jsonValue(), () => '');
      check('the game says the link is ready', /link to the run/.test(told), told);
    }
    const raceScene = d.scene;

    // Back to the garage from the results, by touch.
    const back = find(d, (o) => o.live && o.tag === 'GoToGarageButton' && o.path.includes('Completed'));
    const backAt = back && await centreOf(page, back.path);
    if (!check('the results offer the garage', backAt !== null)) return;
    await page.touchscreen.tap(backAt.x, backAt.y);
    d = await waitFor(page, 'the garage again', (x) => x.scene === 'Garage' && x.frame > 5, 120);
    const cashShown = d && d.objects.some((o) => o.live && o.text && o.text.replace(/[^0-9]/g, '') === String(cash));
    check('the garage shows the new cash', d !== null && cashShown, d ? `cash ${d.store.cash}` : 'no garage');
    const saved = await page.evaluate(async () => {
      for (let i = 0; i < 50 && !(Module.ghSaves > 0); ++i) await new Promise((r) => setTimeout(r, 100));
      return Module.ghSaves || 0;
    });
    check('the saves were written to the browser', saved > 0, `${saved} writes`);

    // A new visit finds the progress; this time on a screen of twice the density.
    await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 2, hasTouch: true });
    await page.reload({ waitUntil: 'load' });
    d = await waitFor(page, 'the game after the reload', (x) => x.scene === 'Garage' && x.frame > 5, 120);
    check('the cash is still there after a reload', d !== null && d.store.cash === cash,
          d ? `cash ${d.store.cash}` : 'no game');
    const dense = await canvasPixels(page);
    check('at twice the density the canvas holds the picture\'s budget', dense.ok, dense.text);

    // The link opened (without adverts, as this test runs): after the usual
    // loading, a race on the run's road against its ghost, which goes where the run went.
    if (sharedLink) {
      const linked = await browser.newPage();
      await linked.setViewport({ width: 1280, height: 720, hasTouch: true });
      watchErrors(linked);
      await linked.goto(sharedLink.replace('#', '?ads=off#'), { waitUntil: 'load' });
      const ghostOf = (x) => find(x, (o) => o.path === 'Ghost');
      const against = (x) => x.scene === raceScene && gameManager(x) !== null && ghostOf(x) && ghostOf(x).live &&
        find(x, (o) => o.components.BestRun).components.BestRun.racingShared;
      let g = await waitFor(linked, 'the race against the shared run', against, 120);
      if (check('the link races against the shared run on its road', g !== null, g ? g.scene : '')) {
        const from = ghostOf(g).position[0];
        g = await waitFor(linked, 'the ghost to drive', (x) => ghostOf(x).position[0] > from + 20, 60);
        check('the ghost drives along the run', g !== null, g ? `x ${from.toFixed(1)} -> ${ghostOf(g).position[0].toFixed(1)}` : '');
        await screenshot(linked, 'shared-run.png');
      }
      await linked.close();
      // A damaged link: told on the screen, and the game starts as it was.
      const damaged = await browser.newPage();
      await damaged.setViewport({ width: 1280, height: 720, hasTouch: true });
      watchErrors(damaged);
      await damaged.goto(sharedLink.slice(0, sharedLink.length - 40).replace('#', '?ads=off#'), { waitUntil: 'load' });
      g = await waitFor(damaged, 'the garage after a damaged link', (x) => x.scene === 'Garage' && x.frame > 30, 120);
      const told = await damaged.evaluate(() => Module.ghNotice || '');
      check('a damaged link is told in the game', g !== null && /cannot be raced/.test(told), told);
      check('a damaged link changes nothing', g !== null && g.store.cash === cash, g ? `cash ${g.store.cash}` : '');
      await damaged.close();
    }

    // A gamepad: the first A shows the focus on play, the second presses it;
    // in the race the right trigger is the gas.
    await connectPad(page);
    await sleep(500);
    const garageCaps = (x) => x.objects.filter((o) => o.path.startsWith('Canvas/Screen/') && o.path.includes('/Key ') &&
                                                     o.name === 'Text');
    for (let i = 0; i < 2; ++i) {
      await padButton(page, 0, true);
      await sleep(300);
      await padButton(page, 0, false);
      await sleep(500);
      if (i > 0) continue;
      // The page began by touch (no key caps); the pad brings them back.
      const caps = garageCaps(await dump(page));
      check('the pad brings the key caps back', caps.length > 0 && caps.every((o) => o.live),
            `${caps.filter((o) => o.live).length} of ${caps.length} shown`);
    }
    d = await waitFor(page, 'a race started with the pad', (x) => x.scene.startsWith('Level_') && gameManager(x) !== null, 120);
    if (!check('the pad starts a race from the garage', d !== null)) return;
    d = await waitFor(page, 'the race to start', (x) => gameManager(x).state === GAME_STATE.PLAY, 30);
    const padStart = d ? carX(d) : NaN;
    await padButton(page, 7, true);
    d = await waitFor(page, 'the car to move on the pad', (x) => carX(x) > padStart + 20, 60);
    check("the pad's trigger drives the car", d !== null, d ? `x ${padStart.toFixed(1)} -> ${carX(d).toFixed(1)}` : '');
    await padButton(page, 7, false);

    // A later level is downloaded when first played; a failed download says why.
    const listed = await page.evaluate(async () => {
      const r = await fetch(GH_FILES['later/levels.json']);
      return r.ok ? (await r.json()).scenes : {};
    });
    const later = Object.keys(listed);
    // Every level from the second on, its maps and its endless road; their
    // songs are not in the first download, so the level's first map lists its own.
    const laterLevel = (s) => /^(Level|Endless)_(\d\d)/.test(s) && Number(s.match(/_(\d\d)/)[1]) > 1;
    const wanted = ['Level_02_01', 'Level_10_03', 'Endless_02', 'Endless_10'];
    const ownSong = (n) => (listed[`Level_${n}_01`] || []).includes(`music/level-${n}.wav`);
    if (!check('the later levels wait on the server, their songs too',
               wanted.every((s) => later.includes(s)) && later.every(laterLevel) && ['02', '05', '10'].every(ownSong),
               `${later.length} scenes`)) return;
    const scene = 'Level_02_01';
    const laterUrl = url + (url.includes('?') ? '&' : '?') + 'scene=' + scene;
    // The service worker would answer from its copies: the page asks the network itself here.
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    const refuse = (r) => (r.url().includes('/later/') ? r.abort('internetdisconnected') : r.continue());
    page.on('request', refuse);
    await page.goto(laterUrl, { waitUntil: 'load' });
    const told = await page.waitForFunction(() => {
      const l = document.getElementById('loading');
      return l.classList.contains('failed') && document.getElementById('status').textContent;
    }, { timeout: 60000 }).then((h) => h.jsonValue(), () => '');
    check('a failed download is told on the page', /could not be downloaded: no connection \(3 tries\)/.test(told), told);
    page.off('request', refuse);
    await page.setRequestInterception(false);
    await page.goto(laterUrl, { waitUntil: 'load' });
    d = await waitFor(page, scene, (x) => x.scene === scene && gameManager(x) !== null, 120);
    check(`${scene} is downloaded and plays`, d !== null);
  } finally {
    await close();
  }
}

run('browser', main);
