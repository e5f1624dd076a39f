// SPDX-License-Identifier: GPL-2.0-or-later
// The on-screen keyboard beside or below the screen, for tablets and phones
// (shown at once where touch is the main pointer) and for anyone by the
// "Keyboard" button.
//
// Every key is a <button> named by its key ("A", "Space", "Up", "Alt-S" ...)
// and types exactly what the physical key types: it is handed to the
// program's keyboard (hosts/web/js/keyboard.js) described as the key-down
// event of that key would describe it. The letter keys type small letters
// as the keys of a PC do, and show them so; capitals after Shift (for one
// key), shown while Shift is on. The first layer has the letters and the
// keys every program uses; "More keys" shows the second (and reads "ABC"
// while it is shown), with the digits, punctuation, Ins, Del, Tab, Alt-S and
// the editor's Ctrl-D and Ctrl-C. The arrow keys are a cross of their own,
// and repeat while held, as a held key does. A key pressed with a mouse or
// a finger leaves the keyboard focus where it was (on the screen); from the
// keyboard (Tab to a key, Enter or Space) it stays on the key.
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

  // The row under both layers.
  var common = [
    [
      named('More keys', null, { layer: true, wide: 1.8 }),
      named('Esc', 'Escape'),
      named('Space', ' ', { code: 'Space', wide: 2 }),
      named('Backspace', 'Backspace', { wide: 2.2 }),
      named('Enter', 'Enter', { wide: 1.4 }),
    ],
  ];

  // The arrows, as a cross: [key, column, row] in a grid of three by three.
  var arrows = [
    [named('Up', 'ArrowUp', { glyph: '\u2191', repeats: true }), 2, 1],
    [named('Left', 'ArrowLeft', { glyph: '\u2190', repeats: true }), 1, 2],
    [named('Right', 'ArrowRight', { glyph: '\u2192', repeats: true }), 3, 2],
    [named('Down', 'ArrowDown', { glyph: '\u2193', repeats: true }), 2, 3],
  ];

  // A held arrow repeats after this long, this often (a PC's keyboard:
  // about half a second, then about ten a second).
  var repeatDelayMs = 500;
  var repeatEveryMs = 100;

  var box = null;
  var shiftButton = null;
  var layerButton = null;
  var shifted = false;
  var layerBoxes = {};
  var letterButtons = [];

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
    letterButtons.forEach(function (b) {
      b.textContent = on ? b.dataset.letter : b.dataset.letter.toLowerCase();
    });
  }

  function showLayer(more) {
    layerBoxes.letters.hidden = more;
    layerBoxes.more.hidden = !more;
    layerButton.textContent = more ? 'ABC' : 'More keys';
  }

  // A key that repeats while a finger or the mouse holds it: one key at
  // once, more after repeatDelayMs, until it is let go.
  function holdToRepeat(b, k) {
    var timer = null;
    function stop() {
      if (timer !== null) clearTimeout(timer);
      timer = null;
    }
    function again() {
      type(k);
      timer = setTimeout(again, repeatEveryMs);
    }
    b.addEventListener('pointerdown', function (e) {
      if (e.button !== 0) return;
      e.preventDefault();
      stop();
      type(k);
      timer = setTimeout(again, repeatDelayMs);
    });
    ['pointerup', 'pointercancel', 'pointerleave', 'blur'].forEach(function (name) {
      b.addEventListener(name, stop);
    });
    b.addEventListener('contextmenu', function (e) {
      e.preventDefault();
    });
    // Enter or Space on the focused key: one key (a pointer's click was typed at pointerdown).
    b.addEventListener('click', function (e) {
      if (e.detail === 0) type(k);
    });
  }

  function button(k) {
    var b = document.createElement('button');
    b.type = 'button';
    b.className = 'key';
    if (k.wide) b.style.flexGrow = String(k.wide);
    if (k.label.length > 5) b.className += ' long';
    if (k.key) b.dataset.key = k.key;
    if (k.glyph) {
      b.textContent = k.glyph;
      b.setAttribute('aria-label', k.label);
    } else if (k.letter) {
      b.dataset.letter = k.label;
      b.textContent = k.label.toLowerCase();
      b.setAttribute('aria-label', k.label);
      letterButtons.push(b);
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
      b.id = 'layer-key';
      b.addEventListener('click', function () {
        showLayer(layerBoxes.more.hidden);
      });
    } else if (k.repeats) {
      holdToRepeat(b, k);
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

  function cross() {
    var group = document.createElement('div');
    group.className = 'keys-arrows';
    arrows.forEach(function (a) {
      var b = button(a[0]);
      b.style.gridColumn = String(a[1]);
      b.style.gridRow = String(a[2]);
      group.appendChild(b);
    });
    return group;
  }

  function build(element) {
    box = element;
    var main = document.createElement('div');
    main.className = 'keys-main';
    layerBoxes.letters = rows(layers.letters);
    layerBoxes.more = rows(layers.more);
    main.appendChild(layerBoxes.letters);
    main.appendChild(layerBoxes.more);
    main.appendChild(rows(common));
    box.appendChild(main);
    box.appendChild(cross());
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
        document.body.classList.toggle('keys-shown', on);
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
