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
      navigator.serviceWorker.addEventListener('controllerchange', function () {
        if (reloading) return;
        reloading = true;
        window.location.reload();
      });
      worker.postMessage('use-new-version');
    };
  }

  return {
    // Registers the worker once the page has loaded, so that its fetching
    // waits until the program runs.
    setUp: function (box, button) {
      if (!('serviceWorker' in navigator)) return;
      window.addEventListener('load', function () {
        navigator.serviceWorker.register('service_worker.js', { updateViaCache: 'none' }).then(function (registration) {
          // A version already waiting (installed at an earlier visit), or one that arrives now.
          if (registration.waiting && navigator.serviceWorker.controller) offerUpdate(registration.waiting, box, button);
          registration.addEventListener('updatefound', function () {
            var worker = registration.installing;
            if (!worker) return;
            worker.addEventListener('statechange', function () {
              if (worker.state === 'installed' && navigator.serviceWorker.controller) offerUpdate(worker, box, button);
            });
          });
        }).catch(function (e) {
          console.warn('Korvanto: no offline copy of the page (' + e + ')');
        });
      });
    },
  };
})();
