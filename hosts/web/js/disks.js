// SPDX-License-Identifier: GPL-2.0-or-later
// The virtual PC's disks in the browser's file system.
//
//   /korvanto/master     the master disk, drive C's current directory (kept in IndexedDB)
//   /korvanto/pictures   the picture disk (bundled, read only by the programs)
//   /korvanto/questions  the question disk (kept in IndexedDB)
//
// The bundled master and question disks are packed at /bundle/master and
// /bundle/questions. At every start the master disk gets the bundled files
// afresh, except define.kvd, which is the set-up's: it is copied only when
// there is none. The question disk belongs to the teacher: each bundled file
// of it is offered once, the first time this browser sees it, so a set that
// was deleted or changed stays so, and a set new in the bundle still arrives.
// A record of what was offered lives beside (.korvanto-web.json on the master
// disk, a name no program asks for).
//
// Whatever the programs write (question sets, QUESTION.KRV, define.kvd, the
// set-up's launchers) goes back to IndexedDB shortly after the file is
// closed, renamed or deleted, and when the program ends or the page is left.
(function () {
  var root = '/korvanto';
  var master = root + '/master';
  var questions = root + '/questions';
  var bundle = '/bundle';
  var recordName = '.korvanto-web.json';
  var kept = [master, questions];

  function exists(path) {
    try {
      FS.stat(path);
      return true;
    } catch (e) {
      return false;
    }
  }

  function isFile(path) {
    try {
      return FS.isFile(FS.stat(path).mode);
    } catch (e) {
      return false;
    }
  }

  function makeDirectory(path) {
    if (!exists(path)) FS.mkdir(path);
  }

  function filesIn(dir) {
    if (!exists(dir)) return [];
    return FS.readdir(dir).filter(function (name) {
      return name !== '.' && name !== '..' && isFile(dir + '/' + name);
    });
  }

  // The entry of dir whose name is this one without regard to case (as DOS
  // matches names), or null.
  function findName(dir, name) {
    var upper = name.toUpperCase();
    var found = filesIn(dir).filter(function (n) { return n.toUpperCase() === upper; });
    return found.length ? found[0] : null;
  }

  function sameBytes(a, b) {
    if (a.length !== b.length) return false;
    for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  function readRecord() {
    try {
      var record = JSON.parse(FS.readFile(master + '/' + recordName, { encoding: 'utf8' }));
      if (record && Array.isArray(record.offered)) return record;
    } catch (e) {}
    return { offered: [] };
  }

  // A kept file is written into the file system only once the program's
  // memory exists: the file system's writes look at it. Firefox, on a visit
  // after the first, can answer before the program's code has compiled, and
  // the write failed, so that the visit kept no files at all. (Called from
  // mount: IDBFS is not there yet when this script runs.)
  function waitForMemory() {
    var storeLocalEntry = IDBFS.storeLocalEntry;
    IDBFS.storeLocalEntry = function () {
      var args = arguments;
      (function store() {
        if (typeof HEAP8 !== 'undefined' && HEAP8) storeLocalEntry.apply(IDBFS, args);
        else setTimeout(store, 5);
      })();
    };
  }

  var disks = {
    kept: false,          // IndexedDB holds the files (false: they last only while the page is open)
    ready: false,         // the disks are laid out (prepare has run): the page may read and write sets
    syncing: false,
    again: false,
    timer: null,
    syncs: 0,

    // Before the program starts (preInit): the folders, and the files kept from earlier visits.
    mount: function () {
      waitForMemory();
      makeDirectory(root);
      kept.forEach(function (dir) {
        makeDirectory(dir);
        FS.mount(IDBFS, {}, dir);
      });
      makeDirectory(root + '/pictures');
      var self = this;
      var answered = false;
      addRunDependency('korvanto-disks');
      FS.syncfs(true, function (error) {
        if (answered) return;
        answered = true;
        self.kept = !error;
        if (error) err('Korvanto: the browser keeps no files for this page (' + error + ')');
        removeRunDependency('korvanto-disks');
      });
      // A database held by another page of this site (one left for the
      // back-forward cache with a transaction open, say) may never answer:
      // the program starts regardless, on files that last only for this
      // visit, and writes nothing over the kept ones.
      setTimeout(function () {
        if (answered) return;
        answered = true;
        self.kept = false;
        self.keptLate = true;
        err('Korvanto: the browser\'s files for this page did not come in ' + self.openWaitMs + ' ms');
        removeRunDependency('korvanto-disks');
      }, this.openWaitMs);
    },
    openWaitMs: 8000,
    keptLate: false,      // the kept files did not come in time (see mount)

    // The page is left (or put in the back-forward cache): its connections
    // to the database close, so that no next page of the site waits on them.
    // (They open again when this page comes back and writes.)
    release: function () {
      Object.keys(IDBFS.dbs).forEach(function (name) {
        try {
          IDBFS.dbs[name].close();
        } catch (e) {}
        delete IDBFS.dbs[name];
      });
    },

    // A file of the picture disk, for the page: region.byt as the region
    // chooser writes it (read back by the browser tests). Null when missing.
    writePicture: function (name, bytes) {
      FS.writeFile(root + '/pictures/' + name, bytes);
    },
    readPicture: function (name) {
      return exists(root + '/pictures/' + name) ? FS.readFile(root + '/pictures/' + name) : null;
    },

    // The picture disk comes in a package of its own (korvanto_pictures.js),
    // fetched once the first frame is drawn or when a program reads it sooner.
    picturesReady: false,
    picturesFetched: false,
    fetchPictures: function () {
      if (this.picturesFetched) return;
      this.picturesFetched = true;
      var self = this;
      // The package's loader says it is done by removing its run dependency.
      var remove = Module['removeRunDependency'];
      Module['removeRunDependency'] = function (id) {
        if (String(id).indexOf('korvanto_pictures') >= 0) self.picturesReady = true;
        return remove.apply(this, arguments);
      };
      var script = document.createElement('script');
      script.src = 'build/korvanto_pictures.js';
      script.onerror = function () {
        err('Korvanto: could not load the picture disk');
        self.picturesReady = true;   // the programs ask for the disk as for a missing one
      };
      document.body.appendChild(script);
    },

    // At the program's start: the bundled files onto the disks, by the rules above.
    prepare: function () {
      var changed = false;
      filesIn(bundle + '/master').forEach(function (name) {
        var bytes = FS.readFile(bundle + '/master/' + name);
        var present = findName(master, name);
        if (name.toUpperCase() === 'DEFINE.KVD' && present) return;
        var target = master + '/' + (present || name);
        if (present && sameBytes(FS.readFile(target), bytes)) return;
        FS.writeFile(target, bytes);
        changed = true;
      });
      // The set-up runs only beside the game program; in the page the game is always there.
      if (!findName(master, 'korvplay')) {
        FS.writeFile(master + '/korvplay', 'The game runs in this page.\r\n');
        changed = true;
      }
      if (!findName(master, 'define.kvd')) {
        FS.writeFile(master + '/define.kvd', '..\\pictures\\\r\n..\\questions\\\r\n');
        changed = true;
      }
      var record = readRecord();
      var offered = {};
      record.offered.forEach(function (n) { offered[n] = true; });
      filesIn(bundle + '/questions').forEach(function (name) {
        var key = name.toUpperCase();
        if (offered[key]) return;
        offered[key] = true;
        record.offered.push(key);
        if (!findName(questions, name)) FS.writeFile(questions + '/' + name, FS.readFile(bundle + '/questions/' + name));
        changed = true;
      });
      if (changed) {
        FS.writeFile(master + '/' + recordName, JSON.stringify(record));
        this.sync();
      }
      this.watch();
      this.ready = true;
      if (Module.korvPage && Module.korvPage.disksReady) Module.korvPage.disksReady();
    },

    // Files closed after writing, renamed or deleted under /korvanto make a
    // sync due shortly after (several writes in a row make one sync).
    watch: function () {
      var self = this;
      function mine(path) {
        return typeof path === 'string' && path.indexOf(root + '/') === 0;
      }
      var close = FS.close;
      FS.close = function (stream) {
        var wrote = stream && (stream.flags & 3) !== 0 && mine(stream.path);
        var result = close.apply(FS, arguments);
        if (wrote) self.changed();
        return result;
      };
      ['unlink', 'rename', 'truncate'].forEach(function (name) {
        var original = FS[name];
        FS[name] = function (path) {
          var result = original.apply(FS, arguments);
          if (mine(path)) self.changed();
          return result;
        };
      });
    },

    changed: function () {
      var self = this;
      if (this.timer !== null) clearTimeout(this.timer);
      this.timer = setTimeout(function () {
        self.timer = null;
        self.sync();
      }, 200);
    },

    sync: function (done) {
      var self = this;
      if (this.timer !== null) {
        clearTimeout(this.timer);
        this.timer = null;
      }
      if (!this.kept) {
        if (done) done();
        return;
      }
      if (this.syncing) {
        this.again = true;
        if (done) this.afterSync = done;
        return;
      }
      this.syncing = true;
      FS.syncfs(false, function (error) {
        self.syncing = false;
        self.syncs++;
        if (error) err('Korvanto: could not keep the files (' + error + ')');
        if (self.again) {
          self.again = false;
          self.sync(self.afterSync);
          self.afterSync = null;
        } else if (done) {
          done();
        }
      });
    },

    // The question disk as define.kvd names it (its second word), as a path
    // of this page's file system; the bundled place when there is no define.kvd.
    questionLocation: function () {
      var found = findName(master, 'define.kvd');
      if (!found) return questions;
      var words = FS.readFile(master + '/' + found, { encoding: 'utf8' }).split(/\s+/).filter(Boolean);
      var location = words.length > 1 ? words[1] : '';
      // Another drive than C is none the page has.
      if (/^[a-zA-Z]:/.test(location)) {
        if (location[0].toUpperCase() !== 'C') return null;
        location = location.slice(2);
      }
      var parts = /^[\\/]/.test(location) ? [] : master.split('/').filter(Boolean);
      location.split(/[\\/]/).forEach(function (part) {
        if (part === '..') parts.pop();
        else if (part && part !== '.') parts.push(part);
      });
      return '/' + parts.join('/');
    },

    // True for a folder whose files the browser keeps between visits.
    isKept: function (dir) {
      return kept.some(function (k) { return dir === k || dir.indexOf(k + '/') === 0; });
    },

    // Why a set cannot be put on the question disk the Set-up names (it is
    // not kept by the browser, or is not there), or null.
    questionDiskProblem: function () {
      var dir = this.questionLocation();
      if (dir === null || !this.isKept(dir))
        return 'the Set-up\'s question location is not a disk this browser keeps (only ..\\questions\\ and the master disk are), so a set saved there would be gone after a reload; choose ..\\questions\\ in the Set-up';
      if (!exists(dir) || !FS.isDir(FS.stat(dir).mode)) return 'the Set-up\'s question location is no folder of this page; choose ..\\questions\\ in the Set-up';
      return null;
    },

    // The folder of the question disk: the Set-up's location when it is a
    // folder of this page, else the bundled place.
    questionDirectory: function () {
      var dir = this.questionLocation();
      return dir !== null && exists(dir) ? dir : questions;
    },

    // The question sets on the question disk, by file name.
    listSets: function () {
      var dir = this.questionLocation();
      if (dir === null || !exists(dir)) return [];
      return filesIn(dir).filter(function (n) { return /\.qst$/i.test(n); }).sort();
    },

    readSet: function (fileName) {
      return FS.readFile(this.questionDirectory() + '/' + fileName);
    },

    // Why these bytes are not a question set, or null when they are one:
    // 1 to 20 records of 256 bytes, the first byte giving their number.
    checkSet: function (bytes) {
      if (bytes.length === 0 || bytes.length % 256 !== 0 || bytes.length > 20 * 256)
        return 'a question set is 1 to 20 records of 256 bytes';
      if (bytes[0] !== bytes.length / 256) return 'its first byte does not give its number of questions';
      return null;
    },

    // Puts a set onto the question disk as FILENAME (the page has checked
    // the name: web/set_names.js); returns null or why not.
    writeSet: function (fileName, bytes) {
      var problem = this.checkSet(bytes) || this.questionDiskProblem();
      if (problem) return problem;
      FS.writeFile(this.questionDirectory() + '/' + fileName, bytes);
      this.sync();
      return null;
    },

    hasIndex: function () {
      return findName(this.questionDirectory(), 'QUESTION.KRV') !== null;
    },

    // Writes a set as the question editor saves one: the disk is made a
    // question disk first when it is none (QUESTION.KRV: 50 bytes, zero but
    // for the disk's name at offset 17), then the set as FILENAME. Returns
    // null, or why it could not (see questionDiskProblem).
    saveSet: function (fileName, bytes, diskName) {
      var problem = this.questionDiskProblem();
      if (problem) return problem;
      var dir = this.questionDirectory();
      if (!this.hasIndex()) {
        var index = new Uint8Array(50);
        for (var i = 0; i < diskName.length && i < 14; i++) index[17 + i] = diskName.charCodeAt(i);
        FS.writeFile(dir + '/QUESTION.KRV', index);
      }
      FS.writeFile(dir + '/' + fileName, bytes);
      this.sync();
      return null;
    },

    // The names of the browser's own databases for the kept disks (IDBFS
    // names each after its folder), for the page's "Reset" control.
    keptDatabases: function () {
      return kept.slice();
    },
  };
  Module.korv.disks = disks;

  // As early as the file system exists (preInit, before the program's code
  // has compiled and the bundled disks have come), so that reading the kept
  // files overlaps both instead of standing between them and the first frame.
  Module.preInit = [].concat(Module.preInit || []);
  Module.preInit.push(function () {
    disks.mount();
  });
})();
