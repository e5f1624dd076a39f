// SPDX-License-Identifier: GPL-2.0-or-later
// The on-screen keyboard below the screen, for tablets and phones (shown at
// once where touch is the main pointer) and for anyone by the "Keyboard" button.
//
// Every key is a <button> named by its label ("A", "Space", "Up", "Alt-S" ...)
// and types exactly what the physical key types: it is handed to the
// program's keyboard (hosts/web/js/keyboard.js) described as the key-down
// event of that key would describe it. The letter keys type small letters
// as the keys of a PC do, capitals after Shift (for one key). The first
// layer has the letters and the keys every program uses; "More keys" shows
// the second, with the digits, punctuation, Ins, Del, Tab, Alt-S and the
// editor's Ctrl-D and Ctrl-C. A key pressed with a mouse or a finger leaves
// the keyboard focus where it was (on the screen); from the keyboard (Tab to
// a key, Enter or Space) it stays on the key.
KorvPage.keyboard = (function () {
  'use strict';

  function letterKey(letter) {
    return { label: letter, key: letter.toLowerCase(), code: 'Key' + letter, letter: true };
  }

  function letters(row) {
    return row.split('').map(letterKey);
  }

  function characterKey(c, name) {
    var code = /[0-9]/.test(c) ? 'Digit' + c : undefined;
    return { label: c, name: name, key: c, code: code };
  }

  function named(label, key, extra) {
    var k = { label: label, key: key };
    for (var p in extra) k[p] = extra[p];
    return k;
  }

  // Names for the punctuation keys that a screen reader would not say.
  var punctuation = [
    ['.', 'Full stop'], [',', 'Comma'], ['\'', 'Apostrophe'], ['-', 'Hyphen'], ['?', 'Question mark'],
    ['!', 'Exclamation mark'], [':', 'Colon'], [';', 'Semicolon'], ['\\', 'Backslash'], ['_', 'Underscore'],
  ];

  var layers = {
    letters: [
      letters('QWERTYUIOP'),
      letters('ASDFGHJKL'),
      [named('Shift', null, { shift: true, wide: 1.5 })].concat(letters('ZXCVBNM')),
    ],
    more: [
      '1234567890'.split('').map(function (c) { return characterKey(c); }),
      punctuation.map(function (p) { return characterKey(p[0], p[1]); }),
      [
        named('Ins', 'Insert'), named('Del', 'Delete'), named('Tab', 'Tab'),
        named('Alt-S', 's', { code: 'KeyS', altKey: true }),
        named('Ctrl-D', 'd', { code: 'KeyD', ctrlKey: true }),
        named('Ctrl-C', 'c', { code: 'KeyC', ctrlKey: true }),
      ],
    ],
  };

  // The rows under both layers.
  var common = [
    [
      named('More keys', null, { layer: true, wide: 1.5 }),
      named('Esc', 'Escape'),
      named('Space', ' ', { code: 'Space', wide: 2.5 }),
      named('Backspace', 'Backspace', { wide: 2 }),
      named('Enter', 'Enter', { wide: 1.5 }),
    ],
    [
      named('Left', 'ArrowLeft', { glyph: '\u2190' }),
      named('Up', 'ArrowUp', { glyph: '\u2191' }),
      named('Down', 'ArrowDown', { glyph: '\u2193' }),
      named('Right', 'ArrowRight', { glyph: '\u2192' }),
    ],
  ];

  var box = null;
  var shiftButton = null;
  var layerButton = null;
  var shifted = false;
  var layerBoxes = {};

  function type(k) {
    var korv = window.Module && Module.korv;
    if (!korv || !korv.keys) return;
    if (korv.speaker) korv.speaker.start();
    var e = { key: k.key, code: k.code, altKey: !!k.altKey, ctrlKey: !!k.ctrlKey, shiftKey: false };
    if (k.letter && shifted) {
      e.key = k.label;
      e.shiftKey = true;
    }
    korv.keys.pressKey(e);
    if (k.letter && shifted) setShift(false);
  }

  function setShift(on) {
    shifted = on;
    shiftButton.setAttribute('aria-pressed', on ? 'true' : 'false');
  }

  function showLayer(more) {
    layerBoxes.letters.hidden = more;
    layerBoxes.more.hidden = !more;
    layerButton.setAttribute('aria-pressed', more ? 'true' : 'false');
  }

  function button(k) {
    var b = document.createElement('button');
    b.type = 'button';
    b.className = 'key';
    if (k.wide) b.style.flexGrow = String(k.wide);
    if (k.label.length > 5) b.className += ' long';
    if (k.glyph) {
      var glyph = document.createElement('span');
      glyph.setAttribute('aria-hidden', 'true');
      glyph.textContent = k.glyph + ' ';
      b.appendChild(glyph);
      b.appendChild(document.createTextNode(k.label));
      b.setAttribute('aria-label', k.label);
    } else {
      b.textContent = k.label;
      if (k.name) b.setAttribute('aria-label', k.name);
    }
    // A mouse or a finger leaves the focus where it is.
    b.addEventListener('mousedown', function (e) {
      e.preventDefault();
    });
    if (k.shift) {
      shiftButton = b;
      b.setAttribute('aria-pressed', 'false');
      b.addEventListener('click', function () {
        setShift(!shifted);
      });
    } else if (k.layer) {
      layerButton = b;
      b.addEventListener('click', function () {
        showLayer(layerBoxes.more.hidden);
      });
    } else {
      b.addEventListener('click', function () {
        type(k);
      });
    }
    return b;
  }

  function rows(list) {
    var group = document.createElement('div');
    list.forEach(function (row) {
      var r = document.createElement('div');
      r.className = 'key-row';
      row.forEach(function (k) {
        r.appendChild(button(k));
      });
      group.appendChild(r);
    });
    return group;
  }

  function build(element) {
    box = element;
    layerBoxes.letters = rows(layers.letters);
    layerBoxes.more = rows(layers.more);
    box.appendChild(layerBoxes.letters);
    box.appendChild(layerBoxes.more);
    box.appendChild(rows(common));
    showLayer(false);
  }

  // A touch screen is the pointer the user mostly uses (a phone, a tablet).
  // A touch laptop's main pointer is its touchpad or mouse, with the
  // physical keys beside it: its keys come by the "Keyboard" button.
  function touchDevice() {
    return !!(window.matchMedia && matchMedia('(pointer: coarse)').matches);
  }

  return {
    // Builds the keys into the element and shows them as last chosen, or
    // on a touch screen when never chosen; the toggle is the "Keyboard" button.
    setUp: function (element, toggle) {
      build(element);
      var chosen = KorvPage.settings.keyboardShown();
      var show = function (on) {
        box.hidden = !on;
        toggle.setAttribute('aria-pressed', on ? 'true' : 'false');
      };
      show(chosen === null ? touchDevice() : chosen);
      toggle.addEventListener('click', function (e) {
        var on = box.hidden;
        show(on);
        KorvPage.settings.setKeyboardShown(on);
        // After a click the physical keys go to the screen again.
        if (e.detail > 0) document.getElementById('screen').focus();
      });
    },
  };
})();
