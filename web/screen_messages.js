// SPDX-License-Identifier: GPL-2.0-or-later
// What the screen says, for screen readers: a polite live region that reads
// out the texts the program draws, made from the program's own events (the
// "text", "mode", "picture" and "key" lines of its transcript, passed by the
// web host), not from the pixels.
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
//
// The title and the menus are pictures with an arrow: their words are the
// menus' own item lists here, and the item under the arrow is read at every
// move (the arrow moves on Space, as the programs' menus move it). HELP's
// view ("You're in Utah.", "Utah borders:", then each neighbour) is read as
// one announcement; in the file chooser a move reads only the entry moved to.
//
// The editor's question screen reads as the field the cursor is in ("Question
// 1. Question: empty."), and again at each move to another field ("Answer:
// Texas."), not as the whole screen of labels and help lines.
//
// Every announcement goes through announce(), which others may hook (the
// page's read-aloud): KorvPage.screenMessages.listeners.push(fn).
KorvPage.screenMessages = (function () {
  'use strict';

  var quiet = 150;          // ms without a text before the texts so far are read
  var clockRow = 21;        // the journey clock, under the map
  var region = null;
  var graphics = true;
  var pending = [];         // { place, text, col, row, background } in the order they were last drawn
  var timer = null;
  var listeners = [];

  // The menus, by their pictures: what the page reads for them.
  var menus = {
    'car.pic': { title: 'Korvanto, the fifty United States. A key goes on to the main menu.' },
    menu1: {
      name: 'Main menu',
      items: ['Explore the map: states', 'Road trip: states', 'Explore the map: capitals',
        'Road trip: capitals', 'Question game', 'Options', 'Exit'],
      keeps: true,            // the arrow keeps its place when the menu comes back
    },
    menu2: {
      name: 'Options',
      items: ['Sound on', 'Sound off', 'Timer on', 'Timer off', 'Return to the main menu'],
      keeps: false,
      stays: 4,               // Enter on any other item changes a setting and stays in the menu
    },
    qmenu: {
      name: 'Question editor',
      items: ['Make a new question set', 'Change a question set', 'Copy a question set', 'Quit'],
      keeps: true,
    },
  };
  var menu = null;          // { picture, menuText } while a menu waits for its keys
  var arrow = {};           // picture -> item under the arrow
  var settings = {};        // the options' settings in force, from the texts drawn: 'Sound' -> 'on'
  var help = null;          // HELP's view being gathered: { sentences, state, neighbours }

  // The editor's question screen: its fields by row, the rows' characters as drawn.
  var fields = {
    2: 'Question', 3: 'Question', 5: 'Answer', 7: 'Response for a correct answer',
    9: 'Response after the first wrong answer', 11: 'Response after the second wrong answer',
    13: 'Response after the third wrong answer',
  };
  var editor = null;        // { number, rows: { row: [chars] }, field, first }

  // The text of a transcript string: \" \\ and \xHH (the programs' own
  // glyphs beyond ASCII, which have no words) undone.
  function unquote(s) {
    return s.replace(/\\x[0-9A-Fa-f]{2}|\\(.)/g, function (m, c) {
      return c === undefined ? ' ' : c;
    });
  }

  // The one way anything is said.
  function announce(text) {
    if (!text) return;
    if (region) {
      var p = document.createElement('p');
      p.textContent = text;
      // A new paragraph each time, so that the same words twice are read twice.
      region.replaceChildren(p);
    }
    listeners.forEach(function (listener) {
      try {
        listener(text);
      } catch (e) {
        console.warn(e);
      }
    });
  }

  // A list's move in the file chooser: the entry left is drawn plain, the
  // entry moved to highlighted, and nothing else.
  function chooserMove(texts) {
    if (graphics || texts.length < 2) return null;
    var inList = texts.every(function (t) { return t.col === 5 && t.row >= 4 && t.row <= 13; });
    var lit = texts.filter(function (t) { return t.background !== 0; });
    return inList && lit.length === 1 ? lit : null;
  }

  function flush() {
    timer = null;
    if (!pending.length) return;
    var texts = chooserMove(pending) || pending;
    pending = [];
    announce(texts.map(function (t) { return t.text; }).join(' '));
  }

  function add(place, text, col, row, background) {
    pending = pending.filter(function (t) { return t.place !== place; });
    pending.push({ place: place, text: text, col: col, row: row, background: background });
    if (timer !== null) clearTimeout(timer);
    timer = setTimeout(flush, quiet);
  }

  // Names joined as a sentence says them: "A", "A and B", "A, B and C".
  function listed(names) {
    if (names.length <= 1) return names.join('');
    return names.slice(0, -1).join(', ') + ' and ' + names[names.length - 1];
  }

  function endHelp() {
    if (!help) return;
    var words = help.sentences.slice();
    if (help.state) words.push(help.state + ' borders ' + (help.neighbours.length ? listed(help.neighbours) : 'no other state') + '.');
    help = null;
    add('help', words.join(' '), -1, -1, 0);
  }

  // HELP's texts, all on the bottom row of the map: true when taken.
  function helpText(row, text) {
    if (!graphics) return false;
    if (row !== 24) {
      endHelp();
      return false;
    }
    if (/^You're in .*\.$/.test(text)) {
      endHelp();
      help = { sentences: [text], state: null, neighbours: [] };
      return true;
    }
    if (!help) return false;
    var borders = /^(.*) borders:$/.exec(text);
    if (borders) help.state = borders[1];
    else if (help.state) help.neighbours.push(text);
    else help.sentences.push(text);
    return true;
  }

  function itemWords(menuText, item) {
    var words = menuText.items[item];
    var setting = /^(Sound|Timer) (on|off)$/.exec(words);
    if (setting && settings[setting[1]] === setting[2]) words += ' (in force)';
    return words;
  }

  function showMenu(picture) {
    var menuText = menus[picture];
    if (menuText.title) {
      menu = null;
      announce(menuText.title);
      return;
    }
    if (!menuText.keeps || arrow[picture] === undefined) arrow[picture] = 0;
    menu = { picture: picture, menuText: menuText };
    // (After the texts the options draw with it.)
    setTimeout(function () {
      if (menu && menu.picture === picture)
        announce(menuText.name + ': ' + itemWords(menuText, arrow[picture]) + '. Space moves the arrow, Return chooses.');
    }, quiet);
  }

  function menuKey(code) {
    if (!menu) return;
    var menuText = menu.menuText;
    var picture = menu.picture;
    if (code === 0x20) {
      arrow[picture] = (arrow[picture] + 1) % menuText.items.length;
      announce(itemWords(menuText, arrow[picture]));
    } else if (code === 0x0D) {
      var item = arrow[picture];
      if (menuText.stays === undefined || item === menuText.stays) {
        menu = null;
        return;
      }
      var setting = /^(Sound|Timer) (on|off)$/.exec(menuText.items[item]);
      settings[setting[1]] = setting[2];
      announce((setting[1] === 'Sound' ? 'The sound is ' : 'The timer is ') + setting[2] + '.');
    }
  }

  // The options' texts say which setting is in force (drawn on background 0).
  function optionText(text, background) {
    var m = /^(Sound|Timer) (ON|OFF)$/.exec(text);
    if (m && background === 0) settings[m[1]] = m[2].toLowerCase();
    return !!m || /^RETURN to Main Menu$/.test(text);
  }

  function fieldText(label) {
    var rows = Object.keys(fields).filter(function (r) { return fields[r] === label; });
    return rows.map(function (r) { return (editor.rows[r] || []).join(''); }).join(' ').replace(/\s+/g, ' ').trim();
  }

  function sayField() {
    if (!editor || !editor.field) return;
    var text = fieldText(editor.field);
    var words = (text || 'empty') + (/[.!?]$/.test(text) ? '' : '.');
    announce((editor.first ? 'Question ' + editor.number + '. ' : '') + editor.field + ': ' + words);
    editor.first = false;
  }

  // A text on the editor's question screen: true when it is taken here.
  function editorText(col, row, background, raw) {
    var number = /^QUESTION\s+(\d+)$/.exec(raw.trim());
    if (row === 0 && number) {
      editor = { number: number[1], rows: {}, field: null, first: true };
      return true;
    }
    if (!editor) return false;
    if (fields[row]) {
      var chars = editor.rows[row] || (editor.rows[row] = []);
      for (var i = 0; i < raw.length; i++) chars[col + i] = raw[i];
      for (var j = 0; j < chars.length; j++) if (chars[j] === undefined) chars[j] = ' ';
      // The cursor is the character drawn highlighted.
      if (background !== 0 && raw.length === 1 && editor.field !== fields[row]) {
        editor.field = fields[row];
        setTimeout(sayField, quiet);
      }
      return true;
    }
    // The labels, the option line and the help lines under the fields are
    // the screen's own (its messages come on rows 16 to 18).
    return row <= 13 || row === 15 || (row >= 19 && row <= 22);
  }

  return {
    listeners: listeners,
    announce: announce,

    attach: function (element) {
      region = element;
    },

    // One screen event from the web host: "mode N", "picture \"NAME\" -> R",
    // "key 0xHH" or "text COL ROW COLOUR BACKGROUND XOR \"TEXT\"".
    event: function (line) {
      var mode = /^mode (\d+)$/.exec(line);
      if (mode) {
        graphics = Number(mode[1]) >= 4;
        menu = null;
        editor = null;
        endHelp();
        return;
      }
      var picture = /^picture "([^"]*)" -> 1$/.exec(line);
      if (picture) {
        if (Object.prototype.hasOwnProperty.call(menus, picture[1])) showMenu(picture[1]);
        else menu = null;
        return;
      }
      var key = /^key 0x([0-9A-F]+)$/.exec(line);
      if (key) {
        menuKey(parseInt(key[1], 16));
        return;
      }
      var m = /^text (\d+) (\d+) \d+ (\d+) \d+ "(.*)"$/.exec(line);
      if (!m) return;
      var col = Number(m[1]);
      var row = Number(m[2]);
      var background = Number(m[3]);
      var raw = unquote(m[4]);
      if (!graphics && editorText(col, row, background, raw)) return;
      var text = raw.replace(/\s+/g, ' ').trim();
      if (text.length < 2 || /^[-=_*.]+$/.test(text)) return;
      if (graphics && row === clockRow) return;
      if (menu && menu.picture === 'menu2' && optionText(text, background)) return;
      if (helpText(row, text)) return;
      add(m[2] + ',' + m[1], text, col, row, background);
    },
  };
})();
