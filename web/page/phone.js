// What a phone's browser adds to the page: the safe area (CSS env(safe-area-inset-*)) for
// the game's insets, and on the first touch full screen with the screen held in landscape,
// where the browser allows them.
(function () {
  'use strict';
  var probe = document.createElement('div');
  probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
    'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
  document.body.appendChild(probe);
  function measure() {
    var s = getComputedStyle(probe);
    Module.safeInsets = [s.paddingLeft, s.paddingTop, s.paddingRight, s.paddingBottom].map(function (v) {
      return parseFloat(v) || 0;
    });
  }
  measure();
  window.addEventListener('resize', measure);
  window.addEventListener('orientationchange', measure);
  // The insets may change without a resize (an emulated device, a bar that hides).
  setInterval(measure, 500);

  // A touch counts as the gesture these need when it ends, not when it begins.
  document.addEventListener('touchend', function first() {
    document.removeEventListener('touchend', first, true);
    var root = document.documentElement;
    if (!root.requestFullscreen || document.fullscreenElement) return;
    root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      Module.fullscreen = true;
      if (screen.orientation && screen.orientation.lock)
        return screen.orientation.lock('landscape').then(function () { Module.landscape = true; });
    }).catch(function (e) { console.log('full screen or landscape refused: ' + e); });
  }, true);
})();
