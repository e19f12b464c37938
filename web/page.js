// The page around the browser build: lays the canvas out at the game's landscape aspect, passes
// the address's options to the game, keeps the data folder in the browser's storage, shows the
// loading progress, offers full screen on phones and says plainly what stops the game.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const stage = document.getElementById('stage');
  const loading = document.getElementById('loading');
  const bar = document.getElementById('bar');
  const statusLine = document.getElementById('status');
  const message = document.getElementById('message');
  const fullscreen = document.getElementById('fullscreen');

  // The landscape shapes the game lays itself out for, width over height: from a tablet's
  // 4:3 to a tall phone's 19.5:9. A window outside them gets black bars.
  const NARROWEST = 4 / 3;
  const WIDEST = 19.5 / 9;
  // Where the settings and records live: mounted from the browser's storage before the game
  // starts, written back after each completed write of the store.
  const DATA_DIR = '/data';

  // Counters the browser tests and the performance figures read.
  const stats = (window.tarmivaStats = {
    started: performance.now(), firstFrameMs: null, frameTimes: [], workTimes: [], frames: 0,
    syncs: 0, syncing: false, exitCode: null,
  });

  function show(text) {
    loading.classList.add('hidden');
    message.textContent = text;
    message.classList.remove('hidden');
  }

  // [SECTION] Layout: the largest box of an allowed shape inside the stage, centred.
  function layout() {
    const style = getComputedStyle(stage);
    const left = parseFloat(style.paddingLeft), top = parseFloat(style.paddingTop);
    const w = stage.clientWidth - left - parseFloat(style.paddingRight);
    const h = stage.clientHeight - top - parseFloat(style.paddingBottom);
    const shape = Math.min(Math.max(w / h, NARROWEST), WIDEST);
    let boxW = w, boxH = Math.round(w / shape);
    if (boxH > h) { boxH = h; boxW = Math.round(h * shape); }
    canvas.style.width = boxW + 'px';
    canvas.style.height = boxH + 'px';
    canvas.style.left = Math.round(left + (w - boxW) / 2) + 'px';
    canvas.style.top = Math.round(top + (h - boxH) / 2) + 'px';
    return { width: boxW, height: boxH };
  }
  // Before SDL's own resize listener (added when the game opens its window), which reads the
  // canvas's size from its style.
  window.addEventListener('resize', layout);
  const box = layout();

  // [SECTION] Options: ?level=2&seed=1 becomes --level 2 --seed 1; a name without a value
  // (?autoplay) is a switch. The page's own choices come first, so the address can override.
  function argumentsFromAddress() {
    const args = ['--data-dir', DATA_DIR];
    if (box.width >= 1 && box.height >= 1) args.push('--window', box.width + 'x' + box.height);
    for (const [name, value] of new URLSearchParams(location.search)) {
      args.push('--' + name);
      if (value !== '') args.push(value);
    }
    return args;
  }

  // [SECTION] Storage: IDBFS under DATA_DIR. The store writes a temporary file and renames it
  // over the old one; a sync after each such rename saves the complete file, and a sync is a
  // single transaction of the browser's database, so a closed tab keeps the old or the new
  // values. Syncs run one at a time; a write during a sync gets one more after it.
  let syncWanted = false;
  function sync() {
    if (stats.syncing) { syncWanted = true; return; }
    stats.syncing = true;
    FS.syncfs(false, (error) => {
      stats.syncing = false;
      stats.syncs++;
      if (error) console.error('tarmiva: cannot save the settings in the browser: ' + error);
      if (syncWanted) { syncWanted = false; sync(); }
    });
  }
  function mountData() {
    FS.mkdir(DATA_DIR);
    FS.mount(IDBFS, {}, DATA_DIR);
    const rename = FS.rename;
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (String(to).startsWith(DATA_DIR + '/')) sync();
      return result;
    };
    Module.addRunDependency('tarmiva-data');
    FS.syncfs(true, (error) => {
      if (error) console.error('tarmiva: cannot read the saved settings: ' + error);
      Module.removeRunDependency('tarmiva-data');
    });
  }

  // [SECTION] Full screen, offered where there is a touch screen and the browser can.
  const root = document.documentElement;
  const canFullscreen = !!(root.requestFullscreen || root.webkitRequestFullscreen);
  if (canFullscreen && matchMedia('(pointer: coarse)').matches) {
    const update = () => fullscreen.classList.toggle('hidden',
      !!(document.fullscreenElement || document.webkitFullscreenElement));
    fullscreen.addEventListener('click', () => {
      const request = root.requestFullscreen || root.webkitRequestFullscreen;
      Promise.resolve(request.call(root, { navigationUI: 'hide' }))
        .then(() => screen.orientation && screen.orientation.lock &&
          screen.orientation.lock('landscape').catch(() => {}))
        .catch(() => {});
      canvas.focus();
    });
    document.addEventListener('fullscreenchange', update);
    document.addEventListener('webkitfullscreenchange', update);
    update();
  }

  // [SECTION] Start: the game needs WebGL; without it the page says so and loads nothing.
  const probe = document.createElement('canvas');
  if (!(probe.getContext('webgl') || probe.getContext('experimental-webgl'))) {
    show('Tarmiva needs WebGL, and this browser does not offer it (or has it turned off). ' +
         'Try another browser, or turn on hardware acceleration.');
    return;
  }

  let frameStart = 0;
  window.Module = {
    canvas: canvas,
    arguments: argumentsFromAddress(),
    preRun: [mountData],
    print: (text) => console.log(text),
    // The game's messages on stderr are errors; before the first frame one may be why no game
    // comes (a bad option in the address, say), so it shows under the progress bar too.
    printErr: (text) => {
      console.error(text);
      if (stats.firstFrameMs === null) statusLine.textContent = text.replace(/^tarmiva: /, '');
    },
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      if (text) statusLine.textContent = text.replace(/\s*\(.*\)$/, '…');
    },
    preMainLoop: () => { frameStart = performance.now(); },
    postMainLoop: () => {
      const now = performance.now();
      stats.workTimes.push(now - frameStart);
      if (stats.workTimes.length > 7200) stats.workTimes.splice(0, 3600);
      if (stats.firstFrameMs === null) {
        stats.firstFrameMs = now;
        loading.classList.add('hidden');
        canvas.focus();
      }
      stats.frameTimes.push(now);
      if (stats.frameTimes.length > 7200) stats.frameTimes.splice(0, 3600);
      stats.frames++;
    },
    onExit: (code) => {
      stats.exitCode = code;
      show('Tarmiva has ended. Reload the page to play again.');
    },
    onAbort: (what) => show('Tarmiva stopped: ' + what),
  };
  const script = document.createElement('script');
  script.src = 'tarmiva.js';
  script.onerror = () => show('The game could not be downloaded. Reload the page to try again.');
  document.body.appendChild(script);
})();
