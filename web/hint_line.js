// SPDX-License-Identifier: GPL-2.0-or-later
// The hint under the screen: one line that says what to press for what
// the program shows now, made from its screen events (as the live region
// is). The programs' own screens stay as they are drawn. On a first visit
// "How to play" opens by itself.
KorvPage.hintLine = (function () {
  'use strict';

  var journey = 'Type the next state and press Enter. Type HELP to see the neighbours.';
  var hints = {
    menu: 'Space moves the arrow; Enter chooses.',
    journey: journey,
    capitals: journey.replace('next state', 'next capital'),
    yesNo: 'Press Y for yes or N for no.',
    anyKey: 'Press any key to go on.',
    outOfTime: 'Press any key for the next journey, or Esc for the menu.',
    chooser: 'Space or the arrows choose a set; Enter plays it; Esc goes back.',
    questions: 'Drive with the arrow keys or N, S, E, W; press Enter on the state that answers.',
    walk: 'Drive with the arrow keys or N, S, E, W; Esc goes back to the menu.',
    quizmake: 'Space moves the arrow, Enter chooses. On a question: the arrows move, Enter goes to the next field, Esc ends it.',
    korvset: 'Type where the picture disk and the question disk are; Enter moves between them; Esc saves and ends.',
  };
  var line = null;
  var program = 'korvplay';
  var state = 'menu';
  var chooserSeen = false, inQuestions = false, inJourney = false;

  function show(name) {
    state = name;
    if (line) line.textContent = hints[name];
  }

  return {
    hints: hints,
    setUp: function (programName) {
      program = programName;
      line = document.createElement('p');
      line.id = 'hint';
      var footer = document.querySelector('footer');
      footer.insertBefore(line, footer.firstChild);
      show(program === 'korvplay' ? 'menu' : program);
      var help = document.getElementById('help');
      if (help && !KorvPage.settings.visited()) help.open = true;
      KorvPage.settings.setVisited();
    },
    // A screen event of the game ("mode N", "text COL ROW ... \"TEXT\"").
    event: function (event) {
      if (program !== 'korvplay') return;
      var mode = /^mode (\d+)$/.exec(event);
      if (mode) {
        // Graphics after the chooser is the question game; the next is the menu.
        inQuestions = Number(mode[1]) >= 4 && chooserSeen && !inQuestions;
        chooserSeen = false;
        inJourney = false;
        show(inQuestions ? 'questions' : 'menu');
        return;
      }
      var m = /^text (\d+) (\d+) (\d) (\d) \d "(.*)"$/.exec(event);
      if (!m) return;
      var text = m[5];
      if (text === 'CHOOSE A QUESTION FILE TO PLAY') {
        chooserSeen = true;
        show('chooser');
      } else if (/^Which (state|capital) comes next\?/.test(text)) {
        inJourney = true;
        show(/capital/.test(text) ? 'capitals' : 'journey');
      } else if (/^Do you mean .* \(y\/n\) \? $/.test(text)) {
        show('yesNo');
      } else if (text === 'Press any key to continue') {
        show('anyKey');
      } else if (text === '  YOU ARE OUT OF TIME  ') {
        show('outOfTime');
      } else if (m[2] === '0' && m[3] === '2' && m[4] === '3' && !inQuestions && !inJourney && state === 'menu') {
        show('walk');   // the map walk's place name, on the top row
      }
    },
  };
})();
