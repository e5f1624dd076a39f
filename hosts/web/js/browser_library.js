// SPDX-License-Identifier: GPL-2.0-or-later
// The browser's side of hosts/web/browser.h, linked into the program with
// --js-library. The objects these functions work on (Module.korv.screen,
// .keys, .speaker, .disks) are set up by the other scripts of this folder,
// which run before the program starts (--pre-js).
mergeInto(LibraryManager.library, {
  korv_web_now_ms: function () {
    return performance.now();
  },

  korv_web_local_time_ms: function () {
    var d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 + d.getMilliseconds();
  },

  korv_web_present: function (rgba, width, height) {
    Module.korv.screen.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
  },

  korv_web_fetch_pictures: function () {
    Module.korv.disks.fetchPictures();
  },

  korv_web_pictures_ready: function () {
    return Module.korv.disks.picturesReady ? 1 : 0;
  },

  korv_web_next_key: function () {
    return Module.korv.keys.take();
  },

  korv_web_speaker: function (atMs, on, divisor) {
    Module.korv.speaker.change(atMs, on !== 0, divisor);
  },

  korv_web_speaker_filters: function (highPassHz, lowPassHz, lowPassLimit) {
    Module.korv.speaker.setFilters(highPassHz, lowPassHz, lowPassLimit);
  },

  korv_web_transcript: function (line, atMs) {
    Module.korv.transcript.push({ at: atMs, line: UTF8ToString(line) });
  },

  korv_web_screen_event: function (event) {
    if (Module.korvPage && Module.korvPage.screenEvent) Module.korvPage.screenEvent(UTF8ToString(event));
  },

  korv_web_colour_safe: function () {
    return Module.korvPage && Module.korvPage.colourSafe && Module.korvPage.colourSafe() ? 1 : 0;
  },

  korv_web_record: function (line, agoHundredths) {
    if (Module.korvPage && Module.korvPage.record) Module.korvPage.record(UTF8ToString(line), agoHundredths);
  },

  korv_web_prepare_disks: function () {
    Module.korv.disks.prepare();
  },

  korv_web_sync_files: function () {
    Module.korv.disks.sync();
  },

  korv_web_file_problem: function (line) {
    var text = UTF8ToString(line);
    err('Korvanto: ' + text);
    if (Module.korvPage && Module.korvPage.fileProblem) Module.korvPage.fileProblem(text);
  },

  korv_web_program_ended: function (exitCode) {
    Module.korv.speaker.silence();
    Module.korv.ended = true;
    if (Module.korvPage && Module.korvPage.programEnded) Module.korvPage.programEnded(exitCode);
  },

  // Both suspend the program (Asyncify): the browser runs its own tasks and
  // the program goes on where it stopped when wakeUp is called.
  korv_web_sleep: function (ms, wakeOnKey) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.korv.sleep(ms, wakeOnKey !== 0, wakeUp);
    });
  },

  korv_web_suspend_forever: function () {
    return Asyncify.handleSleep(function () {});
  },
});
