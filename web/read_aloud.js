// SPDX-License-Identifier: GPL-2.0-or-later
// "Read aloud": what the page's live region announces (screen_messages.js:
// the questions, "Do you mean ...?", HELP's neighbours, the map walk's
// names, arrivals, the menus) spoken with the browser's speech synthesis.
// The announcements leave out the journey clock and the echo of typed
// letters, so nothing of those is spoken. It hooks the announcer's
// listeners where it has them, else it watches the live region itself.
KorvPage.readAloud = (function () {
  'use strict';

  var box = null;

  function speak(text) {
    if (!box || !box.checked || !text || !window.speechSynthesis) return;
    var u = new SpeechSynthesisUtterance(text);
    u.lang = 'en-US';
    window.speechSynthesis.speak(u);
  }

  return {
    setUp: function (switches, region) {
      var label = document.createElement('label');
      label.innerHTML = '<input type="checkbox" id="read-aloud"> Read aloud';
      switches.appendChild(label);
      box = label.firstChild;
      box.checked = KorvPage.settings.readAloud();
      box.disabled = !window.speechSynthesis;
      box.addEventListener('change', function () {
        KorvPage.settings.setReadAloud(box.checked);
        if (!box.checked && window.speechSynthesis) window.speechSynthesis.cancel();
      });
      var messages = KorvPage.screenMessages;
      if (messages.listeners) {
        messages.listeners.push(speak);
      } else {
        new MutationObserver(function () {
          speak(region.textContent);
        }).observe(region, { childList: true });
      }
    },
    speak: speak,
  };
})();
