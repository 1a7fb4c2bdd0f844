// The page around the game (linked in front of game.js): layout, loading bar, error and notice
// lines, the storage folder on IndexedDB, the back navigation and audio unlocking.
(function () {
  var STORAGE = '/persistent';
  var canvas = document.getElementById('canvas');
  var bar = document.getElementById('bar');
  var loading = document.getElementById('loading');

  function line(id, text) {
    var el = document.getElementById(id);
    el.textContent = text;
    el.hidden = false;
  }
  function fail(text) {
    loading.hidden = true;
    line('error', text);
  }

  // The window's full height, at most 9:16 wide: a phone taller than 9:16 is filled (the game
  // lays out to any portrait size), a wide screen gets a portrait column. SDL sizes the drawing
  // buffer from it at the device's pixel ratio.
  function layout() {
    canvas.style.width = Math.floor(Math.min(window.innerWidth, window.innerHeight * 9 / 16)) + 'px';
    canvas.style.height = Math.floor(window.innerHeight) + 'px';
  }
  layout();
  window.addEventListener('resize', layout);

  Module.canvas = canvas;
  // Extra game flags from the address, one per "&": index.html?--editor, ?--lang&Chinese.
  Module.arguments = ['--data-dir', STORAGE + '/pinboard'].concat(
    location.search.slice(1).split('&').filter(Boolean).map(decodeURIComponent));
  Module.setStatus = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
  };
  Module.onRuntimeInitialized = function () {
    loading.hidden = true;
    Module.pinboardReady = true;
  };
  Module.onAbort = function (what) { fail('The game stopped: ' + what); };
  // A failed download of the data file is thrown from the request's handler.
  window.addEventListener('error', function (e) {
    fail('The game could not be loaded: ' + (e.message || 'download failed') + '. Reload to try again.');
  });

  // Saves: the folder is read from IndexedDB before the game starts and written back after
  // every completed save. Without IndexedDB (private browsing) the game plays from memory.
  var lasting = false, syncing = false, again = false, refusedSaid = false;
  Module.pinboardSaves = 0;
  // Pushed after the data package's own step, which is in the list already.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(STORAGE);
    if (!window.indexedDB) {
      line('notice', 'This browser keeps no storage here: progress will not be kept.');
      return;
    }
    FS.mount(IDBFS, {}, STORAGE);
    addRunDependency('pinboard-storage');
    FS.syncfs(true, function (err) {
      lasting = !err;
      if (err) line('notice', 'Storage cannot be opened: progress will not be kept.');
      removeRunDependency('pinboard-storage');
    });
  });
  // One copy at a time; a save made meanwhile is copied right after.
  Module.pinboardPersist = function () {
    if (!lasting) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (!err) {
        ++Module.pinboardSaves;
      } else if (!refusedSaid) {
        // IndexedDB wrote nothing of the refused copy: it still holds the previous save.
        refusedSaid = true;
        console.warn('Storage refused the save: ' + err);
        line('notice', 'Storage is full or refused: the last save kept is the one before.');
      }
      if (again) { again = false; Module.pinboardPersist(); }
    });
  };

  // The browser's back navigation is the back key: an entry of our own absorbs each back.
  history.pushState({ pinboard: true }, '');
  window.addEventListener('popstate', function () {
    if (Module.pinboardEnded) return;
    history.pushState({ pinboard: true }, '');
    if (Module._pinboard_back) Module._pinboard_back();
  });
  Module.pinboardQuit = function () {
    Module.pinboardEnded = true;
    canvas.hidden = true;
    line('notice', 'The game has ended. Reload the page to play again.');
  };

  // Browsers start audio only after a touch or key press.
  function unlockAudio() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, unlockAudio, { capture: true, passive: true });
  });
})();
