// SPDX-License-Identifier: GPL-2.0-or-later
// A set's link as a QR code, drawn on a canvas of the page. The code itself
// is made by Kazuhiko Arase's qrcode-generator (MIT licence, from npm:
// tools/build_web.sh puts it at build/qrcode.js), loaded only when a code is
// first asked for.
KorvPage.qrCode = (function () {
  'use strict';

  var loading = null;

  function library() {
    if (window.qrcode) return Promise.resolve(window.qrcode);
    if (!loading) {
      loading = new Promise(function (resolve, reject) {
        var script = document.createElement('script');
        script.src = 'build/qrcode.js';
        script.onload = function () {
          if (window.qrcode) resolve(window.qrcode);
          else reject(new Error('no qrcode'));
        };
        script.onerror = reject;
        document.body.appendChild(script);
      }).catch(function (e) {
        loading = null;
        throw e;
      });
    }
    return loading;
  }

  return {
    // Draws the code of the text (the smallest version at error correction
    // level L that holds it), black on white with the quiet zone of four
    // modules, each module a whole number of pixels. Each canvas shows the
    // code of the text it was last asked for, once the library has come.
    show: function (text, canvas, problem) {
      if (!text) return;
      canvas.qrWanted = text;
      library().then(function (qrcode) {
        if (canvas.qrWanted !== text) return;
        var code = qrcode(0, 'L');
        code.addData(text, 'Byte');
        code.make();
        var modules = code.getModuleCount();
        var quiet = 4;
        var cell = Math.max(2, Math.floor(400 / (modules + 2 * quiet)));
        var size = (modules + 2 * quiet) * cell;
        canvas.width = size;
        canvas.height = size;
        var g = canvas.getContext('2d');
        g.fillStyle = '#fff';
        g.fillRect(0, 0, size, size);
        g.fillStyle = '#000';
        for (var y = 0; y < modules; y++) {
          for (var x = 0; x < modules; x++) {
            if (code.isDark(y, x)) g.fillRect((x + quiet) * cell, (y + quiet) * cell, cell, cell);
          }
        }
        canvas.hidden = false;
        canvas.setAttribute('data-link', text);
      }, function () {
        problem('The QR code could not be made: its script did not load.');
      }).catch(function () {
        problem('This link is too long for a QR code.');
      });
    },

    // A new link: the canvas's code of the old one goes.
    forget: function (canvas) {
      canvas.qrWanted = null;
      canvas.hidden = true;
      canvas.removeAttribute('data-link');
    },

    // The text whose code the canvas shows, or null.
    shownFor: function (canvas) {
      return canvas.hidden ? null : canvas.getAttribute('data-link');
    },
  };
})();
