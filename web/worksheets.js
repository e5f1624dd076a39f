// SPDX-License-Identifier: GPL-2.0-or-later
// Worksheets to print, under "For the class" and beside each question set:
//   "Print this set"      the set's questions numbered, each with a line to
//                         write on, and the answer key from a page of its own
//   "Print a blank map"   the main map's outline with its states numbered and
//                         a numbered list to fill in; the key on a second page
// What they say comes from the running program (Module.korv.worksheets: the
// same code as korvtool worksheet and blank-map); the pages go to the print
// area (print_area.js), which the print style shows alone.
KorvPage.worksheets = (function () {
  'use strict';

  function element(tag, className, text) {
    var e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function sheet(title, extraClass) {
    var page = element('div', 'print-page worksheet' + (extraClass ? ' ' + extraClass : ''));
    page.appendChild(element('h1', '', title));
    return page;
  }

  function nameLine(page) {
    var p = element('p', 'pupil-line', 'Name: ');
    p.appendChild(element('span', 'write-line'));
    page.appendChild(p);
  }

  // A numbered list; each item's number is its own text, so that it prints
  // (and reads back from the PDF) in every browser alike.
  function numbered(items, fill) {
    var ol = element('ol', 'numbered');
    items.forEach(function (item, i) {
      var li = element('li');
      li.appendChild(element('span', 'number', (i + 1) + '.'));
      fill(li, item);
      ol.appendChild(li);
    });
    return ol;
  }

  function program() {
    var korv = window.Module && Module.korv;
    return korv && korv.worksheets && korv.disks && korv.disks.ready && Module.calledRun ? korv : null;
  }

  // The pages of a question set of the question disk, or null when it has no questions.
  function setPages(fileName) {
    var korv = program();
    if (!korv) return null;
    var lines = korv.worksheets.lines(korv.disks.readSet(fileName));
    if (!lines.length) return null;
    var name = fileName.replace(/\.qst$/i, '');
    var questions = sheet(name);
    nameLine(questions);
    questions.appendChild(element('p', 'instructions', 'Write the answer on the line under each question.'));
    questions.appendChild(numbered(lines, function (li, line) {
      li.appendChild(element('span', 'question', line.question));
      li.appendChild(element('span', 'write-line'));
    }));
    var key = sheet(name + ': answers', 'answer-key');
    key.appendChild(numbered(lines, function (li, line) {
      li.appendChild(element('span', 'answer', line.answer));
    }));
    return [questions, key];
  }

  // The map's outline as a picture: each pixel of the 320 x 200 screen as
  // 5 x 6 of the image, which shows it at the screen's shape (a pixel 1.2
  // times taller than wide) with every line the same width.
  function mapPicture(map) {
    var canvas = document.createElement('canvas');
    canvas.width = map.width * 5;
    canvas.height = map.height * 6;
    var g = canvas.getContext('2d');
    g.fillStyle = '#fff';
    g.fillRect(0, 0, canvas.width, canvas.height);
    g.fillStyle = '#000';
    for (var y = 0; y < map.height; y++) {
      for (var x = 0; x < map.width; x++) if (map.ink[y * map.width + x]) g.fillRect(x * 5, y * 6, 5, 6);
    }
    return canvas.toDataURL('image/png');
  }

  function mapBox(map, picture) {
    var box = element('div', 'map-box');
    var img = element('img');
    img.src = picture;
    img.alt = 'A map of the 48 states with a number on each';
    box.appendChild(img);
    map.labels.forEach(function (l) {
      var n = element('span', 'map-number', String(l.number));
      n.style.left = (l.x / map.width * 100).toFixed(2) + '%';
      n.style.top = (l.y / map.height * 100).toFixed(2) + '%';
      box.appendChild(n);
    });
    return box;
  }

  // The blank map's pages, or null when the program cannot make them.
  function mapPages() {
    var korv = program();
    var map = korv && korv.worksheets.blankMap();
    if (!map) return null;
    var picture = mapPicture(map);
    var blank = sheet('The United States', 'map-sheet');
    nameLine(blank);
    blank.appendChild(element('p', 'instructions', 'Write the name of each numbered state on its line.'));
    blank.appendChild(mapBox(map, picture));
    blank.appendChild(numbered(map.labels, function (li) {
      li.appendChild(element('span', 'write-line'));
    }));
    var key = sheet('The United States: answers', 'map-sheet answer-key');
    key.appendChild(mapBox(map, picture));
    key.appendChild(numbered(map.labels, function (li, l) {
      li.appendChild(element('span', 'answer', l.name));
    }));
    return [blank, key];
  }

  var message = null;

  // (out: where a problem is said, the panel's line unless given.)
  function printSet(fileName, out) {
    var pages = setPages(fileName);
    out = out || message;
    if (pages) KorvPage.printArea.print(pages);
    else if (out) out.textContent = program() ? fileName.replace(/\.qst$/i, '') + ' has no questions to print.' : 'Wait until the program has started.';
  }

  function printMap() {
    var pages = mapPages();
    if (pages) KorvPage.printArea.print(pages);
    else if (message) message.textContent = program() ? 'The map could not be read from the master disk.' : 'Wait until the program has started.';
  }

  // "Worksheets: [set] Print this set  Print a blank map" in the panel.
  function setUp(panel) {
    var p = element('p', 'worksheet-buttons');
    p.innerHTML = 'Worksheets: <select id="sheet-set" aria-label="Question set to print"></select> ' +
      '<button type="button" id="print-set">Print this set</button> ' +
      '<button type="button" id="print-map">Print a blank map</button>';
    message = element('span', '');
    message.id = 'sheet-message';
    message.setAttribute('role', 'status');
    p.appendChild(message);
    panel.appendChild(p);
    var select = p.querySelector('#sheet-set');
    function listSets() {
      var korv = program();
      if (!korv) return;
      var chosen = select.value;
      select.replaceChildren();
      korv.disks.listSets().forEach(function (n) {
        var o = element('option', '', n.replace(/\.qst$/i, ''));
        o.value = n;
        select.appendChild(o);
      });
      if (chosen) select.value = chosen;
    }
    panel.addEventListener('toggle', listSets);
    select.addEventListener('focus', listSets);
    p.querySelector('#print-set').addEventListener('click', function () {
      message.textContent = '';
      if (select.value) printSet(select.value);
      else message.textContent = 'There is no question set to print.';
    });
    p.querySelector('#print-map').addEventListener('click', function () {
      message.textContent = '';
      printMap();
    });
  }

  return {
    setUp: setUp,
    setPages: setPages,
    mapPages: mapPages,
    printSet: printSet,
  };
})();
