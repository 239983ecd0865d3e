// Plays the page as a phone would, by touch alone, with the adverts on: at
// 844x390 and 640x360 (pixel ratio 3) the whole loop garage, watch ad, buy,
// race, results, garage, measuring every control a finger must press, the
// race's frame rate, the vibrations it gives the phone and the idle garage's
// processor time; the settings card by touch; held upright
// (390x844), the turn-your-phone card with the game paused behind it;
// installed, a second visit's bytes and an offline reload that plays.
// Screenshots go to OUT_DIR; with DOCS_DIR, the 844x390 ones go there too.
//   node tools/web/phone_test.js URL OUT_DIR [DOCS_DIR]   (NODE_PATH names puppeteer-core)
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { run, GAME_STATE, tally, check, goal, sleep, launch, watchErrors, waitFor, find, gameManager, carX, colourCount,
        boxOf, centreOf, tap } = require('./page_driver');

const [url, outDir, docsDir] = process.argv.slice(2);
const FINGER = 44;  // CSS pixels: the smallest target a finger must be given
const PRESS_TYPES = ['Button', 'PressButton', 'TurnButton', 'VolumeBar'];
const figures = [];

const phone = (width, height) => ({ width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                                    isLandscape: width > height });

// Every live control a finger can press now, each measured as a finger meets
// it; each must be FINGER square at least and nothing of the page may lie
// over its centre. The smallest is told.
async function measureControls(page, d, where) {
  const controls = d.objects.filter((o) => o.live && PRESS_TYPES.some((t) => o.components[t]) &&
                                           !(o.components.Button && o.components.Button.interactable === false));
  let smallest = null, small = [], covered = [];
  for (const o of controls) {
    const box = await boxOf(page, o.path, true);
    if (!box || box.width < 1) continue;  // off the canvas (scaled to nothing)
    const side = Math.min(box.width, box.height);
    if (!smallest || side < smallest.side) smallest = { side, name: o.name, w: box.width, h: box.height };
    if (side < FINGER - 0.5) small.push(`${o.name} ${box.width.toFixed(0)}x${box.height.toFixed(0)}`);
    const top = await page.evaluate((x, y) => {
      const e = document.elementFromPoint(x, y);
      return e ? e.id || e.tagName : 'nothing';
    }, box.x + box.width / 2, box.y + box.height / 2);
    if (top !== 'canvas') covered.push(`${o.name} under ${top}`);
  }
  check(`${where}: every control is at least ${FINGER}x${FINGER} CSS px to a finger`, smallest && small.length === 0,
        small.length ? small.join(', ') : smallest ? `${controls.length} controls, smallest ${smallest.name} ` +
        `${smallest.w.toFixed(0)}x${smallest.h.toFixed(0)}` : 'no controls');
  check(`${where}: nothing of the page covers a control`, covered.length === 0, covered.join(', '));
}

// The processor time of the browser's processes (every process under it), in seconds.
function browserSeconds(pid) {
  const tree = [pid];
  for (let i = 0; i < tree.length; ++i) {
    let children = '';
    try {
      children = execFileSync('ps', ['-o', 'pid=', '--ppid', String(tree[i])], { encoding: 'utf8' });
    } catch (e) { /* none */ }
    for (const c of children.split('\n').map((s) => parseInt(s, 10)).filter((n) => n > 0)) tree.push(c);
  }
  const tick = 100;  // USER_HZ on Linux
  let total = 0;
  for (const p of tree) {
    try {
      const fields = fs.readFileSync(`/proc/${p}/stat`, 'utf8').split(') ')[1].split(' ');
      total += (Number(fields[11]) + Number(fields[12])) / tick;
    } catch (e) { /* gone */ }
  }
  return total;
}

async function frameRate(page, seconds) {
  const before = await page.evaluate(() => Module.ghDump().frame);
  const start = Date.now();
  await sleep(seconds * 1000);
  const after = await page.evaluate(() => Module.ghDump().frame);
  return (after - before) / ((Date.now() - start) / 1000);
}

