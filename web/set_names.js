// SPDX-License-Identifier: GPL-2.0-or-later
// One rule for the names of question sets, wherever a name comes from: an
// uploaded file (NAME.QST), a shared link, or the list of the question disk.
// The name is trimmed of spaces and matched without regard to case; 1 to 9
// letters, digits, spaces or underscores are taken (earlier versions of the
// editor saved names of nine letters, and links with them were handed out);
// a name is written with its first 8 characters, as DOS cuts a longer one.
var KorvPage = window.KorvPage || {};
window.KorvPage = KorvPage;

KorvPage.setNames = (function () {
  'use strict';

  var longest = 8;
  var taken = /^[A-Za-z0-9_](?:[A-Za-z0-9 _]{0,7}[A-Za-z0-9_])?$/;

  // { name } with the name to write, or { problem } saying what is wrong.
  function check(text) {
    var trimmed = String(text).trim();
    if (!taken.test(trimmed))
      return { problem: 'a set\'s name is 1 to 8 letters, digits, spaces or underscores' };
    return { name: trimmed.slice(0, longest).trim() };
  }

  return {
    longest: longest,
    check: check,

    // The set's name from a file name that ends in .QST (any case), or { problem }.
    fromFileName: function (fileName) {
      var m = /^(.*)\.qst$/i.exec(String(fileName).trim());
      if (!m) return { problem: 'the file name must be the set\'s name and .QST' };
      return check(m[1]);
    },

    // The file of the list (names ending in .QST) that is this set's, or null.
    find: function (fileNames, setName) {
      var self = this;
      var found = fileNames.filter(function (f) {
        var m = /^(.*)\.qst$/i.exec(f);
        return m && self.same(m[1], setName);
      });
      return found.length ? found[0] : null;
    },

    // Whether two names are the one set's.
    same: function (a, b) {
      var x = check(a);
      var y = check(b);
      return !!(x.name && y.name && x.name.toUpperCase() === y.name.toUpperCase());
    },
  };
})();
