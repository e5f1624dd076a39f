// SPDX-License-Identifier: GPL-2.0-or-later
// The worksheets' content for the page (web/worksheets.js lays it out), from
// the program's own code (worksheet_exports.cpp): a set's questions with
// their answers, and the main map's outline with its numbered states. Put in
// front of each program (--pre-js); the program must have started.
Module.korv.worksheets = (function () {
  function copyIn(bytes) {
    var room = Module['_korv_web_print_input_size']();
    var n = Math.min(bytes.length, room);
    HEAPU8.set(bytes.subarray(0, n), Module['_korv_web_print_input']());
    return n;
  }

  function rows(text) {
    return text.split('\n').filter(function (l) { return l; }).map(function (l) { return l.split('\t'); });
  }

  return {
    // [{ question, answer }] of a question file's bytes.
    lines: function (bytes) {
      var n = copyIn(bytes);
      return rows(UTF8ToString(Module['_korv_web_worksheet'](n))).map(function (r) {
        return { question: r[0], answer: r[1] };
      });
    },

    // { width, height, ink: Uint8Array (1 ink, 0 paper), labels: [{ number, name, x, y }] }
    // of the master disk's main map, or null when there is none to read.
    blankMap: function () {
      var bytes = null;
      ['/korvanto/master/krv48', '/bundle/master/krv48'].some(function (path) {
        try {
          bytes = FS.readFile(path);
        } catch (e) {}
        return bytes;
      });
      if (!bytes) return null;
      var at = Module['_korv_web_blank_map'](copyIn(bytes));
      if (!at) return null;
      var width = 320, height = 200;
      var ink = HEAPU8.slice(at, at + width * height);
      var labels = rows(UTF8ToString(Module['_korv_web_blank_map_labels']())).map(function (r) {
        return { number: Number(r[0]), name: r[1], x: Number(r[2]), y: Number(r[3]) };
      });
      return { width: width, height: height, ink: ink, labels: labels };
    },
  };
})();