// A phone-sized screenshot at CSS size, as a small JPEG for the README:
// taken at the screen's pixels without resizing the page (a resize clears
// the canvas), then scaled down by the page's own canvas.
async function phoneShot(page, size, name, keep) {
  const png = path.join(outDir, `${name}.png`);
  const data = await page.screenshot({ clip: { x: 0, y: 0, width: size.width, height: size.height },
                                       captureBeyondViewport: false, encoding: 'base64' });
  fs.writeFileSync(png, Buffer.from(data, 'base64'));
  const jpeg = await page.evaluate(async (pngData, w, h) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + pngData;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = w, c.height = h;
    c.getContext('2d').drawImage(img, 0, 0, w, h);
    return c.toDataURL('image/jpeg', 0.82).split(',')[1];
  }, data, size.width, size.height);
  const file = path.join(outDir, `${name}.jpg`);
  fs.writeFileSync(file, Buffer.from(jpeg, 'base64'));
  const colours = await colourCount(page, png);
  check(`${name} is a picture`, colours > 50, `${colours} colours`);
  if (keep && docsDir) fs.copyFileSync(file, path.join(docsDir, `${name}.jpg`));
}

// An interstitial may stand between two scenes: its close button is tapped once it shows.
async function throughAdverts(page, arrived, what) {
  const end = Date.now() + 120000;
  let adverts = 0;
  while (Date.now() < end) {
    const d = await waitFor(page, what, (x) => arrived(x) || find(x, (o) => o.tag === 'AdvertCloseButton' && o.live), 60);
    if (!d) return null;
    if (arrived(d)) return { d, adverts };
    ++adverts;
    await tap(page, 'AdvertCloseButton');
    await sleep(500);
  }
  return null;
}

