// The page around the screen: which program runs, the sound switch, the
// question sets to download and upload, and what the page says meanwhile.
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
    setStatus: function (text) {
      if (text) say(text);
    },
    preRun: [function () {
      Module.korv.keys.attach(canvas);
      Module.korv.speaker.setVolume(0.25, mute.checked);
      Module.korv.screen.fit();
    }],
    onRuntimeInitialized: function () {
      say(Module.korv.disks.kept ? soundHint()
        : 'This browser keeps no files for this page: what the programs write lasts only until the page is closed.');
      canvas.focus();
      showSets();
    },
    korvPage: {
      programEnded: function () {
        document.getElementById('ended').hidden = false;
        say('The program has ended.');
        showSets();
      },
    },
  };
  window.Module = Module;

  function soundHint() {
    var speaker = Module.korv && Module.korv.speaker;
    if (mute.checked || (speaker && speaker.context && speaker.context.state === 'running')) return '';
    return 'Press a key or click the screen to hear the sound.';
  }

  // Browsers allow sound only after a key press or a click on the page.
  function startSound() {
    if (Module.korv && Module.korv.speaker) Module.korv.speaker.start();
    if (status.textContent === 'Press a key or click the screen to hear the sound.') say('');
  }
  document.addEventListener('pointerdown', startSound);
  document.addEventListener('keydown', startSound);
  canvas.addEventListener('pointerdown', function () {
    canvas.focus();
  });

  // The sound switch, remembered by the browser.
  mute.checked = window.localStorage && localStorage.getItem('korvanto.mute') === '1';
  function applyMute() {
    if (window.localStorage) localStorage.setItem('korvanto.mute', mute.checked ? '1' : '0');
    if (Module.korv && Module.korv.speaker) Module.korv.speaker.setVolume(0.25, mute.checked);
    canvas.focus();
  }
  mute.addEventListener('change', applyMute);

  // The program links: the running program's files are written to the
  // browser's storage before the page goes.
  Array.prototype.forEach.call(document.querySelectorAll('#programs a'), function (link) {
    if (link.getAttribute('data-program') === program) link.setAttribute('aria-current', 'page');
    link.addEventListener('click', function (e) {
      if (!Module.korv || !Module.korv.disks) return;
      e.preventDefault();
      Module.korv.disks.sync(function () {
        window.location.href = link.href;
      });
    });
  });
  document.querySelector('#ended a.again').href = window.location.href;
  window.addEventListener('pagehide', function () {
    if (Module.korv && Module.korv.disks) Module.korv.disks.sync();
  });

  // The question sets: a list with a download button each, and an upload.
  function showSets() {
    var disks = Module.korv && Module.korv.disks;
    if (!disks) return;
    setList.textContent = '';
    var names = disks.listSets();
    names.forEach(function (name) {
      var item = document.createElement('li');
      item.textContent = name.replace(/\.qst$/i, '');
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = 'Download';
      button.addEventListener('click', function () {
        download(name, disks.readSet(name));
      });
      item.appendChild(button);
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
    canvas.focus();
  }

  upload.addEventListener('change', function () {
    var file = upload.files[0];
    if (!file) return;
    file.arrayBuffer().then(function (buffer) {
      var disks = Module.korv.disks;
      var problem = disks.writeSet(file.name, new Uint8Array(buffer));
      if (problem) {
        setMessage.textContent = file.name + ' was not added: ' + problem + '.';
      } else {
        setMessage.textContent = file.name + ' is on the question disk now.' +
          (disks.hasIndex() ? '' : ' The disk has no QUESTION.KRV yet: the question editor makes one when it saves a set.');
      }
      upload.value = '';
      showSets();
      canvas.focus();
    });
  });
  document.getElementById('sets').addEventListener('toggle', showSets);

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
