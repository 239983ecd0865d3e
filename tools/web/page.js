// The page around the game: the 16:9 canvas, the loading bar, saves kept in
// the browser's IndexedDB, sound unlocked by the first tap or key, the full
// screen button, and options from the query string (?scene=Level_01_01&autopilot).
(function () {
  'use strict';
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const fullscreen = document.getElementById('fullscreen');

  // The largest 16:9 box in the window, centred, on whole screen pixels (the
  // game draws one canvas pixel per screen pixel); the full screen button sits
  // at its bottom centre, where the game's own buttons leave room.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const w = Math.floor(window.innerWidth * ratio), h = Math.floor(window.innerHeight * ratio);
    let cw = w, ch = Math.round((w * 9) / 16);
    if (ch > h) {
      ch = h;
      cw = Math.round((h * 16) / 9);
    }
    const left = Math.floor((w - cw) / 2) / ratio, top = Math.floor((h - ch) / 2) / ratio;
    const cssWidth = cw / ratio, cssHeight = ch / ratio;
    Object.assign(canvas.style, { width: cssWidth + 'px', height: cssHeight + 'px', left: left + 'px', top: top + 'px' });
    Object.assign(fullscreen.style, { left: left + Math.round(cssWidth / 2) - 22 + 'px', top: top + cssHeight - 56 + 'px' });
  }
  window.addEventListener('resize', fit);
  fit();

  // Options a page can take; files and the headless loop mean nothing here.
  const NOT_IN_A_PAGE = ['headless', 'data-dir', 'dump', 'input', 'screenshot'];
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
    fullscreen.style.display = document.fullscreenEnabled && !errors ? 'block' : 'none';
  }];

  // Saves: the data folder lives in IndexedDB. Its copy is read before the
  // game starts; after every commit the game waits until the copy is written.
  Module.preRun = (Module.preRun || []).concat([() => {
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
  let saving = false, saveAgain = false, pausedForSave = false;
  Module.ghPersist = () => {
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    if (Browser.mainLoop.func && !pausedForSave) {
      Browser.mainLoop.pause();
      pausedForSave = true;
    }
    FS.syncfs(false, function written(err) {
      if (err) console.warn('gravehill: progress cannot be saved in the browser:', err);
      if (saveAgain) {
        saveAgain = false;
        FS.syncfs(false, written);
        return;
      }
      saving = false;
      Module.ghSaves = (Module.ghSaves || 0) + 1;
      if (pausedForSave) {
        pausedForSave = false;
        Browser.mainLoop.resume();
      }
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

  async function download(file) {
    let reason = '';
    for (let attempt = 0; attempt < TRIES; ++attempt) {
      if (attempt > 0) await new Promise((r) => setTimeout(r, 400 * attempt));
      try {
        const response = await fetch(LATER + file, { cache: 'no-cache' });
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
      laterList = download('levels.json').then((bytes) => JSON.parse(new TextDecoder().decode(bytes)));
      laterList.catch(() => { laterList = null; });  // asked again by the next try
    }
    const files = (await laterList).scenes[scene];
    if (files && !(Array.isArray(files) && files.every((f) => typeof f === 'string' && SAFE_PATH.test(f))))
      throw new Error('the list of later levels is damaged at ' + scene);
    return files || [];
  }

  async function fetchScene(scene, state) {
    const files = await laterFiles(scene);
    state.total = files.length;
    for (const file of files) {
      const target = '/assets/' + file;
      if (!FS.analyzePath(target).exists) {
        const bytes = await download(file);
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
    if (document.hidden) return;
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
      else if (audioUnlocked) ctx.resume();
    }
  });
  Module.ghAudioState = () => audioContexts().map((c) => c.state).join(',') || 'none';

  fullscreen.addEventListener('click', () => {
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(() => {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
    }, () => {});
  });

  // The tests read the running game through its dump.
  Module.ghDump = () => JSON.parse(UTF8ToString(_gh_dump()));
  // A control's box in page pixels, or null: {x, y, width, height}.
  Module.ghControlBox = (target) => {
    const text = ccall('gh_control_box', 'string', ['string'], [target]);
    if (!text) return null;
    const parts = text.split(' ').map(Number);
    const x = parts[0], y = parts[1], w = parts[2], h = parts[3];
    const r = canvas.getBoundingClientRect();
    const sx = r.width / canvas.width, sy = r.height / canvas.height;
    return { x: r.left + x * sx, y: r.top + y * sy, width: w * sx, height: h * sy };
  };
})();
