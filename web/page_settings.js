// SPDX-License-Identifier: GPL-2.0-or-later
// The page's own settings, kept by the browser between visits: the sound
// switch and whether the on-screen keyboard is shown. A browser that keeps
// nothing (storage switched off) gets the defaults every time.
var KorvPage = window.KorvPage || {};
window.KorvPage = KorvPage;

KorvPage.settings = (function () {
  'use strict';
  var prefix = 'korvanto.';

  function read(name) {
    try {
      return window.localStorage ? localStorage.getItem(prefix + name) : null;
    } catch (e) {
      return null;
    }
  }

  function write(name, value) {
    try {
      if (window.localStorage) localStorage.setItem(prefix + name, value);
    } catch (e) {
      // not kept: the setting lasts for this visit
    }
  }

  return {
    // Sound off: '1' on, anything else off.
    muted: function () {
      return read('mute') === '1';
    },
    setMuted: function (on) {
      write('mute', on ? '1' : '0');
    },
    // The on-screen keyboard: true or false as last chosen, null when never chosen.
    keyboardShown: function () {
      var v = read('keyboard');
      return v === null ? null : v === '1';
    },
    setKeyboardShown: function (on) {
      write('keyboard', on ? '1' : '0');
    },
    // Whether the page was opened here before ("How to play" opens on a first visit).
    visited: function () {
      return read('visited') === '1';
    },
    setVisited: function () {
      write('visited', '1');
    },
    // Read aloud, off unless chosen.
    readAloud: function () {
      return read('readAloud') === '1';
    },
    setReadAloud: function (on) {
      write('readAloud', on ? '1' : '0');
    },
    // The colour-safe palette, off unless chosen.
    colourSafe: function () {
      return read('colourSafe') === '1';
    },
    setColourSafe: function (on) {
      write('colourSafe', on ? '1' : '0');
    },
    // The region chosen for journeys (region_chooser.js), or null.
    region: function () {
      return read('region');
    },
    setRegion: function (name) {
      write('region', name);
    },
  };
})();