async function wholeLoop(browser, size, keepShots) {
  const where = `${size.width}x${size.height}`;
  console.log(`  -- ${where} at pixel ratio 3, touch, adverts on`);
  const { context, page } = await freshPhone(browser, size);
  await page.goto(url, { waitUntil: 'load' });
  let d = await waitFor(page, 'the garage', (x) => x.scene === 'Garage' && x.frame > 30, 120);
  if (!check(`${where}: the garage opens`, d !== null)) return context.close();

  // The rewarded advert: ready half a second after the garage asks for it.
  d = await waitFor(page, 'the watch-ad button', (x) => find(x, (o) => o.name === 'WatchAdButton' && o.live), 20);
  if (!check(`${where}: the garage offers an advert`, d !== null)) return context.close();
  await measureControls(page, d, `${where} garage`);
  const caps = d.objects.filter((o) => o.path.includes('/Key ') && o.name === 'Text');
  check(`${where}: a touch screen shows no key caps on the buttons`, caps.length > 0 && caps.every((o) => !o.live),
        `${caps.filter((o) => o.live).length} of ${caps.length} shown`);
  await phoneShot(page, size, `phone-garage-${where}`, keepShots);
  const cash0 = d.store.cash || 0;
  await tap(page, 'Canvas/Screen/WatchAdButton');
  d = await waitFor(page, 'the advert to pay', (x) => (x.store.cash || 0) === cash0 + 200 &&
                    !find(x, (o) => o.name === 'AdvertCard' && o.live), 30);
  check(`${where}: a tap on watch ad plays the advert and pays`, d !== null, d ? `cash ${cash0} -> ${d.store.cash}` : '');

  // Buy: the boost card opens its panel, whose buy button spends the cash.
  await tap(page, 'Canvas/Screen/BoostButton');
  d = await waitFor(page, 'the buy panel', (x) => find(x, (o) => o.name === 'BuyPanel' && o.live), 10);
  if (d) await measureControls(page, d, `${where} buy panel`);
  await tap(page, 'Canvas/BuyPanel/Card/BuyButton');
  d = await waitFor(page, 'the purchase', (x) => x.store.Level_01_1 === 1, 10);
  check(`${where}: the buy button buys boost 1`, d !== null, d ? `cash ${d.store.cash}` : '');
  await tap(page, 'Canvas/BuyPanel/Card/CloseButton');
  await waitFor(page, 'the buy panel to close', (x) => !find(x, (o) => o.name === 'BuyPanel' && o.live), 10);
  await settingsByTouch(page, where);

  // The endless roads' panel opened and closed by touch.
  const endlessOpen = (x) => find(x, (o) => o.path === 'Canvas/Endless/EndlessPanel' && o.live);
  await tap(page, 'Canvas/Screen/EndlessButton');
  d = await waitFor(page, 'the endless roads', endlessOpen, 10);
  if (check(`${where}: a tap on endless opens the roads`, d !== null)) {
    await measureControls(page, d, `${where} endless roads`);
    await tap(page, 'Canvas/Endless/EndlessPanel/Card/CloseButton');
    d = await waitFor(page, 'the endless roads to close', (x) => !endlessOpen(x), 10);
    check(`${where}: the close button leaves the roads for the garage`, d !== null);
  }

  // The race, past any advert; the first race opens with the controls help.
  const play = find(d, (o) => o.components.GarageButton && o.live);
  await tap(page, play.path);
  const inRace = (x) => x.scene.startsWith('Level_') && gameManager(x) !== null;
  const race = await throughAdverts(page, inRace, 'the race');
  if (!check(`${where}: play starts a race`, race !== null, race ? `${race.adverts} adverts on the way` : '')) {
    return context.close();
  }
  const helpOpen = (x) => find(x, (o) => o.path === 'Canvas/Help/HelpPanel' && o.live);
  d = await waitFor(page, 'the controls help', helpOpen, 10);
  if (d) {
    await measureControls(page, d, `${where} controls help`);
    await tap(page, 'Canvas/Help/HelpPanel/Card/CloseButton');
    d = await waitFor(page, 'the help to close', (x) => !helpOpen(x), 20);
  }
  d = await waitFor(page, 'the race to start', (x) => gameManager(x).state === GAME_STATE.PLAY, 30);
  if (!check(`${where}: the race starts`, d !== null)) return context.close();
  await measureControls(page, d, `${where} race`);
  const gas = await centreOf(page, 'GasButton');
  await page.touchscreen.touchStart(gas.x, gas.y);
  const fps = await frameRate(page, 5);
  figures.push(`race at ${where}: ${fps.toFixed(1)} frames a second`);
  goal(`${where}: the race runs at 55 frames a second or more`, fps >= 55, `${fps.toFixed(1)} fps`);
  await phoneShot(page, size, `phone-race-${where}`, keepShots);
  const car = (x) => find(x, (o) => o.tag === 'Car').components.CarController;
  d = await waitFor(page, 'the fuel to run out', (x) => car(x).isOutOfFuel && car(x).currentSpeedIndicator < 4, 400);
  await page.touchscreen.touchEnd();
  d = await waitFor(page, 'the results', (x) => gameManager(x).state === GAME_STATE.COMPLETED, 90);
  if (!check(`${where}: the race ends in the results`, d !== null, d ? `at x ${carX(d).toFixed(0)}` : '')) {
    return context.close();
  }
  await sleep(1500);  // the results count up
  d = await waitFor(page, 'the results', (x) => gameManager(x).state === GAME_STATE.COMPLETED, 5);
  const felt = await page.evaluate(() => window.ghVibrations);
  const sent = d.haptics || {};
  check(`${where}: the race's zombie hits vibrate the phone, each pulse once`,
        sent.hit > 0 && felt.length === sent.hit + sent.crash + sent.finish,
        `${felt.length} vibrations (${felt.join(', ')} ms) for ${JSON.stringify(sent)}`);
  await measureControls(page, d, `${where} results`);
  await phoneShot(page, size, `phone-results-${where}`, keepShots);
  const back = find(d, (o) => o.live && o.tag === 'GoToGarageButton' && o.path.includes('Completed'));
  await tap(page, back.path);
  const garage = await throughAdverts(page, (x) => x.scene === 'Garage' && x.frame > 5, 'the garage');
  check(`${where}: the results lead back to the garage`, garage !== null,
        garage ? `${garage.adverts} adverts on the way, cash ${garage.d.store.cash}` : '');

  // Standing in the garage untouched, only the lamp moves: the browser should
  // rest (the page slows a calm screen after 5 s without input).
  await sleep(7000);
  const pid = browser.process().pid;
  const t0 = browserSeconds(pid), w0 = Date.now();
  await sleep(5000);
  const cpu = (100 * (browserSeconds(pid) - t0)) / ((Date.now() - w0) / 1000);
  const slowed = await page.evaluate(() => Module.ghSlow());
  figures.push(`idle garage at ${where}: ${cpu.toFixed(0)} % of a core (every browser process)` +
               (slowed ? ', slowed' : ''));
  goal(`${where}: the idle garage takes under 25 % of a core`, cpu < 25, `${cpu.toFixed(0)} %`);
  await context.close();
}

