// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the screen: which program runs, the sound switch, the
// on-screen keyboard, the question sets to download, upload and share by a
// link, what the screen says for screen readers, and what the page says
// meanwhile. The parts live in the scripts loaded before this one
// (page_settings.js, onscreen_keyboard.js, screen_messages.js,
// shared_sets.js, page_disks.js, offline.js, print_area.js, worksheets.js, trip_log.js,
// region_chooser.js, assignment_links.js, hint_line.js).
//
// Each program is a build of its own (build/korvplay.js, build/quizmake.js,
// build/korvset.js); the page loads the bundled disks (build/korvanto_data.js)
// and the one program that the address names (?program=quizmake), the game
// when it names none. ?transcript passes the program's transcript to
// Module.korv.transcript, for the browser tests.
(function () {
  'use strict';

  var programs = ['korvplay', 'quizmake', 'korvset'];
  var params = new URLSearchParams(window.location.search);
  var program = programs.indexOf(params.get('program')) >= 0 ? params.get('program') : 'korvplay';

  var canvas = document.getElementById('screen');
  var status = document.getElementById('status');
  var setList = document.getElementById('set-list');
  var setMessage = document.getElementById('set-message');
  var upload = document.getElementById('upload');
  var mute = document.getElementById('mute');
  var soundHintText = 'Press a key or click the screen to hear the sound.';
  var soundStarted = false;

  // The page's title names the program, as the links do.
  document.title = { korvplay: 'Game', quizmake: 'Question editor', korvset: 'Set-up' }[program] + ' - Korvanto';

  // Only the running program's part of "How to play".
  Array.prototype.forEach.call(document.querySelectorAll('#help [data-program]'), function (part) {
    part.hidden = part.getAttribute('data-program') !== program;
  });
  KorvPage.keyboard.setUp(document.getElementById('keyboard'), document.getElementById('keyboard-button'));
  KorvPage.screenMessages.attach(document.getElementById('messages'));
  KorvPage.sharedSets.setUp(document.getElementById('share-dialog'), function (message, added) {
    setMessage.textContent = message;
    showSets();
    KorvPage.links.added(added);
  });
  KorvPage.pageDisks.setUp(document.getElementById('reset-disks'), setMessage);
  KorvPage.offline.setUp(document.getElementById('update'), document.getElementById('update-button'),
    document.getElementById('offline-state'));
  // For the class: where journeys end, links that hand out an activity, worksheets.
  var classPanel = document.createElement('details');
  classPanel.id = 'class';
  classPanel.innerHTML = '<summary>For the class</summary><p class="region"></p>';
  document.querySelector('footer .panels').appendChild(classPanel);
  KorvPage.regionChooser.setUp(classPanel.querySelector('.region'));
  KorvPage.links.setUp(classPanel);
  KorvPage.worksheets.setUp(classPanel);
  KorvPage.tripLog.setUp(document.querySelector('footer .panels'));
  KorvPage.hintLine.setUp(program);
  // The colour-safe palette (the game's own screens in colours that stay
  // apart under red-green colour blindness), asked by the web host at each frame.
  var safe = document.createElement('label');
  safe.innerHTML = '<input type="checkbox" id="colour-safe"> Colour-safe';
  // (In the panel: the header stays one line on a phone.)
  classPanel.insertBefore(safe, classPanel.querySelector('.region'));
  var safeBox = safe.firstChild;
  safeBox.checked = KorvPage.settings.colourSafe();
  safeBox.addEventListener('change', function () {
    KorvPage.settings.setColourSafe(safeBox.checked);
    // A program asleep in a key wait is woken to draw its screen in the new colours.
    var keys = window.Module && Module.korv && Module.korv.keys;
    if (keys && keys.onKey) keys.onKey();
  });
  safe.addEventListener('click', backToScreen);
  KorvPage.readAloud.setUp(classPanel, document.getElementById('messages'));
  classPanel.insertBefore(classPanel.lastChild, classPanel.querySelector('.region'));

  function say(text) {
    status.textContent = text;
  }

  var args = [program];
  if (params.has('transcript')) args.push('transcript');

  var Module = {
    arguments: args,
    canvas: canvas,
    // The disks' package asks with no folder; the program's wasm with its own (build/).
    locateFile: function (path, prefix) {
      return (prefix || 'build/') + path;
    },
    // Console output before a program has a screen (the set-up's messages).
    print: function (text) {
      console.log(text);
      if (text) say(text);
    },
    printErr: function (text) {
      console.warn(text);
    },
    // The loader's progress, until the program runs (the picture disk that
    // comes later loads without a word, and leaves the page's own words be).
    setStatus: function (text) {
      if (text && !Module.calledRun) say(text);
    },
    preRun: [function () {
      // The question editor's Tab inserts a space; the other programs leave it to the page.
      Module.korv.keys.attach(canvas, { tabTypes: program === 'quizmake' });
      Module.korv.speaker.setVolume(0.25, mute.checked);
      Module.korv.screen.fit();
    }],
    onRuntimeInitialized: function () {
      var disks = Module.korv.disks;
      say(disks.kept ? soundHint() : disks.keptLate
        ? 'The files this browser keeps for the page did not come (another tab of the page may hold them): what the programs write now lasts only until the page is closed.'
        : 'This browser keeps no files for this page: what the programs write lasts only until the page is closed.');
      // The keys go to the screen, unless the user has gone to something else already.
      if (!document.activeElement || document.activeElement === document.body) canvas.focus();
      showSets();
      if (program === 'korvplay') KorvPage.links.begin();
    },
    korvPage: {
      screenEvent: function (event) {
        KorvPage.screenMessages.event(event);
        KorvPage.links.screenEvent(event);
        KorvPage.hintLine.event(event);
      },
      colourSafe: function () {
        return safeBox.checked;
      },
      record: function (csvLine, agoHundredths) {
        KorvPage.tripLog.record(csvLine, agoHundredths);
      },
      disksReady: function () {
        KorvPage.sharedSets.offer();
      },
      fileProblem: function (text) {
        KorvPage.pageDisks.fileProblem(text);
        say(text);
      },
      programEnded: function () {
        document.getElementById('ended').hidden = false;
        // A Set-up that named a question disk the browser does not keep is told so at once.
        var problem = program === 'korvset' && KorvPage.pageDisks.questionDiskProblem();
        say('The program has ended.' + (problem ? ' ' + problem : ''));
        showSets();
      },
    },
  };
  window.Module = Module;

  function soundHint() {
    return mute.checked || soundStarted ? '' : soundHintText;
  }

  // Browsers allow sound only after a key press or a click on the page:
  // the first of those starts it, and the hint goes.
  function startSound(e) {
    // (Not for the page about to load again.)
    if (e && e.target && e.target.closest && e.target.closest('#update')) return;
    if (Module.korv && Module.korv.speaker) {
      Module.korv.speaker.start();
      soundStarted = soundStarted || !!Module.korv.speaker.context;
    }
    if (status.textContent === soundHintText && !soundHint()) say('');
  }
  // (Capturing: the screen keeps its keys from the rest of the page.)
  document.addEventListener('pointerdown', startSound, true);
  document.addEventListener('keydown', startSound, true);
  canvas.addEventListener('pointerdown', function () {
    canvas.focus();
  });

  // After a click on a control of the page the keys go to the screen again;
  // after Enter or Space on it the focus stays where the keyboard put it.
  function backToScreen(e) {
    if (e && e.detail > 0) canvas.focus();
  }

  // Full screen for the whole page, keys and all (Alt+Enter, which a tablet
  // cannot press, puts the screen alone there).
  var fullscreenButton = document.getElementById('fullscreen-button');
  var root = document.documentElement;
  var enterFullscreen = root.requestFullscreen || root.webkitRequestFullscreen;
  if (enterFullscreen && (document.fullscreenEnabled || document.webkitFullscreenEnabled)) {
    fullscreenButton.hidden = false;
    var fullscreenElement = function () {
      return document.fullscreenElement || document.webkitFullscreenElement || null;
    };
    fullscreenButton.addEventListener('click', function (e) {
      if (fullscreenElement()) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      } else {
        var asked = enterFullscreen.call(root);
        if (asked && asked.catch) asked.catch(function () {});
      }
      backToScreen(e);
    });
    var fullscreenChanged = function () {
      fullscreenButton.setAttribute('aria-pressed', fullscreenElement() ? 'true' : 'false');
    };
    document.addEventListener('fullscreenchange', fullscreenChanged);
    document.addEventListener('webkitfullscreenchange', fullscreenChanged);
  }

  // The sound switch, remembered by the browser; Enter toggles it as Space does.
  mute.checked = KorvPage.settings.muted();
  function applyMute() {
    KorvPage.settings.setMuted(mute.checked);
    if (Module.korv && Module.korv.speaker) Module.korv.speaker.setVolume(0.25, mute.checked);
    if (status.textContent === soundHintText && !soundHint()) say('');
  }
  mute.addEventListener('change', applyMute);
  mute.parentElement.addEventListener('click', backToScreen);
  mute.addEventListener('keydown', function (e) {
    if (e.key !== 'Enter') return;
    e.preventDefault();
    mute.checked = !mute.checked;
    applyMute();
  });

  // The program links: the running program's files are written to the
  // browser's storage before the page goes.
  Array.prototype.forEach.call(document.querySelectorAll('#programs a'), function (link) {
    if (link.getAttribute('data-program') === program) link.setAttribute('aria-current', 'page');
    // Space follows a link too, as Enter does.
    link.addEventListener('keydown', function (e) {
      if (e.key !== ' ') return;
      e.preventDefault();
      link.click();
    });
    link.addEventListener('click', function (e) {
      if (!Module.korv || !Module.korv.disks) return;
      e.preventDefault();
      var gone = false;
      var go = function () {
        if (gone) return;
        gone = true;
        window.location.href = link.href;
      };
      Module.korv.disks.sync(go);
      // A page come back from the browser's back-forward cache may wait on
      // a sync that was cut off when it was left: go on regardless.
      setTimeout(go, 1500);
    });
  });
  document.querySelector('#ended a.again').href = window.location.href;
  // No sync starts as the page goes into the back-forward cache: in WebKit
  // a write begun there stays open in the cache and the next page of the
  // site waits on it for ever. Files written are kept 200 ms after they
  // close, and a program link syncs before it goes; only a page that is
  // gone for good (nothing of it stays to hold a write open) keeps a write
  // still due. Else the connections to the database close here.
  window.addEventListener('pagehide', function (e) {
    var disks = Module.korv && Module.korv.disks;
    if (!disks) return;
    if (!e.persisted && disks.timer !== null) disks.sync();
    else disks.release();
  });

  // The question sets: a list with a download button and a link to copy
  // for each, and an upload.
  var shareBox = document.getElementById('share-box');
  var shareLink = document.getElementById('share-link');

  function setButton(item, label, action) {
    var button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.setAttribute('aria-describedby', item.firstChild.id);
    button.addEventListener('click', action);
    item.appendChild(button);
  }

  function copyLink(setName, bytes) {
    var copied = function () {
      setMessage.textContent = 'The link to ' + setName + ' is copied: whoever opens it can add the set to their question disk.';
    };
    var notCopied = function () {
      setMessage.textContent = 'The link to ' + setName + ' is below: copy it from there.';
    };
    KorvPage.sharedSets.linkFor(setName, bytes).then(function (link) {
      shareLink.value = link;
      shareBox.hidden = false;
      KorvPage.qrCode.forget(document.getElementById('qr-code'));
      if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(link).then(copied, notCopied);
      else notCopied();
    });
  }

  // The link as a QR code, for a board or a projector.
  document.getElementById('qr-button').addEventListener('click', function () {
    KorvPage.qrCode.show(shareLink.value, document.getElementById('qr-code'), function (problem) {
      setMessage.textContent = problem;
    });
  });

  function showSets() {
    var disks = Module.korv && Module.korv.disks;
    if (!disks) return;
    setList.textContent = '';
    var names = disks.listSets();
    names.forEach(function (name, i) {
      var setName = name.replace(/\.qst$/i, '');
      var item = document.createElement('li');
      var label = document.createElement('span');
      label.id = 'set-name-' + i;
      label.textContent = setName;
      item.appendChild(label);
      setButton(item, 'Download', function (e) {
        download(name, disks.readSet(name));
        backToScreen(e);
      });
      setButton(item, 'Copy link', function () {
        copyLink(setName, disks.readSet(name));
      });
      setButton(item, 'Print', function () {
        KorvPage.worksheets.printSet(name, setMessage);
      });
      setList.appendChild(item);
    });
    if (!names.length) setList.innerHTML = '<li>No question sets yet.</li>';
  }

  function download(name, bytes) {
    var url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    var a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () {
      URL.revokeObjectURL(url);
    }, 1000);
  }

  upload.addEventListener('change', function () {
    var file = upload.files[0];
    if (!file) return;
    file.arrayBuffer().then(function (buffer) {
      var disks = Module.korv.disks;
      var named = KorvPage.setNames.fromFileName(file.name);
      var present = named.name && KorvPage.setNames.find(disks.listSets(), named.name);
      // A set of the same name is replaced only when the user says so.
      if (!named.problem && present && !KorvPage.pageDisks.mayReplace(present, file.name)) {
        setMessage.textContent = file.name + ' was not added: the set ' + present.replace(/\.qst$/i, '') + ' stays as it was.';
        upload.value = '';
        return;
      }
      var problem = named.problem || disks.writeSet(present || named.name + '.QST', new Uint8Array(buffer));
      if (problem) {
        setMessage.textContent = file.name + ' was not added: ' + problem + '.';
      } else {
        var stored = (present || named.name + '.QST').replace(/\.qst$/i, '');
        setMessage.textContent = file.name + ' is on the question disk now' + (stored === file.name.replace(/\.qst$/i, '') ? '.' : ', as ' + stored + '.') +
          (disks.hasIndex() ? '' : ' The disk has no QUESTION.KRV yet: the question editor makes one when it saves a set.');
      }
      upload.value = '';
      showSets();
      canvas.focus();
    });
  });
  document.getElementById('sets').addEventListener('toggle', showSets);

  // Opened as a file the browser fetches neither the programs nor the disks.
  if (window.location.protocol === 'file:') {
    say('This page runs only from a web server: serve its folder (for example with "python3 -m http.server" in it) and open the address the server gives.');
    return;
  }

  // The disks first, then the program; both keep their order.
  ['build/korvanto_data.js', 'build/' + program + '.js'].forEach(function (src) {
    var script = document.createElement('script');
    script.src = src;
    script.async = false;
    script.onerror = function () {
      say('Could not load ' + src + ': build the page first (tools/build_web.sh).');
    };
    document.body.appendChild(script);
  });
  say('Loading ' + program + '…');
})();
