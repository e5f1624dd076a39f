// SPDX-License-Identifier: GPL-2.0-or-later
// "Journeys end in": the region value of the picture disk's region.byt, as
// the game's own value (records/regions.cpp has the same names), written
// onto the page's picture disk when it is there and remembered by the
// browser. The game reads the file before each series of journeys.
KorvPage.regionChooser = (function () {
  'use strict';

  var choices = [
    [9, 'all', 'All 50 states'],
    [0, 'northeast', 'The Northeast (with Minnesota and Texas)'],
    [1, 'southeast', 'The Southeast and the Ohio valley (with Michigan)'],
    [2, 'central', 'The middle of the country'],
    [3, 'west', 'The West, Alaska and Hawaii'],
    [8, 'sample', 'The 8 sample states'],
  ];
  var select = null;

  function value(name) {
    for (var i = 0; i < choices.length; i++) if (choices[i][1] === name) return choices[i][0];
    return null;
  }

  // Once the picture disk is unpacked (it comes after the first frame), and
  // again at each choice; nothing is written before a choice was made.
  function write() {
    var disks = window.Module && Module.korv && Module.korv.disks;
    var v = value(select.value);
    if (v === null || !KorvPage.settings.region()) return;
    if (!disks || !disks.picturesReady) {
      setTimeout(write, 100);
      return;
    }
    disks.writePicture('region.byt', new Uint8Array([v, 0]));
  }

  return {
    choices: choices,
    value: value,
    setUp: function (container) {
      var label = document.createElement('label');
      label.textContent = 'Journeys end in: ';
      select = document.createElement('select');
      select.id = 'region';
      choices.forEach(function (c) {
        var o = document.createElement('option');
        o.value = c[1];
        o.textContent = c[2];
        select.appendChild(o);
      });
      select.value = KorvPage.settings.region() || 'all';
      select.addEventListener('change', function () {
        KorvPage.settings.setRegion(select.value);
        write();
      });
      label.appendChild(select);
      container.appendChild(label);
      write();
    },
    // A link's region (assignment_links.js): chosen as if by hand.
    choose: function (name) {
      if (value(name) === null) return false;
      select.value = name;
      KorvPage.settings.setRegion(name);
      write();
      return true;
    },
  };
})();
