// SPDX-License-Identifier: GPL-2.0-or-later
// The PC speaker through Web Audio: a square wave whose frequency and gate
// follow the virtual timer.
//
// Every change comes stamped with the page's clock at the PIT clock where it
// happened (korv_web_speaker), and is scheduled on the audio clock at that
// moment plus a fixed latency, so notes start and end exactly as far apart
// as the tick made them, whenever the program's waits came. The gate ramps
// over a millisecond or so, and two filters round the wave off roughly as a
// small speaker in a PC case does: the program hands over the desktop host's
// filter settings at its start (setFilters), so both sound alike.
// Tones above the audio's Nyquist limit (the logo's "rests") are silent.
//
// Browsers let a page make sound only after the user has pressed a key or
// clicked: start() is called on the first of those.
//
// A running audio graph costs the browser a few per cent of a core even when
// it is silent, so once the speaker has been off for a while the context is
// suspended; the next change resumes it and is scheduled when it runs again.
// The changes lie the latency ahead of the page's clock, which is more than
// a resume takes, so the first note comes on time, and the gate was closed
// when the sound stopped, so it opens from silence without a click.
(function () {
  var pitHz = 1193182;

  var speaker = {
    context: null,
    oscillator: null,
    gate: null,
    output: null,
    highPass: null,
    lowPass: null,
    // Given by the program at its start (korv_web_speaker_filters).
    filters: null,
    volume: 0.25,
    muted: false,
    latency: 0.06,           // seconds between a change on the page's clock and its sound
    idleSeconds: 3,          // silence after which the audio is suspended
    idleTimer: null,
    resuming: false,
    pending: [],             // changes that came while the audio was suspended
    offset: 0,               // audio clock minus page clock, in seconds
    lastTime: 0,
    state: { on: false, divisor: 65536 },
    // For measurements: the changes scheduled, those that came too late for
    // their time, how often the two clocks were matched again, and the span
    // of the changes on the page's clock and on the audio clock (equal spans:
    // the tempo is kept).
    stats: { changes: 0, late: 0, maxLateMs: 0, resyncs: 0, suspends: 0, resumes: 0, firstAt: null, lastAt: null,
             first: null, last: null },
    // Test runs (with "transcript") keep every change: [page time, on, divisor, audio time].
    log: null,

    start: function () {
      if (this.context) {
        if (this.context.state === 'suspended') this.context.resume();
        return;
      }
      var AudioContextClass = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextClass) return;
      var ctx = new AudioContextClass({ latencyHint: 'interactive' });
      var oscillator = ctx.createOscillator();
      oscillator.type = 'square';
      var gate = ctx.createGain();
      gate.gain.value = 0;
      var highPass = ctx.createBiquadFilter();
      highPass.type = 'highpass';
      var lowPass = ctx.createBiquadFilter();
      lowPass.type = 'lowpass';
      var output = ctx.createGain();
      output.gain.value = this.muted ? 0 : this.volume;
      oscillator.connect(gate);
      gate.connect(highPass);
      highPass.connect(lowPass);
      lowPass.connect(output);
      output.connect(ctx.destination);
      oscillator.start();
      this.context = ctx;
      this.oscillator = oscillator;
      this.gate = gate;
      this.output = output;
      this.highPass = highPass;
      this.lowPass = lowPass;
      this.tuneFilters();
      this.offset = ctx.currentTime - performance.now() / 1000;
      this.lastTime = ctx.currentTime;
      this.apply(ctx.currentTime, this.state.on, this.state.divisor);
      if (ctx.state === 'suspended') ctx.resume();
      this.suspendLater();
    },

    change: function (atMs, on, divisor) {
      this.state = { on: on, divisor: divisor };
      var ctx = this.context;
      if (!ctx) return;
      if (ctx.state !== 'running' || this.resuming) {
        this.resumeWith([atMs, on, divisor]);
        return;
      }
      this.schedule(atMs, on, divisor);
      this.suspendLater();
    },

    // The audio is suspended (or resuming): the change waits for it to run.
    resumeWith: function (change) {
      var ctx = this.context;
      if (this.pending.length >= 1024) this.pending.shift();
      this.pending.push(change);
      if (this.resuming || ctx.state === 'closed') return;
      this.resuming = true;
      var self = this;
      ctx.resume().then(function () {
        self.resuming = false;
        self.stats.resumes++;
        // The audio clock stood still while suspended: match the two again.
        self.offset = ctx.currentTime - performance.now() / 1000;
        self.lastTime = Math.max(self.lastTime, ctx.currentTime);
        var waiting = self.pending;
        self.pending = [];
        waiting.forEach(function (c) { self.schedule(c[0], c[1], c[2]); });
        self.suspendLater();
      }, function () {
        self.resuming = false;   // not allowed yet (no key pressed): the next change tries again
      });
    },

    // Suspends the audio once the speaker has been off for idleSeconds.
    suspendLater: function () {
      if (this.idleTimer !== null) clearTimeout(this.idleTimer);
      this.idleTimer = null;
      if (this.state.on) return;
      var self = this;
      this.idleTimer = setTimeout(function () {
        self.idleTimer = null;
        var ctx = self.context;
        if (!ctx || ctx.state !== 'running' || self.resuming || self.state.on) return;
        // Changes still scheduled ahead keep it running a little longer.
        if (self.lastTime > ctx.currentTime) {
          self.suspendLater();
          return;
        }
        self.stats.suspends++;
        ctx.suspend();
      }, (this.idleSeconds + this.latency) * 1000);
    },

    schedule: function (atMs, on, divisor) {
      var ctx = this.context;
      // The two clocks drift apart a little over time: follow the audio clock.
      var offsetNow = ctx.currentTime - performance.now() / 1000;
      var s = this.stats;
      if (Math.abs(offsetNow - this.offset) > 0.02) {
        this.offset = offsetNow;
        s.resyncs++;
      }
      var t = atMs / 1000 + this.offset + this.latency;
      s.changes++;
      if (t < ctx.currentTime) {
        s.late++;
        s.maxLateMs = Math.max(s.maxLateMs, (ctx.currentTime - t) * 1000);
        t = ctx.currentTime;
      }
      t = Math.max(t, this.lastTime);
      this.lastTime = t;
      if (s.first === null) {
        s.first = t;
        s.firstAt = atMs;
      }
      s.last = t;
      s.lastAt = atMs;
      if (this.log) this.log.push([atMs, on, divisor, t]);
      this.apply(t, on, divisor);
    },

    apply: function (t, on, divisor) {
      var frequency = pitHz / divisor;
      var audible = on && frequency < this.context.sampleRate / 2;
      if (frequency < this.context.sampleRate / 2) this.oscillator.frequency.setValueAtTime(frequency, t);
      this.gate.gain.setTargetAtTime(audible ? 1 : 0, t, 0.0004);
    },

    setFilters: function (highPassHz, lowPassHz, lowPassLimit) {
      this.filters = { highPassHz: highPassHz, lowPassHz: lowPassHz, lowPassLimit: lowPassLimit };
      this.tuneFilters();
    },

    tuneFilters: function () {
      var f = this.filters;
      if (!f || !this.context) return;
      this.highPass.frequency.value = f.highPassHz;
      this.lowPass.frequency.value = Math.min(f.lowPassHz, f.lowPassLimit * this.context.sampleRate);
    },

    silence: function () {
      this.state = { on: false, divisor: 65536 };
      if (this.context) {
        this.gate.gain.setTargetAtTime(0, Math.max(this.context.currentTime, this.lastTime), 0.0004);
        this.suspendLater();
      }
    },

    setVolume: function (volume, muted) {
      this.volume = volume;
      this.muted = muted;
      if (this.output) this.output.gain.setTargetAtTime(muted ? 0 : volume, this.context.currentTime, 0.01);
    },
  };
  if ((Module.arguments || []).indexOf('transcript') >= 0) speaker.log = [];
  Module.korv.speaker = speaker;
})();