// The settings card opened by touch from the garage: every control a finger
// can press, and the vibration switch saved off and on again.
async function settingsByTouch(page, where) {
  const card = 'Canvas/Settings/SettingsPanel/Card/';
  const open = (x) => find(x, (o) => o.path === 'Canvas/Settings/SettingsPanel' && o.live);
  await tap(page, 'Canvas/Screen/SettingsButton');
  let d = await waitFor(page, 'the settings', open, 10);
  if (!check(`${where}: a tap on the gear opens the settings`, d !== null)) return;
  await measureControls(page, d, `${where} settings`);
  await phoneShot(page, { width: page.viewport().width, height: page.viewport().height }, `phone-settings-${where}`,
                  false);
  for (const stored of [0, 1]) {
    await tap(page, card + 'VibrationRow/VibrationSwitch');
    d = await waitFor(page, 'the vibration switch', (x) => x.store['settings.haptics'] === stored, 10);
    check(`${where}: a tap on the vibration switch saves it ${stored ? 'on' : 'off'}`, d !== null);
  }
  await tap(page, card + 'CloseButton');
  await waitFor(page, 'the settings to close', (x) => !open(x), 10);
}

// A new phone: its own profile (no saves, no service worker yet) and one
// page, whose vibrations are kept in window.ghVibrations (in milliseconds).
async function freshPhone(browser, size) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    window.ghVibrations = [];
    Object.defineProperty(Navigator.prototype, 'vibrate', {
      configurable: true,
      value: (pattern) => { window.ghVibrations.push(pattern); return true; },
    });
  });
  watchErrors(page);
  await page.setViewport(size);
  return { context, page };
}

// Held upright the page shows the card and the game waits; turned, it plays on.
async function upright(browser) {
  console.log('  -- 390x844 at pixel ratio 3, touch, held upright');
  const { context, page } = await freshPhone(browser, phone(844, 390));
  await page.goto(url + (url.includes('?') ? '&' : '?') + 'scene=Level_01_01&autopilot', { waitUntil: 'load' });
  let d = await waitFor(page, 'the race', (x) => gameManager(x) && gameManager(x).state === GAME_STATE.PLAY, 120);
  if (!check('the race runs in landscape', d !== null)) return context.close();
  await page.setViewport(phone(390, 844));
  await sleep(800);
  const card = await page.evaluate(() => {
    const t = document.getElementById('turn');
    return { shown: getComputedStyle(t).display !== 'none', text: t.textContent.replace(/\s+/g, ' ').trim() };
  });
  check('upright, the page shows the turn-your-phone card', card.shown, card.text);
  d = await waitFor(page, 'the pause', (x) => gameManager(x).state === GAME_STATE.PAUSED, 5);
  check('the race waits paused behind the card', d !== null);
  const frame = d ? d.frame : -1;
  await sleep(1000);
  d = await waitFor(page, 'a dump', () => true, 5);
  check('behind the card the game draws no frames', d && d.frame === frame, d ? `frame ${frame} -> ${d.frame}` : '');
  await phoneShot(page, { width: 390, height: 844 }, 'phone-upright', true);
  await page.setViewport(phone(844, 390));
  await sleep(800);
  const gone = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display === 'none');
  d = await waitFor(page, 'frames again', (x) => x.frame > frame + 10, 10);
  check('turned back, the card goes and the game draws again', gone && d !== null);
  check('the race waits on its pause panel for the player', d && gameManager(d).state === GAME_STATE.PAUSED);
  await context.close();
}

