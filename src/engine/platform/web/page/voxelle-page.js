// The page's side of the browser build, run before the game's code: the
// saved files in IndexedDB, the loading bar, the game's arguments from the
// address, and what the page shows of the game to tools (window.voxelle).
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  'use strict';
  var SAVE_DIR = '/save';
  var page = {
    firstFrameMs: null,   // since navigation began
    runtimeReadyMs: null, // files arrived and the program compiled, before main
    trace: '',            // the last line of --e2e-trace
    syncs: 0,             // copies to lasting storage that have finished
    syncing: false,
    dirty: false,
    lastSyncError: null,
    frameMs: [],          // the wall time of recent frames, for the benchmark
    marks: {script: performance.now()},  // since navigation: where start-up goes
  };
  var mark = function (name) { page.marks[name] = performance.now(); };
  window.voxelle = page;
  Module.voxellePage = page;

  // One copy at a time; writes during a copy ask for one more afterwards.
  page.flushFiles = function () {
    if (typeof FS === 'undefined' || typeof IDBFS === 'undefined') return;
    if (page.syncing) { page.dirty = true; return; }
    page.syncing = true;
    page.dirty = false;
    FS.syncfs(false, function (err) {
      page.syncing = false;
      page.lastSyncError = err ? String(err) : null;
      page.syncs++;
      if (page.dirty) page.flushFiles();
    });
  };
  // True once everything written has reached lasting storage.
  page.settled = function () { return !page.syncing && !page.dirty; };

  page.firstFrame = function () {
    page.firstFrameMs = performance.now();
    mark('frame');
    var loading = document.getElementById('loading');
    if (loading) loading.remove();
  };

  // Only known switches pass from the address to the game.
  var query = new URLSearchParams(window.location.search);
  var args = [];
  if (query.get('e2e') === '1') args.push('--e2e-trace');
  var level = query.get('level');
  if (level && /^[a-z0-9]{1,16}\.[0-9]{1,4}$/.test(level)) args.push('--level', level);
  Module.arguments = args;

  Module.onRuntimeInitialized = function () { page.runtimeReadyMs = performance.now(); mark('main'); };

  Module.print = function (text) {
    if (text.lastIndexOf('e2e ', 0) === 0) page.trace = text;
    console.log(text);
  };
  Module.printErr = function (text) { console.warn(text); };

  Module.canvas = document.getElementById('canvas');
  // The game reads its clips and pictures itself: the browser need not
  // decode a copy of each while the files arrive.
  Module.noAudioDecoding = true;
  Module.noImageDecoding = true;
  Module.setStatus = function (text) {
    // "Downloading data... (12/345)" while the files arrive.
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    var bar = document.getElementById('loading-bar');
    if (m && bar) bar.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))).toFixed(1) + '%';
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    mark('compiled');
    FS.mkdir(SAVE_DIR);
    FS.mount(IDBFS, {}, SAVE_DIR);
    ENV.VOXELLE_DATA_DIR = SAVE_DIR;
    addRunDependency('voxelle-save');
    FS.syncfs(true, function (err) {
      if (err) console.warn('[BrowserPage] saved files could not be read: ' + err);
      mark('saves');
      removeRunDependency('voxelle-save');
    });
  });

  // The files left out of the first download (the music), once the game
  // shows: each checked against the build's list (its name and its size)
  // and written into `folder`, then the game hears of it.
  var LATE_URL = 'music/';
  var MAX_LATE_FILES = 16, MAX_LATE_BYTES = 16 << 20;
  page.late = {arrived: 0, rejected: []};
  function lateFileOk(f) {
    return f && typeof f.name === 'string' && /^[A-Za-z0-9_-]{1,40}\.wav$/.test(f.name) &&
        Number.isInteger(f.bytes) && f.bytes > 44 && f.bytes <= MAX_LATE_BYTES;
  }
  function isWav(bytes) {
    var tag = function (at) { return String.fromCharCode.apply(null, bytes.subarray(at, at + 4)); };
    return bytes.length > 44 && tag(0) === 'RIFF' && tag(8) === 'WAVE';
  }
  page.fetchLateFiles = function (folder) {
    fetch(LATE_URL + 'index.json').then(function (r) {
      if (!r.ok) throw new Error('the list of late files: HTTP ' + r.status);
      return r.json();
    }).then(function (list) {
      var files = list && Array.isArray(list.files) ? list.files : [];
      if (files.length > MAX_LATE_FILES) throw new Error('the list of late files is too long');
      FS.mkdirTree(folder);
      files.forEach(function (f) {
        if (!lateFileOk(f)) { page.late.rejected.push(String(f && f.name)); return; }
        fetch(LATE_URL + f.name).then(function (r) {
          if (!r.ok) throw new Error('HTTP ' + r.status);
          return r.arrayBuffer();
        }).then(function (buffer) {
          var bytes = new Uint8Array(buffer);
          if (bytes.length !== f.bytes || !isWav(bytes)) throw new Error('not the file the list names');
          FS.writeFile(folder + '/' + f.name, bytes);
          page.late.arrived++;
          Module._voxelle_page_late_file();
        }).catch(function (e) {
          page.late.rejected.push(f.name);
          console.warn('[BrowserPage] ' + f.name + ': ' + e.message);
        });
      });
    }).catch(function (e) { console.warn('[BrowserPage] ' + e.message); });
  };

  function visibility(hidden) {
    if (typeof Module._voxelle_page_visibility === 'function' && page.firstFrameMs !== null)
      Module._voxelle_page_visibility(hidden ? 1 : 0);
  }
  document.addEventListener('visibilitychange', function () { visibility(document.hidden); });
  window.addEventListener('pagehide', function (e) {
    visibility(true);
    // A page that is going for good gives its GL context back now: the
    // browser tears it down sooner, and the next page (a reload) starts
    // sooner. One kept for going back (persisted) keeps it.
    if (!e.persisted && Module.ctx) {
      var lose = Module.ctx.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
    }
  });

  // No page zoom or scroll: every gesture belongs to the game.
  ['gesturestart', 'gesturechange', 'touchmove'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, {passive: false});
  });
})();
