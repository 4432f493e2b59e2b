// The page's side of the game, run before it starts: options from the address, the save
// folder in IndexedDB, its write-back, the page's visibility and the back gesture.

// The options a shared link may carry: a screen, a match and how it is played. None names
// a file or a folder (--record, --script or --screenshot there would reach the save) or
// stops the game; the others in the address are left out. A flag is on when present.
var elevensLinkOptions = {
  scene: 'value', seed: 'value', lang: 'value', home: 'value', away: 'value', difficulty: 'value',
  watch: 'flag', stats: 'flag'
};
Module.arguments = Module.arguments || [];
new URLSearchParams(location.search).forEach(function (value, key) {
  var kind = Object.prototype.hasOwnProperty.call(elevensLinkOptions, key) ? elevensLinkOptions[key] : '';
  if (kind === 'flag') {
    Module.arguments.push('--' + key);
  } else if (kind === 'value' && value !== '') {
    Module.arguments.push('--' + key, value);
  } else {
    console.warn('address parameter "' + key + '" left out: ' +
      (kind ? 'it needs a value' : 'a link may carry only ' + Object.keys(elevensLinkOptions).join(', ')));
  }
});
Module.arguments.push('--data-dir', '/save');

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  // Without storage the game runs on the in-memory folder: nothing outlives the tab.
  var refused = function () {
    Module.storageRefused = true;
    if (Module.message) Module.message('This browser keeps no data for this page: settings and progress last until it closes.');
  };
  if (typeof indexedDB == 'undefined' || !indexedDB) { refused(); return; }
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('save');
  try {
    FS.syncfs(true, function (err) {
      if (err) refused();
      removeRunDependency('save');
    });
  } catch (e) {
    refused();
    removeRunDependency('save');
  }
});

// One write-back at a time; a commit during one is written by the next.
(function () {
  var busy = false, again = false;
  Module.saves = 0;
  Module.elevensSync = function () {
    if (Module.storageRefused) return;
    if (busy) { again = true; return; }
    busy = true;
    try {
      FS.syncfs(false, function (err) {
        busy = false;
        if (err) console.warn('saving to IndexedDB failed: ' + err);
        else Module.saves++;
        if (again) { again = false; Module.elevensSync(); }
      });
    } catch (e) {
      busy = false;
      console.warn('saving to IndexedDB failed: ' + e);
    }
  };
})();

document.addEventListener('visibilitychange', function () {
  if (Module.calledRun) Module._elevens_set_paused(document.hidden ? 1 : 0);
});

// The back gesture must not leave the page: it keeps an entry of its own in the history,
// taken again at each back, which the game reads as its back key (the pause in a match).
history.pushState({ elevens: true }, '');
window.addEventListener('popstate', function () {
  history.pushState({ elevens: true }, '');
  if (Module.calledRun) Module._elevens_back();
});

// Browsers let sound start only from a gesture, and a touch counts when it ends, not when it
// begins: resume the sound on each until it runs.
['touchend', 'mouseup', 'keydown'].forEach(function (type) {
  document.addEventListener(type, function () {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var audio = AL.contexts[id] && AL.contexts[id].audioCtx;
      if (audio && audio.state === 'suspended') audio.resume();
    }
  }, true);
});
