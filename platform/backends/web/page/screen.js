// The PC's screen on a canvas: the layer sends the rows that changed as RGBA pixels at the
// size it shows (640 x 400 for the 200-line modes and text, 640 x 480 for VGA), and the
// canvas is scaled to fit its area with crisp pixels (a whole number of device pixels for
// each of the picture's where that is near the fitting size).
'use strict';

class KalvemontScreen {
  constructor(canvas, area) {
    this.canvas = canvas;
    this.area = area;
    this.context = canvas.getContext('2d', { alpha: false });
    this.firstFrameMs = null;
    this.layout();
    window.addEventListener('resize', () => this.layout());
    document.addEventListener('fullscreenchange', () => this.layout());
  }

  showRows(rgba, width, height, first, count) {
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      this.layout();
    }
    const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * count * 4);
    this.context.putImageData(new ImageData(pixels, width, count), 0, first);
    if (this.firstFrameMs === null) this.firstFrameMs = performance.now();
  }

  layout() {
    const ratio = window.devicePixelRatio || 1;
    const w = this.canvas.width, h = this.canvas.height;
    let scale = Math.min(this.area.clientWidth / w, this.area.clientHeight / h);
    // Whole device pixels for each of the picture's where that costs little of the size.
    const whole = Math.floor(scale * ratio) / ratio;
    if (whole >= 0.85 * scale) scale = whole;
    this.canvas.style.width = Math.max(1, Math.round(w * scale)) + 'px';
    this.canvas.style.height = Math.max(1, Math.round(h * scale)) + 'px';
  }

  // The point of the shown picture under a mouse event, in its pixels.
  pixelAt(event) {
    const box = this.canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) * this.canvas.width) / box.width);
    const y = Math.floor(((event.clientY - box.top) * this.canvas.height) / box.height);
    return [Math.min(Math.max(x, 0), this.canvas.width - 1), Math.min(Math.max(y, 0), this.canvas.height - 1)];
  }

  // Fullscreen for the screen and its key bar; there the keys the browser keeps for itself
  // (Ctrl+T, Ctrl+W, Ctrl+N, Esc) reach the program through the Keyboard Lock, where the
  // browser has one.
  async fullscreen(element) {
    try {
      await element.requestFullscreen({ navigationUI: 'hide' });
      if (navigator.keyboard && navigator.keyboard.lock) await navigator.keyboard.lock();
    } catch (error) {
      console.warn('Fullscreen is not available:', error);
    }
    this.canvas.focus();
  }

  showHostPointer(shown) {
    this.canvas.style.cursor = shown ? 'default' : 'none';
  }

  // The picture as shown, as a PNG download.
  download(name) {
    this.canvas.toBlob((blob) => KalvemontScreen.saveBlob(blob, name), 'image/png');
  }

  static saveBlob(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }
}

document.addEventListener('fullscreenchange', () => {
  if (!document.fullscreenElement && navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
});
