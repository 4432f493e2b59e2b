// Starts the game with a bar that shows how far it is: the game's code, its WebAssembly
// and its data fetched at once, their bytes counted as they arrive (the WebAssembly compiled
// while it arrives), then the start-up to the first frame. Once the game has drawn, the
// service worker keeps this build for offline play.
(function () {
  'use strict';
  var files = elevensBuild.files;
  var bar = document.getElementById('bar');
  var downloads = ['elevens.js', 'elevens.wasm', 'elevens.data'];
  var total = 0, arrived = {};
  downloads.forEach(function (name) { total += files[name].size; arrived[name] = 0; });
  // The downloads fill 85 % of the bar, then compiling, the runtime and the first frame.
  var stage = 0;
  function show() {
    var got = 0;
    downloads.forEach(function (name) { got += arrived[name]; });
    var part = 0.85 * Math.min(1, got / total) + [0, 0.05, 0.1, 0.15][stage];
    bar.style.width = (100 * part).toFixed(1) + '%';
  }
  function failed(what) {
    Module.pageError = what;
    if (Module.onAbort) Module.onAbort(what + (navigator.onLine === false ? ' (this device is offline)' : ''));
  }

  // The response, its bytes counted on a copy as they arrive (decoded bytes, as the sizes
  // are). The response itself stays whole, so the browser may keep its compiled code.
  function counted(name) {
    return fetch(files[name].url).then(function (response) {
      if (!response.ok) throw new Error(files[name].url + ': ' + response.status);
      var reader = response.clone().body.getReader();
      (function next() {
        reader.read().then(function (chunk) {
          if (chunk.done) return;
          arrived[name] += chunk.value.length;
          show();
          next();
        }, function () {});
      })();
      return response;
    });
  }

  var workers = 'serviceWorker' in navigator && location.protocol !== 'file:';
  var compiled = counted('elevens.wasm').then(function (r) { return WebAssembly.compileStreaming(r); });
  compiled.then(function () { stage = Math.max(stage, 1); show(); }, function (e) { failed('the game could not be loaded: ' + e); });
  Module.instantiateWasm = function (imports, done) {
    compiled.then(function (module) { return WebAssembly.instantiate(module, imports).then(function (i) { done(i, module); }); })
      .catch(function (e) { failed('the game could not start: ' + e); });
    return {};
  };
  Module.locateFile = function (path) { return files[path] ? files[path].url : path; };
  Module.onRuntimeInitialized = function () { stage = 2; show(); };

  var firstFrame = Module.elevensState;
  Module.elevensState = function (s) {
    if (!Module.elevens) {
      stage = 3;
      show();
      bar.parentNode.style.display = 'none';
      // Once: later starts are served by the worker, which looks for a new build itself.
      if (workers && !navigator.serviceWorker.controller)
        navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('no offline copy: ' + e); });
    }
    firstFrame(s);
  };

  Promise.all([counted('elevens.data').then(function (r) { return r.arrayBuffer(); }),
               counted('elevens.js').then(function (r) { return r.text(); })]).then(function (got) {
    Module.getPreloadedPackage = function () { return got[0]; };
    var script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([got[1]], { type: 'text/javascript' }));
    document.body.appendChild(script);
  }, function (e) { failed('the game could not be loaded: ' + e); });
  show();
})();
