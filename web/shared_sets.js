// SPDX-License-Identifier: GPL-2.0-or-later
// Question sets shared by a link: #qsz=NAME:DATA, NAME the set's name and
// DATA the bytes of its .QST file compressed (raw DEFLATE, RFC 1951) in
// base64url (RFC 4648, section 5) without padding: a set of twenty questions
// in about a thousand characters, short enough for a QR code. The plain form
// #qst=NAME:DATA (the bytes themselves in base64url), made by earlier
// versions and by browsers without CompressionStream, is read as well.
// "Copy link" beside a set makes one; opening one shows the set's name and
// size and asks before anything is written.
KorvPage.sharedSets = (function () {
  'use strict';

  var alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';

  function encode(bytes) {
    var out = '';
    for (var i = 0; i < bytes.length; i += 3) {
      var n = (bytes[i] << 16) | ((bytes[i + 1] || 0) << 8) | (bytes[i + 2] || 0);
      var chars = Math.min(4, Math.ceil((bytes.length - i) * 4 / 3));
      for (var j = 0; j < chars; j++) out += alphabet[(n >> (18 - 6 * j)) & 63];
    }
    return out;
  }

  // The bytes, or null when the text is not base64url without padding.
  function decode(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) return null;
    var bytes = new Uint8Array(Math.floor(text.length * 3 / 4));
    var bits = 0;
    var value = 0;
    var k = 0;
    for (var i = 0; i < text.length; i++) {
      value = (value << 6) | alphabet.indexOf(text[i]);
      bits += 6;
      if (bits >= 8) {
        bits -= 8;
        bytes[k++] = (value >> bits) & 0xFF;
      }
    }
    // The bits left over must be zero, as an encoder leaves them.
    if ((value & ((1 << bits) - 1)) !== 0) return null;
    return bytes;
  }

  var largestSet = 20 * 256;

  function canCompress() {
    return typeof CompressionStream === 'function' && typeof DecompressionStream === 'function';
  }

  // The bytes through a (de)compression stream; for decompression at most
  // limit bytes (a link that would inflate to more is refused, not read).
  function throughStream(stream, bytes, limit) {
    var writer = stream.writable.getWriter();
    writer.write(bytes).catch(function () {});
    writer.close().catch(function () {});
    var reader = stream.readable.getReader();
    var chunks = [];
    var total = 0;
    function next() {
      return reader.read().then(function (step) {
        if (step.done) {
          var out = new Uint8Array(total);
          var at = 0;
          chunks.forEach(function (c) {
            out.set(c, at);
            at += c.length;
          });
          return out;
        }
        total += step.value.length;
        if (limit !== undefined && total > limit) {
          reader.cancel().catch(function () {});
          return { tooLong: true };
        }
        chunks.push(step.value);
        return next();
      });
    }
    return next();
  }

  // The link to a set (a promise): compressed where the browser can.
  function linkFor(name, bytes) {
    var base = window.location.href.replace(/[?#].*$/, '');
    var plain = base + '#qst=' + encodeURIComponent(name) + ':' + encode(bytes);
    if (!canCompress()) return Promise.resolve(plain);
    return throughStream(new CompressionStream('deflate-raw'), bytes).then(function (packed) {
      return base + '#qsz=' + encodeURIComponent(name) + ':' + encode(packed);
    }, function () {
      return plain;
    });
  }

  // The set's name and its bytes' checks, common to both forms.
  function checked(name, bytes) {
    if (bytes.length === 0 || bytes.length % 256 !== 0 || bytes.length > largestSet)
      return { problem: 'This link\'s data is ' + bytes.length + ' bytes long, and a question set is 1 to 20 questions of 256 bytes each.' };
    var count = bytes[0];
    if (count !== bytes.length / 256)
      return { problem: 'This link\'s set says it holds ' + count + ' questions but carries ' + bytes.length / 256 + '.' };
    return { name: name, bytes: bytes, count: count };
  }

  // The set a fragment carries (a promise): { name, bytes, count }, or
  // { problem } with the one sentence that says what is wrong, or null for
  // a fragment that carries no set.
  function parse(hash) {
    hash = hash || '';
    // (An assignment link may add "&play": assignment_links.js.)
    var m = /^#(qst|qsz)=([^:]*):([^&]*)(&.*)?$/.exec(hash);
    if (!m) return Promise.resolve(/^#qs[tz]=/.test(hash) ? { problem: 'This link carries no question set: it lacks the colon between the set\'s name and its data.' } : null);
    var name;
    try {
      name = decodeURIComponent(m[2]);
    } catch (e) {
      name = null;
    }
    var named = name === null ? { problem: true } : KorvPage.setNames.check(name);
    if (named.problem)
      return Promise.resolve({ problem: 'This link\'s set name is not one a question set can have (1 to 8 letters, digits, spaces or underscores).' });
    name = named.name;
    var bytes = decode(m[3]);
    if (bytes === null) return Promise.resolve({ problem: 'This link is damaged: its data is not base64url text.' });
    if (m[1] === 'qst') return Promise.resolve(checked(name, bytes));
    if (!canCompress()) return Promise.resolve({ problem: 'This browser cannot read a compressed link: open it in a newer browser.' });
    return throughStream(new DecompressionStream('deflate-raw'), bytes, largestSet).then(function (inflated) {
      if (inflated.tooLong) return { problem: 'This link\'s data is longer than a question set of 20 questions can be.' };
      return checked(name, inflated);
    }, function () {
      return { problem: 'This link is damaged: its compressed data does not unpack.' };
    });
  }

  var dialog = null;
  var parts = {};
  var offered = null;   // the set the dialog asks about
  var onWritten = null;

  function plural(n) {
    return n === 1 ? '1 question' : n + ' questions';
  }

  function forgetLink() {
    if (/^#qs[tz]=/.test(window.location.hash) && window.history && history.replaceState)
      history.replaceState(null, '', window.location.href.replace(/#.*$/, ''));
  }

  function open(text, question, asking) {
    parts.text.textContent = text;
    parts.question.textContent = question;
    parts.question.hidden = !question;
    parts.yes.hidden = !asking;
    parts.no.hidden = !asking;
    parts.close.hidden = asking;
    if (!dialog.open) {
      if (dialog.showModal) dialog.showModal();
      else dialog.setAttribute('open', '');
    }
    (asking ? parts.yes : parts.close).focus();
  }

  function close() {
    offered = null;
    if (dialog.open) {
      if (dialog.close) dialog.close();
      else dialog.removeAttribute('open');
    }
    forgetLink();
    var canvas = document.getElementById('screen');
    if (canvas) canvas.focus();
  }

  function offer() {
    var disks = window.Module && Module.korv && Module.korv.disks;
    if (!disks || !disks.ready) return;
    var hash = window.location.hash;
    parse(hash).then(function (found) {
      // (The address may have moved on while the link was unpacked.)
      if (!found || window.location.hash !== hash) return;
      if (found.problem) {
        offered = null;
        open(found.problem, '', false);
        return;
      }
      offered = { set: found, replacing: false };
      open('The question set ' + found.name + ' (' + plural(found.count) + ').', 'Add this set to your question disk?', true);
    });
  }

  function yes() {
    var disks = Module.korv.disks;
    var set = offered && offered.set;
    if (!set) return close();
    var present = KorvPage.setNames.find(disks.listSets(), set.name);
    if (present && !offered.replacing) {
      offered.replacing = true;
      open('Your question disk already has a set named ' + present.replace(/\.qst$/i, '') + '.',
        'Replace it with the set from the link?', true);
      return;
    }
    var problem = disks.saveSet(present || set.name + '.QST', set.bytes, 'SHARED SETS');
    close();
    if (onWritten)
      onWritten(problem ? set.name + ' was not added: ' + problem + '.'
        : set.name + ' is on your question disk now: choose the question game to play it.', problem ? null : set.name);
  }

  return {
    encode: encode,
    decode: decode,
    parse: parse,
    linkFor: linkFor,

    // The dialog's parts; written(message) is told when a set was written.
    setUp: function (element, written) {
      dialog = element;
      onWritten = written;
      ['text', 'question', 'yes', 'no', 'close'].forEach(function (p) {
        parts[p] = document.getElementById('share-' + p);
      });
      parts.yes.addEventListener('click', yes);
      parts.no.addEventListener('click', close);
      parts.close.addEventListener('click', close);
      dialog.addEventListener('cancel', function () {
        offered = null;
        forgetLink();
      });
      window.addEventListener('hashchange', offer);
    },

    // The disks are ready: a link the page was opened with is offered now.
    offer: offer,
  };
})();
