// SPDX-License-Identifier: GPL-2.0-or-later
// Keys pressed on the canvas, as the PC's keyboard would have typed them.
//
// The handler only decides what a press means and queues it; the program
// takes the queue at its next wait (korv_web_next_key). The rules are the
// desktop host's: Enter, Esc, Backspace, Tab, the arrows, Ins, Del, Home,
// End, PgUp, PgDn and F1-F10 give their fixed PC codes; Alt+letter and
// Ctrl+letter give the letter key's scan code (with no character, or with
// 01h-1Ah); Ctrl+Break (Pause) is the zero word;
// AltGr (or Ctrl+Alt) types text; other printable ASCII characters are typed
// as they are, with their key's scan code looked up by the program. Every
// press that means something to the PC is kept from the browser, so Escape,
// the arrows, Space, Backspace and Alt-S never scroll, leave or open anything.
// Alt+Enter switches the canvas to full screen and back.
//
// Tab and Shift+Tab are the page's, to move on from the screen, except that
// Tab types into a program that has a use for it (the question editor, where
// it inserts a space): there Shift+Tab alone leaves the screen.
(function () {
  var PAIR = 0, CHARACTER = 1, ALT_LETTER = 2, CTRL_LETTER = 3;
  var FULLSCREEN = -2;

  function value(kind, a, b) {
    return kind * 0x10000 + a * 0x100 + (b || 0);
  }

  var tabTypes = false;

  var fixed = {
    Enter: [0x0D, 0x1C], Escape: [0x1B, 0x01], Backspace: [0x08, 0x0E], Tab: [0x09, 0x0F],
    ArrowUp: [0, 0x48], ArrowDown: [0, 0x50], ArrowLeft: [0, 0x4B], ArrowRight: [0, 0x4D],
    Insert: [0, 0x52], Delete: [0, 0x53], Home: [0, 0x47], End: [0, 0x4F],
    PageUp: [0, 0x49], PageDown: [0, 0x51],
    // Older names some browsers still give.
    Esc: [0x1B, 0x01], Up: [0, 0x48], Down: [0, 0x50], Left: [0, 0x4B], Right: [0, 0x4D], Del: [0, 0x53],
  };
  for (var f = 1; f <= 10; f++) fixed['F' + f] = [0, 0x3A + f];

  // The letter of a press: the layout's letter, else the key's place on the keyboard.
  function letterOf(e) {
    if (/^[a-zA-Z]$/.test(e.key)) return e.key.toLowerCase();
    var m = /^Key([A-Z])$/.exec(e.code || '');
    return m ? m[1].toLowerCase() : null;
  }

  // What a key-down event types: a queue value, FULLSCREEN, or null for a
  // press the browser keeps.
  function translate(e) {
    if (e.metaKey) return null;
    var altGraph = (e.getModifierState && e.getModifierState('AltGraph')) || (e.ctrlKey && e.altKey);
    var alt = e.altKey && !altGraph;
    var ctrl = e.ctrlKey && !altGraph;
    if (e.key === 'Enter' && e.altKey) return e.repeat ? null : FULLSCREEN;
    var letter = letterOf(e);
    if ((alt || ctrl) && letter) return value(alt ? ALT_LETTER : CTRL_LETTER, letter.charCodeAt(0));
    if ((e.key === 'Pause' || e.key === 'Cancel') && e.ctrlKey) return value(PAIR, 0, 0);
    if (e.key === 'Tab' && (e.shiftKey || !tabTypes)) return null;
    if (Object.prototype.hasOwnProperty.call(fixed, e.key)) {
      var pair = fixed[e.key];
      return value(PAIR, pair[0], pair[1]);
    }
    if (e.key.length === 1 && !alt && !ctrl) {
      var c = e.key.charCodeAt(0);
      if (c >= 0x20 && c < 0x7F) return value(CHARACTER, c);
    }
    return null;
  }

  function toggleFullscreen(element) {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (element.requestFullscreen) {
      element.requestFullscreen().catch(function () {});
    }
  }

  var keys = {
    queue: [],
    onKey: null,        // set while the program sleeps in a key wait
    translate: translate,

    take: function () {
      return this.queue.length ? this.queue.shift() : -1;
    },
    waiting: function () {
      return this.queue.length > 0;
    },
    push: function (v) {
      this.queue.push(v);
      if (this.onKey) this.onKey();
    },

    // A key of the page's on-screen keyboard, described as a key-down event
    // would describe the physical key ({ key: 'a', code: 'KeyA' }, { key:
    // 's', altKey: true } ...): it types what that key types. Its Tab always
    // goes to the program.
    pressKey: function (e) {
      if (Module.korv.ended) return;
      var v = e.key === 'Tab' ? value(PAIR, 0x09, 0x0F) : translate(e);
      if (v !== null && v !== FULLSCREEN) this.push(v);
    },

    // Listens on the canvas (which keeps the focus) for the program's keys;
    // options.tabTypes: Tab goes to the program.
    attach: function (element, options) {
      tabTypes = !!(options && options.tabTypes);
      var self = this;
      element.addEventListener('keydown', function (e) {
        if (Module.korv.speaker) Module.korv.speaker.start();
        if (Module.korv.ended) return;
        var v = translate(e);
        if (v === null) {
          if (e.key === 'Tab') return;
          // Alt alone would open a browser menu on some systems.
          if (e.key === 'Alt') e.preventDefault();
          return;
        }
        e.preventDefault();
        e.stopPropagation();
        if (v === FULLSCREEN) {
          toggleFullscreen(element.parentElement || element);
          return;
        }
        self.push(v);
      });
      element.addEventListener('keyup', function (e) {
        if (e.key === 'Alt') e.preventDefault();
      });
    },
  };
  Module.korv.keys = keys;
})();
