// SPDX-License-Identifier: GPL-2.0-or-later
// The canvas: it holds exactly the pixels of the virtual PC's screen
// (pc::render_rgb, 320x200 or 640x200) and is shown at a whole multiple of
// 320x240 device pixels, the 4:3 of the CGA screen, without smoothing.
Module.korv.screen = {
  context: null,
  image: null,
  frames: 0,
  firstFrameAt: null,   // performance.now() of the first frame (page load measurements)

  present: function (pixels, width, height) {
    var canvas = Module.canvas;
    if (!canvas) return;
    if (canvas.width !== width || canvas.height !== height || !this.image) {
      canvas.width = width;
      canvas.height = height;
      this.context = canvas.getContext('2d');
      this.image = this.context.createImageData(width, height);
    }
    this.image.data.set(pixels);
    this.context.putImageData(this.image, 0, 0);
    this.frames++;
    if (this.firstFrameAt === null) {
      this.firstFrameAt = performance.now();
      this.fit();
      // The first frame is up: now the rest of the data.
      Module.korv.disks.fetchPictures();
    }
  },

  observer: null,
  // The share of the room a whole scale must fill to be used instead of a smooth fit.
  wholeShare: 0.8,

  // The largest whole scale of 320x240 device pixels that fits the canvas's
  // box (its parent element), again whenever the box changes size, when
  // that whole scale fills most of the box; else (a scale of 1 in a box for
  // 1.9, a screen of two or more device pixels to a CSS pixel, a box
  // smaller than 320x240 device pixels) the screen fills the box smoothly:
  // a pixel a device pixel wider than its neighbour shows less than a
  // thumbnail of a screen does.
  fit: function () {
    var canvas = Module.canvas;
    if (!canvas || !canvas.parentElement) return;
    if (!this.observer && window.ResizeObserver) {
      var self = this;
      this.observer = new ResizeObserver(function () {
        self.fit();
      });
      this.observer.observe(canvas.parentElement);
    }
    var ratio = window.devicePixelRatio || 1;
    var box = canvas.parentElement.getBoundingClientRect();
    var style = window.getComputedStyle(canvas.parentElement);
    var width = box.width - parseFloat(style.paddingLeft || 0) - parseFloat(style.paddingRight || 0);
    var height = box.height - parseFloat(style.paddingTop || 0) - parseFloat(style.paddingBottom || 0);
    var fits = Math.max(0.25, Math.min(width * ratio / 320, height * ratio / 240));
    var whole = Math.floor(fits);
    var scale = ratio < 2 && whole >= 1 && whole >= this.wholeShare * fits ? whole : fits;
    canvas.style.width = (scale * 320 / ratio) + 'px';
    canvas.style.height = (scale * 240 / ratio) + 'px';
  },
};

window.addEventListener('resize', function () {
  Module.korv.screen.fit();
});
