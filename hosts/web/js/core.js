// SPDX-License-Identifier: GPL-2.0-or-later
// The web host's objects, hung on Module.korv, and the program's sleep.
// This runs first of the scripts put in front of the program (--pre-js);
// screen.js, keyboard.js, speaker.js and disks.js add their parts.
Module.korv = {
  ended: false,
  // Transcript lines with the page's clock at the wait that passed them on
  // (only when the program runs with "transcript").
  transcript: [],
};

(function () {
  // A zero-delay turn for the browser: a message to ourselves runs after the
  // tasks already waiting (input, drawing), without the few milliseconds
  // that nested timers are held back by.
  var channel = new MessageChannel();
  var nestedTimerMs = 4;   // what the browser holds a nested timer back to
  var soon = [];
  channel.port1.onmessage = function () {
    var next = soon.shift();
    if (next) next();
  };

  // Called by korv_web_sleep with Asyncify's wakeUp: the program goes on
  // when it is called, after ms milliseconds or at the next key (only at the
  // next key when ms is negative).
  Module.korv.sleep = function (ms, wakeOnKey, wakeUp) {
    var keys = Module.korv.keys;
    if (wakeOnKey && keys.waiting()) {
      wakeUp();
      return;
    }
    var done = false;
    var timer = null;
    function wake() {
      if (done) return;
      done = true;
      if (timer !== null) clearTimeout(timer);
      keys.onKey = null;
      wakeUp();
    }
    if (wakeOnKey) keys.onKey = wake;
    function wakeSoon() {
      soon.push(wake);
      channel.port2.postMessage(0);
    }
    // A timer set from a timer's callback, again and again, is held back
    // to 4 ms or more; waking through a message keeps every short timer a
    // first one. A sleep of that long or more (a tune's ticks, the blink)
    // wakes from its timer itself: one task per wake, not two.
    if (ms < 0 && wakeOnKey) return;
    if (ms <= 0) wakeSoon();
    else if (ms >= nestedTimerMs) timer = setTimeout(wake, ms);
    else timer = setTimeout(wakeSoon, ms);
  };
})();
