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

  // The largest whole scale of 320x240 device pixels that fits the canvas's
  // box (its parent element), at least 1; again whenever the box changes size.
  // On a screen of two or more device pixels to a CSS pixel (phones,
  // tablets) the screen fills the box instead: pixels a device pixel wider
  // or narrower than their neighbours do not show there, and the room does.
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
    var fits = Math.min(box.width * ratio / 320, box.height * ratio / 240);
    var scale = ratio >= 2 ? Math.max(1, fits) : Math.max(1, Math.floor(fits));
    canvas.style.width = (scale * 320 / ratio) + 'px';
    canvas.style.height = (scale * 240 / ratio) + 'px';
  },
};

window.addEventListener('resize', function () {
  Module.korv.screen.fit();
});
