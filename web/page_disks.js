// SPDX-License-Identifier: GPL-2.0-or-later
// The page's word on its disks: an upload asks before it replaces a set, a
// file the programs could not save is explained, and "Reset this browser's
// disks" brings back the disks of a first visit (a Set-up that named a
// location the page does not have can otherwise leave the game asking for
// its Picture Disk for good).
var KorvPage = window.KorvPage || {};
window.KorvPage = KorvPage;

KorvPage.pageDisks = (function () {
  'use strict';

  var message = null;  // where the page's sentences about the disks go

  function tell(text) {
    if (message) message.textContent = text;
  }

  // Deletes the browser's databases of the kept disks and loads the page
  // again; another tab of the page holding them keeps them, and is named.
  function reset() {
    var disks = window.Module && Module.korv && Module.korv.disks;
    if (!disks || !window.indexedDB) {
      tell('This browser keeps no disks for the page: there is nothing to reset.');
      return;
    }
    if (!window.confirm('Reset this browser\'s disks? The question sets saved or added in this browser and the ' +
      'Set-up\'s locations are removed, and the disks are as on a first visit.')) return;
    disks.release();
    var names = disks.keptDatabases();
    var left = names.length;
    var blocked = false;
    names.forEach(function (name) {
      var request = indexedDB.deleteDatabase(name);
      request.onblocked = function () {
        if (blocked) return;
        blocked = true;
        tell('Another tab of this page still uses the disks: close it, then reset again.');
      };
      request.onerror = function () {
        tell('The browser did not reset the disks (' + (request.error && request.error.name) + ').');
      };
      request.onsuccess = function () {
        left--;
        if (left === 0) window.location.reload();
      };
    });
  }

  return {
    // The reset button and the element for the sentences (the set list's message).
    setUp: function (resetButton, messageElement) {
      message = messageElement;
      resetButton.addEventListener('click', reset);
    },

    // True when an upload of fileName may replace the set present (its file name).
    mayReplace: function (present, fileName) {
      return window.confirm('The question disk already has a set named ' + present.replace(/\.qst$/i, '') +
        '. Replace it with ' + fileName + '?');
    },

    // The sentence for a Set-up's question location where no set can be kept, or null.
    questionDiskProblem: function () {
      var disks = window.Module && Module.korv && Module.korv.disks;
      var problem = disks && disks.questionDiskProblem();
      if (!problem) return null;
      var text = 'Sets cannot be saved on this question disk: ' + problem + '.';
      tell(text);
      return text;
    },

    // A program could not save a file, for a reason the page knows (a
    // location this browser does not keep).
    fileProblem: function (text) {
      tell(text);
    },

    reset: reset,
  };
})();
