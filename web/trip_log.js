// SPDX-License-Identifier: GPL-2.0-or-later
// The trip log on the page: the records of the journeys and questions
// played in this browser, kept between visits, in a "Trip log" panel: a
// summary line, one line a record, an optional pupil's name, and Print,
// Download (CSV) and Clear.
//
// The records are made inside the game from its own transcript events (the
// same code as the desktop's results.csv and korvtool report,
// records/trip_log.cpp) and arrive here as CSV lines with the date and the
// time left for the page to fill in. The page's CSV has the desktop's
// columns and one more at the end: the pupil's name at the time.
KorvPage.tripLog = (function () {
  'use strict';

  var storeKey = 'korvanto.tripLog';
  var pupilKey = 'korvanto.pupil';
  var keptAtMost = 5000;
  var columns = ['date', 'time', 'activity', 'names', 'clock', 'region', 'start', 'goal', 'result', 'game_time',
    'moves', 'shortest', 'wrong_answers', 'misspellings', 'help', 'set', 'question', 'question_text', 'tries',
    'answer', 'answers_given', 'pupil'];
  var regionLabels = {
    all: 'all 50 states', northeast: 'the Northeast', southeast: 'the Southeast', central: 'the middle',
    west: 'the West', sample: 'the 8 sample states',
  };

  var lines = [];     // CSV lines, without their line ends
  var memoryOnly = false;
  var panel = null;
  var list, summaryLine, pupilInput, message;

  function load() {
    try {
      var text = localStorage.getItem(storeKey);
      lines = text ? JSON.parse(text) : [];
      if (!Array.isArray(lines)) lines = [];
    } catch (e) {
      lines = [];
    }
  }

  function save() {
    try {
      localStorage.setItem(storeKey, JSON.stringify(lines));
    } catch (e) {
      memoryOnly = true;  // kept for this visit only
    }
  }

  function pupil() {
    try {
      return localStorage.getItem(pupilKey) || '';
    } catch (e) {
      return '';
    }
  }

  // One CSV field, as records_csv.cpp writes them.
  function field(value) {
    var v = String(value);
    if (/^[=+\-@]/.test(v)) v = "'" + v;
    return /[",\r\n]/.test(v) ? '"' + v.replace(/"/g, '""') + '"' : v;
  }

  function parse(line) {
    var out = [];
    var i = 0;
    while (i <= line.length) {
      var value = '';
      if (line[i] === '"') {
        i++;
        for (;;) {
          var q = line.indexOf('"', i);
          if (q < 0) { value += line.slice(i); i = line.length; break; }
          value += line.slice(i, q);
          if (line[q + 1] === '"') { value += '"'; i = q + 2; } else { i = q + 1; break; }
        }
      } else {
        var c = line.indexOf(',', i);
        if (c < 0) c = line.length;
        value = line.slice(i, c);
        i = c;
      }
      out.push(value);
      i++;  // the comma
    }
    var r = {};
    columns.forEach(function (name, k) {
      r[name] = out[k] || '';
    });
    return r;
  }

  function two(n) {
    return (n < 10 ? '0' : '') + n;
  }

  // The record from the game, dated by the page's clock.
  function add(csvLine, agoHundredths) {
    var began = new Date(Date.now() - agoHundredths * 10);
    var date = began.getFullYear() + '-' + two(began.getMonth() + 1) + '-' + two(began.getDate());
    var time = two(began.getHours()) + ':' + two(began.getMinutes()) + ':' + two(began.getSeconds());
    var body = csvLine.replace(/\r?\n$/, '').replace(/^,,/, '');
    lines.push(date + ',' + time + ',' + body + ',' + field(pupil()));
    if (lines.length > keptAtMost) lines.splice(0, lines.length - keptAtMost);
    save();
    show();
  }

  function records() {
    return lines.map(parse);
  }

  function plural(n, one, many) {
    return n + ' ' + (n === 1 ? one : many);
  }

  // "6 journeys, 4 arrived, 2 HELP; CAPITALS: 14 of 19 right first time"
  function summary(rs) {
    var journeys = rs.filter(function (r) { return r.activity === 'journey'; });
    var parts = [];
    if (journeys.length) {
      var arrived = journeys.filter(function (r) { return r.result === 'arrived'; }).length;
      var help = journeys.reduce(function (n, r) { return n + (Number(r.help) || 0); }, 0);
      parts.push(plural(journeys.length, 'journey', 'journeys') + ', ' + arrived + ' arrived, ' + help + ' HELP');
    }
    var sets = {};
    var order = [];
    rs.forEach(function (r) {
      if (r.activity !== 'question' || !(Number(r.tries) > 0)) return;
      if (!sets[r.set]) { sets[r.set] = { played: 0, first: 0 }; order.push(r.set); }
      sets[r.set].played++;
      if (r.result === 'right' && r.tries === '1') sets[r.set].first++;
    });
    order.forEach(function (name) {
      parts.push(name + ' set: ' + sets[name].first + ' of ' + sets[name].played + ' right first time');
    });
    return parts.length ? parts.join('; ') : 'Nothing played yet.';
  }

  function describe(r) {
    var when = r.date + ' ' + r.time.slice(0, 5) + (r.pupil ? ' (' + r.pupil + ')' : '') + ': ';
    if (r.activity === 'question') {
      var q = r.set + ' question ' + r.question + ', "' + r.question_text + '": ';
      if (r.result === 'right') q += 'right at try ' + r.tries;
      else if (r.result === 'wrong') q += 'wrong after ' + plural(Number(r.tries), 'try', 'tries');
      else q += r.result + ' after ' + plural(Number(r.tries), 'try', 'tries');
      if (r.answer) q += ' (the answer: ' + r.answer + ')';
      if (r.answers_given) q += '; drove to ' + r.answers_given;
      return when + q + '.';
    }
    var how = [r.names, 'clock ' + r.clock];
    if (r.region) how.push(regionLabels[r.region] || 'region ' + r.region);
    var j = r.start + ' to ' + r.goal + ' (' + how.join(', ') + '): ';
    if (r.result === 'arrived') j += 'arrived' + (r.game_time ? ' ' + r.game_time : '');
    else if (r.result === 'out of time') j += 'out of time' + (r.game_time ? ' at ' + r.game_time : '');
    else if (r.result === 'left') j += 'left with Esc';
    else j += 'not finished';
    j += ', ' + plural(Number(r.moves), 'move', 'moves') + (r.shortest ? ' (fewest ' + r.shortest + ')' : '');
    if (r.wrong_answers) j += '; wrong: ' + r.wrong_answers;
    if (r.misspellings) j += '; ' + r.misspellings;
    if (Number(r.help) > 0) j += '; HELP ' + plural(Number(r.help), 'time', 'times');
    return when + j + '.';
  }

  function show() {
    if (!panel) return;
    var rs = records();
    summaryLine.textContent = summary(rs);
    list.replaceChildren();
    // The newest first.
    rs.slice().reverse().forEach(function (r) {
      var li = document.createElement('li');
      li.textContent = describe(r);
      list.appendChild(li);
    });
    if (memoryOnly) message.textContent = 'This browser keeps no files for this page: the log lasts only until the page is closed.';
  }

  function csv() {
    return [columns.join(',')].concat(lines).join('\r\n') + '\r\n';
  }

  function download() {
    var name = 'korvanto-trip-log' + (pupil() ? '-' + pupil().replace(/[^A-Za-z0-9]+/g, '_') : '') + '.csv';
    var url = URL.createObjectURL(new Blob([csv()], { type: 'text/csv' }));
    var a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 1000);
  }

  function printPages() {
    var page = document.createElement('div');
    page.className = 'print-page';
    var h = document.createElement('h1');
    h.textContent = 'Korvanto trip log' + (pupil() ? ': ' + pupil() : '');
    var p = document.createElement('p');
    p.textContent = summary(records());
    var ol = document.createElement('ol');
    records().forEach(function (r) {
      var li = document.createElement('li');
      li.textContent = describe(r);
      ol.appendChild(li);
    });
    page.append(h, p, ol);
    return [page];
  }

  function button(label, action) {
    var b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    b.addEventListener('click', action);
    return b;
  }

  function setUp(container) {
    load();
    panel = document.createElement('details');
    panel.id = 'trip-log';
    panel.innerHTML = '<summary>Trip log</summary>' +
      '<p><label>Pupil\'s name (kept in this browser): <input type="text" id="pupil-name" maxlength="40" autocomplete="off"></label></p>' +
      '<p id="trip-summary" aria-live="polite"></p>' +
      '<p class="trip-buttons"></p>' +
      '<p id="trip-message" role="status"></p>' +
      '<ol id="trip-list" reversed></ol>';
    container.appendChild(panel);
    list = panel.querySelector('#trip-list');
    summaryLine = panel.querySelector('#trip-summary');
    message = panel.querySelector('#trip-message');
    pupilInput = panel.querySelector('#pupil-name');
    pupilInput.value = pupil();
    pupilInput.addEventListener('change', function () {
      try {
        localStorage.setItem(pupilKey, pupilInput.value.trim());
      } catch (e) {
        // not kept
      }
    });
    var buttons = panel.querySelector('.trip-buttons');
    buttons.append(
      button('Print', function () { KorvPage.printArea.print(printPages()); }),
      button('Download (CSV)', download),
      button('Clear', function () {
        if (!lines.length || !window.confirm('Clear the trip log of this browser?')) return;
        lines = [];
        save();
        show();
        message.textContent = 'The trip log is empty now.';
      }));
    show();
  }

  return {
    setUp: setUp,
    record: add,
    csv: csv,
    records: records,
    summary: function () { return summary(records()); },
    printPages: printPages,
  };
})();
