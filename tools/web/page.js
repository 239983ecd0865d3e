// The page around the game: the 16:9 canvas inside the screen's safe area,
// the turn-your-phone card, the loading bar, saves kept in the browser's
// IndexedDB, sound unlocked by the first tap or key, full screen when the game
// asks, and options from the query string (?scene=Level_01_01&autopilot).
(function () {
  'use strict';
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const safe = document.getElementById('safe');
  const turn = document.getElementById('turn');

  // The drawing buffer may have fewer pixels than the screen (the picture
  // setting's budget): the game sets the ratio it draws at, and the window's
  // pixel ratio reads as that, so SDL sizes its canvas to it; the page itself
  // still lines the canvas up on the screen's own pixels.
  const ratioProperty = (() => {
    for (let o = window; o; o = Object.getPrototypeOf(o)) {
      const d = Object.getOwnPropertyDescriptor(o, 'devicePixelRatio');
      if (d) return d;
    }
    return null;
  })();
  const screenRatio = () => (ratioProperty && (ratioProperty.get ? ratioProperty.get.call(window) : ratioProperty.value)) || 1;
  let bufferRatio = null;
  if (ratioProperty && ratioProperty.configurable !== false) {
    Object.defineProperty(window, 'devicePixelRatio', { configurable: true, get: () => bufferRatio || screenRatio() });
  }
  Module.ghScreenRatio = screenRatio;
  Module.ghSetBufferRatio = (ratio) => {
    if (ratio === bufferRatio) return;
    bufferRatio = ratio;
    window.dispatchEvent(new Event('resize'));
  };

  // The turn-your-phone card in the game's language (before the game runs,
  // the browser's).
  const TURN_TEXTS = [
    ['Turn your phone', 'The game is paused.'],
    ['Поверните телефон', 'Игра на паузе.'],
    ['Gira el teléfono', 'El juego está en pausa.'],
    ['Tournez votre téléphone', 'Le jeu est en pause.'],
    ['Ruota il telefono', 'Il gioco è in pausa.'],
    ['Dreh dein Handy', 'Das Spiel ist pausiert.'],
  ];
  function languageIndex() {
    if (typeof _gh_language === 'function' && running) return _gh_language();
    const code = (navigator.language || 'en').slice(0, 2).toLowerCase();
    return Math.max(0, ['en', 'ru', 'es', 'fr', 'it', 'de'].indexOf(code));
  }

  // The game loop stands still while anything holds it (a save being
  // written, the card covering the game).
  const holds = new Set();
  function holdLoop(reason, on) {
    if (on) holds.add(reason);
    else holds.delete(reason);
    if (typeof Browser === 'undefined' || !Browser.mainLoop.func) return;
    if (holds.size) Browser.mainLoop.pause();
    else Browser.mainLoop.resume();
  }

  // A touch screen held upright shows the card, and the game waits paused
  // behind it (its sound too) until the phone is turned.
  let running = false, covered = false;
  const touchScreen = () => navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;
  function cover(on) {
    if (on) {
      const texts = TURN_TEXTS[languageIndex()] || TURN_TEXTS[0];
      document.getElementById('turn-title').textContent = texts[0];
      document.getElementById('turn-text').textContent = texts[1];
    }
    turn.classList.toggle('shown', on);
    if (on === covered || !running) return;
    covered = on;
    _gh_page_cover(on ? 1 : 0);
    holdLoop('cover', on);
    for (const ctx of audioContexts()) {
      if (on) ctx.suspend();
      else if (audioUnlocked && !document.hidden) ctx.resume();
    }
  }

  // The largest 16:9 box inside the screen's safe area (clear of notches and
  // rounded corners), centred, on whole screen pixels.
  function insets() {
    const style = getComputedStyle(safe);
    const px = (name) => parseFloat(style[name]) || 0;
    return { top: px('paddingTop'), right: px('paddingRight'), bottom: px('paddingBottom'), left: px('paddingLeft') };
  }
  function fit() {
    const ratio = screenRatio();
    const inset = insets();
    const room = { w: window.innerWidth - inset.left - inset.right, h: window.innerHeight - inset.top - inset.bottom };
    const w = Math.floor(room.w * ratio), h = Math.floor(room.h * ratio);
    let cw = w, ch = Math.round((w * 9) / 16);
    if (ch > h) {
      ch = h;
      cw = Math.round((h * 16) / 9);
    }
    const left = inset.left + Math.floor((w - cw) / 2) / ratio, top = inset.top + Math.floor((h - ch) / 2) / ratio;
    Object.assign(canvas.style, { width: cw / ratio + 'px', height: ch / ratio + 'px', left: left + 'px', top: top + 'px' });
    cover(window.innerHeight > window.innerWidth && touchScreen());
  }
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  fit();

  // Options a page can take; files and the headless loop mean nothing here.
  const NOT_IN_A_PAGE = ['headless', 'data-dir', 'dump', 'input', 'screenshot', 'ghost'];
  function argumentsFromQuery(search) {
    const args = [];
    let refused = null;
    new URLSearchParams(search).forEach((value, key) => {
      if (NOT_IN_A_PAGE.includes(key)) refused = key;
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
    if (refused) throw new Error('"' + refused + '" cannot be used in the browser');
    return args.concat(['--data-dir', '/data']);
  }

  function fail(message) {
    loading.classList.remove('done');
    loading.classList.add('failed');
    status.textContent = message;
  }

  // The build names its files by their content (GH_FILES, written into the
  // page); a page built without them asks for the plain names.
  const FILES = typeof GH_FILES === 'object' && GH_FILES ? GH_FILES : {};
  Module.locateFile = (name) => FILES[name] || name;
  // Kept for offline play by the service worker (sw.js), over http(s).
  if ('serviceWorker' in navigator && FILES['gravehill.js']) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('gravehill: no offline copy: ' + e.message));
    });
  }

  let errors = '';
  Module.canvas = canvas;
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => {
    console.warn(text);
    // The game's own complaints; the command-line usage that follows means nothing on a page.
    if (text.startsWith('gravehill: ')) errors += text.slice('gravehill: '.length) + '\n';
  };
  try {
    Module.arguments = argumentsFromQuery(window.location.search);
  } catch (e) {
    errors = e.message;
    Module.noInitialRun = true;
  }

  // Loading: the data package reports "Downloading data... (done/total)".
  Module.setStatus = (text) => {
    const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m) fill.style.width = Math.min(100, (100 * Number(m[1])) / Number(m[2])) + '%';
    if (text && !m) status.textContent = text.replace(/\.\.\.$/, '…');
  };
  Module.onAbort = (what) => fail('The game stopped: ' + what);
  Module.onExit = (code) => {
    if (code !== 0) fail(errors.trim() || 'The game stopped (status ' + code + ').');
  };
  Module.postRun = [() => {
    if (errors) fail(errors.trim());
    else loading.classList.add('done');
    running = !errors;
    fit();
  }];

  // Saves: the data folder lives in IndexedDB. Its copy is read before the
  // game starts; after every commit the game waits until the copy is written.
  Module.preRun = (Module.preRun || []).concat([() => {
    // The drawing buffer keeps its pixels between frames, as a software
    // window does: a frame redraws only what changed, and a still one nothing.
    if (typeof GL !== 'undefined' && GL.createContext) {
      const createContext = GL.createContext;
      GL.createContext = (target, attributes) =>
        createContext.call(GL, target, Object.assign({}, attributes, { preserveDrawingBuffer: true }));
    }
    ENV.GRAVEHILL_ASSETS = '/assets';
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('saves');
    FS.syncfs(true, (err) => {
      if (err) console.warn('gravehill: saved progress cannot be read from the browser:', err);
      removeRunDependency('saves');
    });
    // A later level asked for by the address is downloaded before the game starts.
    const asked = (Module.arguments || []).indexOf('--scene');
    const scene = asked >= 0 ? Module.arguments[asked + 1] : null;
    if (scene && !FS.analyzePath('/assets/scenes/' + scene + '.json').exists) {
      addRunDependency('scene');
      fetchScene(scene, { done: 0, total: 1 }).then(() => removeRunDependency('scene'), (e) => {
        errors += (e.message || String(e)) + '\n';
        removeRunDependency('scene');
      });
    }
  }]);
  let saving = false, saveAgain = false;
  Module.ghPersist = () => {
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    holdLoop('save', true);
    FS.syncfs(false, function written(err) {
      if (err) console.warn('gravehill: progress cannot be saved in the browser:', err);
      if (saveAgain) {
        saveAgain = false;
        FS.syncfs(false, written);
        return;
      }
      saving = false;
      Module.ghSaves = (Module.ghSaves || 0) + 1;
      holdLoop('save', false);
    });
  };

  // Later levels: their scenes and the files only they use stay on the server
  // (under later/, listed in later/levels.json) until first played. Only files
  // the list names are fetched, each a few times, into the game's assets; the
  // scene file last, so a scene file at hand means its level is complete.
  const LATER = 'later/';
  const TRIES = 3;
  const SAFE_PATH = /^(?!.*\.\.)[A-Za-z0-9_-][A-Za-z0-9_.\/-]*$/;
  let laterList = null;
  const downloads = {};

  // `url`: where the file is on the server (its content-named form).
  async function download(file, url) {
    let reason = '';
    for (let attempt = 0; attempt < TRIES; ++attempt) {
      if (attempt > 0) await new Promise((r) => setTimeout(r, 400 * attempt));
      try {
        const response = await fetch(url, { cache: 'no-cache' });
        if (response.ok) return new Uint8Array(await response.arrayBuffer());
        reason = 'the server answered ' + response.status;
      } catch (e) {
        reason = 'no connection';
      }
    }
    throw new Error(`${file} could not be downloaded: ${reason} (${TRIES} tries)`);
  }

  async function laterFiles(scene) {
    if (!laterList) {
      laterList = download('levels.json', FILES['later/levels.json'] || LATER + 'levels.json')
        .then((bytes) => JSON.parse(new TextDecoder().decode(bytes)));
      laterList.catch(() => { laterList = null; });  // asked again by the next try
    }
    const list = await laterList;
    const files = list.scenes[scene];
    if (files && !(Array.isArray(files) && files.every((f) => typeof f === 'string' && SAFE_PATH.test(f))))
      throw new Error('the list of later levels is damaged at ' + scene);
    return (files || []).map((f) => {
      const url = list.urls && list.urls[f];
      if (list.urls && !(typeof url === 'string' && SAFE_PATH.test(url)))
        throw new Error('the list of later levels is damaged at ' + f);
      return { file: f, url: LATER + (url || f) };
    });
  }

  async function fetchScene(scene, state) {
    const files = await laterFiles(scene);
    state.total = files.length;
    for (const entry of files) {
      const target = '/assets/' + entry.file;
      if (!FS.analyzePath(target).exists) {
        const bytes = await download(entry.file, entry.url);
        FS.mkdirTree(target.slice(0, target.lastIndexOf('/')));
        FS.writeFile(target, bytes);
      }
      state.done += 1;
    }
  }

  // Asked by the game once a frame while a scene load waits: 1000 when the
  // scene is at hand, 0..999 the thousandths downloaded, -1 when it failed
  // (the reason written at reasonPtr). A failure is forgotten once told.
  Module.ghSceneFetch = (scene, reasonPtr, reasonSize) => {
    if (!downloads[scene] && FS.analyzePath('/assets/scenes/' + scene + '.json').exists) return 1000;
    if (!downloads[scene]) {
      const state = downloads[scene] = { done: 0, total: 1, finished: false, error: null };
      fetchScene(scene, state).then(() => { state.finished = true; }, (e) => { state.error = e.message || String(e); });
    }
    const state = downloads[scene];
    if (state.error) {
      delete downloads[scene];
      stringToUTF8(state.error, reasonPtr, reasonSize);
      console.warn('gravehill: ' + scene + ': ' + state.error);
      return -1;
    }
    if (state.finished) {
      delete downloads[scene];
      return 1000;
    }
    return Math.min(999, Math.floor((1000 * state.done) / Math.max(1, state.total)));
  };

  // Sound: browsers keep audio locked until the player acts on the page.
  function audioContexts() {
    if (typeof AL === 'undefined' || !AL.contexts) return [];
    return Object.values(AL.contexts).filter((c) => c && c.audioCtx).map((c) => c.audioCtx);
  }
  let audioUnlocked = false;
  function unlockAudio() {
    if (document.hidden || covered) return;
    for (const ctx of audioContexts()) {
      if (ctx.state === 'suspended') ctx.resume();
      audioUnlocked = true;
    }
  }
  for (const type of ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown', 'click'])
    window.addEventListener(type, unlockAudio, { capture: true });
  // Out of view the game stands still (the browser stops its frames) and so does its sound.
  document.addEventListener('visibilitychange', () => {
    for (const ctx of audioContexts()) {
      if (document.hidden) ctx.suspend();
      else if (audioUnlocked && !covered) ctx.resume();
    }
  });
  Module.ghAudioState = () => audioContexts().map((c) => c.state).join(',') || 'none';

  // A calm screen (a frame changes at most a sliver of the picture: the
  // garage's swinging lamp, a pause panel) that nobody has touched for a
  // while runs at a few frames a second; any touch, click or key brings the
  // full rate back at once, and so does a change on the screen (a pad's press
  // moving the highlight) within half a second.
  const CALM_SECONDS = 5, SLOW_EVERY = 15;  // frames of the display per game frame when slow
  let lastInput = performance.now(), slow = false;
  function slowLoop(on) {
    if (on === slow || typeof _emscripten_set_main_loop_timing !== 'function' || !Browser.mainLoop.func) return;
    slow = on;
    _emscripten_set_main_loop_timing(1, on ? SLOW_EVERY : 1);  // 1: paced by the display
  }
  // A resize clears the canvas: it is drawn again at the full rate.
  for (const type of ['pointerdown', 'pointermove', 'touchstart', 'keydown', 'wheel', 'gamepadconnected', 'resize']) {
    window.addEventListener(type, () => {
      lastInput = performance.now();
      slowLoop(false);
    }, { capture: true, passive: true });
  }
  setInterval(() => {
    if (!running || typeof _gh_calm_frames !== 'function') return;
    const calm = _gh_calm_frames() >= (slow ? 1 : 60);
    slowLoop(calm && performance.now() - lastInput > CALM_SECONDS * 1000);
  }, 500);
  Module.ghSlow = () => slow;

  // Full screen, asked for by the game's own button or setting; a phone turns
  // to landscape where the browser lets a page lock it.
  Module.ghSetFullscreen = (on) => {
    if (!on) {
      if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
      return;
    }
    if (!document.fullscreenEnabled || document.fullscreenElement) return;
    document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(() => {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
    }, (e) => console.warn('gravehill: full screen refused: ' + e.message));
  };

  // The results' share button: a link that opens this page on the run, its
  // fragment carrying the run's bytes (a fragment never goes to the server).
  // Copied for the player where the browser lets a page copy, else shown in
  // a box to copy from; the game is told which.
  const COPY_TEXTS = ['Copy the link to the run', 'Скопируйте ссылку на заезд', 'Copia el enlace a la carrera',
                      'Copiez le lien vers la course', 'Copia il link alla corsa', 'Kopiere den Link zur Fahrt'];
  Module.ghShareRun = (fragment) => {
    const link = window.location.href.split(/[?#]/)[0] + fragment;
    Module.ghSharedLink = link;
    const done = (copied) => { if (typeof _gh_run_link_done === 'function') _gh_run_link_done(copied); };
    const show = () => {
      window.prompt(COPY_TEXTS[languageIndex()] || COPY_TEXTS[0], link);
      done(0);
    };
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(link).then(() => done(1), show);
    else show();
  };
  // A run's link pasted into this tab changes only the fragment: the page
  // starts again on it, as when it was opened with it.
  window.addEventListener('hashchange', () => {
    if (window.location.hash.startsWith('#run=')) window.location.reload();
  });
  // The last notice the game showed (the tests read it).
  Module.ghNotice = '';

  // The tests read the running game through its dump.
  Module.ghDump = () => JSON.parse(UTF8ToString(_gh_dump()));
  // A control's box in page pixels, or null: {x, y, width, height}; with
  // `finger`, the box a finger presses it in.
  Module.ghControlBox = (target, finger) => {
    const text = ccall('gh_control_box', 'string', ['string', 'number'], [target, finger ? 1 : 0]);
    if (!text) return null;
    const parts = text.split(' ').map(Number);
    const x = parts[0], y = parts[1], w = parts[2], h = parts[3];
    const r = canvas.getBoundingClientRect();
    const sx = r.width / canvas.width, sy = r.height / canvas.height;
    return { x: r.left + x * sx, y: r.top + y * sy, width: w * sx, height: h * sy };
  };
})();