// The bytes a page and the service worker take from the network, from now
// on (answers the worker gives from its own copies do not count).
async function countBytes(browser, page) {
  const counter = { bytes: 0 };
  const listen = async (session) => {
    const fromWorker = new Set();
    await session.send('Network.enable');
    session.on('Network.responseReceived', (e) => { if (e.response.fromServiceWorker) fromWorker.add(e.requestId); });
    session.on('Network.loadingFinished', (e) => { if (!fromWorker.has(e.requestId)) counter.bytes += e.encodedDataLength; });
  };
  await listen(await page.createCDPSession());
  const worker = browser.targets().find((t) => t.type() === 'service_worker');
  if (worker) await listen(await worker.createCDPSession());
  return counter;
}

// Installable and offline: the manifest, a second visit that takes little
// from the network, and with the network cut, a reload that opens the
// garage and plays the first level and a later one fetched before.
async function offline(browser) {
  console.log('  -- 844x390, installed and offline');
  const { context, page } = await freshPhone(browser, phone(844, 390));
  const first = await countBytes(browser, page);
  await page.goto(url, { waitUntil: 'load' });
  let d = await waitFor(page, 'the garage', (x) => x.scene === 'Garage' && x.frame > 5, 120);
  if (!check('the first visit opens the garage', d !== null)) return context.close();
  figures.push(`first visit: ${(first.bytes / 1e6).toFixed(2)} MB from the network`);
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const m = link ? await (await fetch(link.href)).json() : {};
    const sizes = [];
    for (const icon of m.icons || []) {
      if (icon.type !== 'image/png') continue;
      const img = new Image();
      img.src = icon.src;
      await img.decode().catch(() => {});
      sizes.push(`${img.naturalWidth}x${img.naturalHeight}`);
    }
    return { name: m.name, display: m.display, orientation: m.orientation, theme: m.theme_color, sizes };
  });
  check('the manifest makes it installable', manifest.name === 'Gravehill' && manifest.display === 'fullscreen' &&
        manifest.orientation === 'landscape' && !!manifest.theme && manifest.sizes.join() === '192x192,512x512',
        JSON.stringify(manifest));
  const ready = await page.evaluate(() => navigator.serviceWorker.ready.then((r) => !!r.active));
  check('the service worker keeps the files', ready);
  // A later level, fetched once while online.
  const later = 'Level_02_01';
  const laterUrl = url + (url.includes('?') ? '&' : '?') + 'scene=' + later + '&autopilot';
  await page.goto(laterUrl, { waitUntil: 'load' });
  d = await waitFor(page, later, (x) => x.scene === later && gameManager(x) && gameManager(x).state === GAME_STATE.PLAY, 120);
  check(`${later} is fetched and plays`, d !== null);

  const counter = await countBytes(browser, page);
  await page.goto(url, { waitUntil: 'load' });
  d = await waitFor(page, 'the garage again', (x) => x.scene === 'Garage' && x.frame > 5, 120);
  await sleep(1000);
  figures.push(`second visit: ${(counter.bytes / 1000).toFixed(1)} KB from the network`);
  check('an unchanged second visit takes under 50 KB from the network', d !== null && counter.bytes < 50000,
        `${(counter.bytes / 1000).toFixed(1)} KB`);

  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  d = await waitFor(page, 'the garage offline', (x) => x.scene === 'Garage' && x.frame > 30, 120);
  if (check('offline, a reload opens the garage', d !== null)) {
    const play = find(d, (o) => o.components.GarageButton && o.live);
    await tap(page, play.path);
    const race = await throughAdverts(page, (x) => x.scene === 'Level_01_01' && gameManager(x) !== null, 'the race');
    check('offline, play starts the first level', race !== null);
  }
  await page.goto(laterUrl, { waitUntil: 'load' });
  d = await waitFor(page, later, (x) => x.scene === later && gameManager(x) && carX(x) > 20, 120);
  check(`offline, ${later} fetched before plays`, d !== null, d ? `x ${carX(d).toFixed(0)}` : '');
  await page.setOfflineMode(false);
  await context.close();
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const { browser, close } = await launch();
  try {
    await upright(browser);
    await offline(browser);
    await wholeLoop(browser, phone(844, 390), true);
    await wholeLoop(browser, phone(640, 360), false);
  } finally {
    await close();
  }
  for (const f of figures) console.log(`  figure: ${f}`);
}

run('phone', main);
