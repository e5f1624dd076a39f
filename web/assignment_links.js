// SPDX-License-Identifier: GPL-2.0-or-later
// Assignment links: the page types the keys a child would type into the
// unchanged game, then hands the keyboard over.
//   #play=SET                         the question game with that set
//   #qst=NAME:DATA&play               the set added (shared_sets.js), then played
//   #journeys=states|capitals&timer=on|off&region=NAME   a series of journeys
// Keys are typed one at a time, each when the game waits for a key with
// none waiting, from the main menu on (its screen is the game's second
// switch to graphics mode); the set is found in the chooser by the names
// it highlights. "Make a link" under "For the class" writes such links,
// each with its QR code (qr_code.js) beside the form.
KorvPage.links = (function () {
  'use strict';

  var plan = null;      // { keys: [...], find: SET or null } while the page types
  var modes = 0;        // graphics-mode switches seen
  var highlighted = '';
  var chooser = false;
  var timer = null;

  var key = { ' ': { key: ' ' }, Enter: { key: 'Enter' }, Down: { key: 'ArrowDown' } };
  function spaces(n) {
    var out = [];
    for (var i = 0; i < n; i++) out.push(' ');
    return out;
  }

  // The keys from the main menu's first item.
  function journeyKeys(names, timer) {
    var capitals = names === 'capitals';
    if (timer !== 'off') return spaces(capitals ? 3 : 1).concat(['Enter']);
    // Options (item 5), Timer OFF (its item 3), back (item 4), then from item 5 on.
    return spaces(5).concat(['Enter'], spaces(3), ['Enter', ' ', 'Enter'], spaces(capitals ? 5 : 3), ['Enter']);
  }

  function step() {
    timer = null;
    var keys = window.Module && Module.korv && Module.korv.keys;
    if (!plan || !keys) return;
    if (modes >= 2 && keys.onKey && !keys.waiting()) {
      var next = plan.keys.shift();
      if (next === undefined && plan.find) {
        if (!chooser) return later();
        if (highlighted === plan.find || plan.tries-- <= 0) {
          plan.find = null;
          next = 'Enter';
        } else {
          next = 'Down';
        }
      }
      if (next === undefined) {
        plan = null;  // the keyboard is the child's now
        document.getElementById('screen').focus();
        return;
      }
      keys.pressKey(key[next]);
    }
    later();
  }

  function later() {
    if (timer === null) timer = setTimeout(step, 60);
  }

  function start(p) {
    plan = p;
    later();
  }

  function play(set) {
    start({ keys: spaces(4).concat(['Enter']), find: set.toUpperCase(), tries: 200 });
  }

  var params = new URLSearchParams(window.location.hash.slice(1));
  var wantsPlay = params.has('play');

  // "Make a link": journeys (names, clock, the chosen region) or a question
  // set of this browser, with its questions or by its name.
  function setUp(panel) {
    var p = document.createElement('p');
    p.className = 'make-link';
    p.innerHTML = 'Make a link: <select id="link-kind" aria-label="Link to"><option value="journeys">journeys</option>' +
      '<option value="play">a question set</option></select> ' +
      '<select id="link-names" aria-label="Names"><option>states</option><option>capitals</option></select> ' +
      '<select id="link-timer" aria-label="Clock"><option value="on">clock on</option><option value="off">clock off</option></select> ' +
      '<select id="link-set" aria-label="Question set"></select> ' +
      '<label><input type="checkbox" id="link-carry" checked> with its questions</label> ' +
      '<button type="button" id="link-make">Make the link</button> ' +
      '<input type="text" id="link-out" readonly aria-label="The link"> ' +
      '<canvas id="link-qr" role="img" aria-label="The link as a QR code" hidden></canvas>' +
      '<span id="link-message" role="status"></span>';
    panel.appendChild(p);
    var $ = function (id) { return p.querySelector('#' + id); };
    function show() {
      var journeys = $('link-kind').value === 'journeys';
      $('link-names').hidden = $('link-timer').hidden = !journeys;
      $('link-set').hidden = $('link-carry').parentElement.hidden = journeys;
      var disks = window.Module && Module.korv && Module.korv.disks;
      if (!journeys && disks && disks.ready) {
        $('link-set').replaceChildren();
        disks.listSets().forEach(function (n) {
          var o = document.createElement('option');
          o.value = n;
          o.textContent = n.replace(/\.qst$/i, '');
          $('link-set').appendChild(o);
        });
      }
    }
    $('link-kind').addEventListener('change', show);
    panel.addEventListener('toggle', show);
    $('link-make').addEventListener('click', function () {
      var base = window.location.href.replace(/[?#].*$/, '');
      var link;
      if ($('link-kind').value === 'journeys') {
        link = base + '#journeys=' + $('link-names').value + '&timer=' + $('link-timer').value + '&region=' +
          (KorvPage.settings.region() || 'all');
      } else {
        var file = $('link-set').value;
        if (!file) return;
        var name = file.replace(/\.qst$/i, '');
        // (A link that carries the set is made compressed, which takes a moment.)
        link = $('link-carry').checked ? KorvPage.sharedSets.linkFor(name, Module.korv.disks.readSet(file)).then(function (l) {
          return l + '&play';
        }) : base + '#play=' + encodeURIComponent(name);
      }
      Promise.resolve(link).then(function (made) {
        $('link-out').value = made;
        $('link-out').select();
        // Beside it, the link as a QR code for a board or a projector.
        KorvPage.qrCode.show(made, $('link-qr'), function (problem) {
          $('link-message').textContent = problem;
        });
      });
    });
    // A changed choice: the link and the code made before go.
    p.addEventListener('change', function (e) {
      if (e.target.id === 'link-out') return;
      $('link-out').value = '';
      $('link-message').textContent = '';
      KorvPage.qrCode.forget($('link-qr'));
    });
    show();
  }

  return {
    setUp: setUp,
    // At the page's start: a link to play or to journey.
    begin: function () {
      if (params.get('play')) play(params.get('play'));
      if (params.has('journeys')) {
        if (params.get('region')) KorvPage.regionChooser.choose(params.get('region'));
        start({ keys: journeyKeys(params.get('journeys'), params.get('timer')) });
      }
    },
    // A set from a #qst= link was added; with &play it is played.
    added: function (name) {
      if (wantsPlay && name) play(name);
    },
    // The program's screen events: the main menu's mode switch and the chooser's highlight.
    screenEvent: function (event) {
      if (/^mode [4-6]$/.test(event)) modes++;
      if (/^mode [01]$/.test(event)) chooser = true;
      var m = /^text 5 \d+ 2 3 0 "(.*)"$/.exec(event);
      if (m) highlighted = m[1].trim();
    },
    journeyKeys: journeyKeys,
  };
})();
