// SPDX-License-Identifier: GPL-2.0-or-later
// The page without the network: the service worker (service_worker.js)
// keeps the page, the three programs and the disks after the first visit.
// A new version of the page is fetched into a cache of its own while the
// old one goes on running; the page then offers "Use the new version",
// which moves to it and loads the page again.
KorvPage.offline = (function () {
  'use strict';

  function offerUpdate(worker, box, button) {
    box.hidden = false;
    button.onclick = function () {
      var reloading = false;
      function reload() {
        if (reloading) return;
        reloading = true;
        window.location.reload();
      }
      navigator.serviceWorker.addEventListener('controllerchange', reload);
      worker.postMessage('use-new-version');
      // The old version may keep its place while this page is open; once
      // the page goes, the new one takes over.
      setTimeout(reload, 1500);
    };
  }

  function tell(line, text) {
    if (!line) return;
    line.textContent = text;
    line.hidden = !text;
  }

  return {
    // Registers the worker once the page has loaded, so that its fetching
    // waits until the program runs. The line says "Ready to play offline"
    // once a whole copy is kept, and "Updating…" while a new version installs.
    setUp: function (box, button, line) {
      if (!('serviceWorker' in navigator) || window.location.protocol === 'file:') return;
      window.addEventListener('load', function () {
        navigator.serviceWorker.register('service_worker.js', { updateViaCache: 'none' }).then(function (registration) {
          // A version already waiting (installed at an earlier visit), or one that arrives now.
          if (registration.waiting && navigator.serviceWorker.controller) offerUpdate(registration.waiting, box, button);
          if (registration.installing && navigator.serviceWorker.controller) tell(line, 'Updating\u2026');
          registration.addEventListener('updatefound', function () {
            var worker = registration.installing;
            if (!worker) return;
            if (navigator.serviceWorker.controller) tell(line, 'Updating\u2026');
            worker.addEventListener('statechange', function () {
              if (worker.state === 'installed' && navigator.serviceWorker.controller) {
                tell(line, '');
                offerUpdate(worker, box, button);
              } else if (worker.state === 'redundant') {
                tell(line, '');
              }
            });
          });
          // The active version's install filled its cache whole.
          return navigator.serviceWorker.ready.then(function () {
            if (!registration.installing || !navigator.serviceWorker.controller) tell(line, 'Ready to play offline.');
          });
        }).catch(function (e) {
          console.warn('Korvanto: no offline copy of the page (' + e + ')');
        });
      });
    },
  };
})();
