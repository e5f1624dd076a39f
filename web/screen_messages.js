// SPDX-License-Identifier: GPL-2.0-or-later
// What the screen says, for screen readers: a polite live region that reads
// out the texts the program draws, made from the program's own text events
// (the "text" lines of its transcript, passed by the web host), not from
// the pixels.
//
// The texts drawn close together (a prompt and its message, a screen of the
// editor) are read as one announcement once the program has drawn nothing
// for a moment; a text drawn again at the same place in that time counts
// only with its last words. Left out: blank texts (erasing), single
// characters (the echo of a typed key, which the reader says itself), rules
// of dashes, and on the graphics screens the journey clock's row, which runs
// on with every pixel the car drives. So a journey turn reads "Which state comes next?",
// a wrong answer "Texas isn't a bordering state! Press any key to continue",
// the map walk the name of each state the car reaches.
KorvPage.screenMessages = (function () {
  'use strict';

  var quiet = 150;          // ms without a text before the texts so far are read
  var clockRow = 21;        // the journey clock, under the map
  var region = null;
  var graphics = true;
  var pending = [];         // { place, text } in the order they were last drawn
  var timer = null;

  // The text of a transcript string: \" \\ and \xHH (the programs' own
  // glyphs beyond ASCII, which have no words) undone.
  function unquote(s) {
    return s.replace(/\\x[0-9A-Fa-f]{2}|\\(.)/g, function (m, c) {
      return c === undefined ? ' ' : c;
    });
  }

  function flush() {
    timer = null;
    if (!pending.length || !region) return;
    var p = document.createElement('p');
    p.textContent = pending.map(function (t) { return t.text; }).join(' ');
    pending = [];
    // A new paragraph each time, so that the same words twice are read twice.
    region.replaceChildren(p);
  }

  function add(place, text) {
    pending = pending.filter(function (t) { return t.place !== place; });
    pending.push({ place: place, text: text });
    if (timer !== null) clearTimeout(timer);
    timer = setTimeout(flush, quiet);
  }

  return {
    attach: function (element) {
      region = element;
    },

    // One screen event from the web host: "mode N" or
    // "text COL ROW COLOUR BACKGROUND XOR \"TEXT\"".
    event: function (line) {
      var mode = /^mode (\d+)$/.exec(line);
      if (mode) {
        graphics = Number(mode[1]) >= 4;
        return;
      }
      var m = /^text (\d+) (\d+) \d+ \d+ \d+ "(.*)"$/.exec(line);
      if (!m) return;
      var row = Number(m[2]);
      var text = unquote(m[3]).replace(/\s+/g, ' ').trim();
      if (text.length < 2 || /^[-=_*.]+$/.test(text)) return;
      if (graphics && row === clockRow) return;
      add(m[2] + ',' + m[1], text);
    },
  };
})();
