// The emulated PC's screen on the page's canvas, and its text for screen readers.
// The style sheet gives the canvas its place and size before anything runs
// (so nothing moves when the program starts); here the canvas only gets a
// pixel for each device pixel it covers and the PC's pixels drawn into it.
//
// The PC's pixels go into an offscreen canvas of their own size; the page
// shows them "sharp bilinear": each pixel copied whole the largest number of
// times that fits across and down (a second offscreen canvas), and the rest
// of the way, up or down, filtered. Every pixel keeps the same size and only
// its edges blend; nearest pixels all the way would make some lines one
// pixel wider than others, and the board's dither would stripe. Where the
// picture is a whole step it is copied pixel for pixel.
//
// The program's frames are taken as it shows them but drawn at the
// browser's next frame, once however many came: the canvas work stays out
// of the program's own turn and is never done for a frame nobody sees.
export class Screen {
  constructor(canvas) {
    this.canvas = canvas;                         // the picture as the page shows it
    this.picture = document.createElement("canvas");  // the PC's pixels, 640 x 200 or 640 x 400
    this.enlarged = document.createElement("canvas"); // those pixels at whole steps
    this.image = null;    // the ImageData of the picture, kept to update only what changed
    this.shownAt = null;  // performance.now() of the first picture
    this.rows = null;     // [first, last] pixel rows taken and not yet drawn, or null
    this.sized = false;   // the picture's canvas is the size of the image
    this.firstShown = null;  // called once, as the first picture is drawn
    if (typeof ResizeObserver === "function") {
      new ResizeObserver((entries) => this.resized(entries[0])).observe(canvas);
    }
  }

  // The canvas's backing store follows its box on the page.
  resized(entry) {
    const ratio = window.devicePixelRatio || 1;
    const exact = entry && entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
    const box = this.canvas.getBoundingClientRect();
    const width = Math.max(1, exact ? exact.inlineSize : Math.round(box.width * ratio));
    const height = Math.max(1, exact ? exact.blockSize : Math.round(box.height * ratio));
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      this.draw();
    }
  }

  // The picture's canvas takes only the pixel rows that differ from what it
  // holds, so a frame of the title's turning name puts eight rows, not 200.
  show(bytes, width, height) {
    let first = 0;
    let last = height - 1;
    if (this.image === null || this.image.width !== width || this.image.height !== height) {
      this.image = new ImageData(width, height);
      this.sized = false;
      if (this.rows !== null) this.rows = [first, last];
    } else {
      [first, last] = changedRows(this.image.data, bytes, width, height);
      if (first > last) return;
    }
    const rowBytes = width * 4;
    this.image.data.set(bytes.subarray(first * rowBytes, (last + 1) * rowBytes), first * rowBytes);
    const waiting = this.rows !== null;
    this.rows = waiting ? [Math.min(first, this.rows[0]), Math.max(last, this.rows[1])] : [first, last];
    if (!waiting) requestAnimationFrame(() => this.paint());
  }

  // The rows taken since the last frame, into the picture and onto the page.
  paint() {
    const [first, last] = this.rows;
    this.rows = null;
    const image = this.image;
    if (!this.sized) {
      this.picture.width = image.width;
      this.picture.height = image.height;
      this.sized = true;
    }
    this.picture.getContext("2d").putImageData(image, 0, 0, 0, first, image.width, last - first + 1);
    this.draw();
    if (this.shownAt === null) {
      this.shownAt = performance.now();
      performance.mark("quorvel-first-picture");
      if (this.firstShown) this.firstShown();
    }
  }

  draw() {
    if (!this.sized) return;
    const canvas = this.canvas;
    const across = Math.max(1, Math.floor(canvas.width / this.picture.width));
    const down = Math.max(1, Math.floor(canvas.height / this.picture.height));
    let whole = this.picture;
    if (across > 1 || down > 1) {
      whole = this.enlarged;
      if (whole.width !== this.picture.width * across || whole.height !== this.picture.height * down) {
        whole.width = this.picture.width * across;
        whole.height = this.picture.height * down;
      }
      const context = whole.getContext("2d");
      context.imageSmoothingEnabled = false;
      context.drawImage(this.picture, 0, 0, whole.width, whole.height);
    }
    const context = canvas.getContext("2d");
    context.imageSmoothingEnabled = true;
    // Plain linear filtering up; shrinking takes every pixel into account.
    context.imageSmoothingQuality = canvas.width < whole.width || canvas.height < whole.height ? "high" : "low";
    context.drawImage(whole, 0, 0, canvas.width, canvas.height);
  }
}

// The first and last pixel rows where bytes differ from shown (first > last
// when none does).
function changedRows(shownBytes, bytes, width, height) {
  const now = new Uint32Array(bytes.buffer, bytes.byteOffset, width * height);
  const shown = new Uint32Array(shownBytes.buffer);
  const rowDiffers = (y) => {
    for (let at = y * width, end = at + width; at < end; at++) if (now[at] !== shown[at]) return true;
    return false;
  };
  let first = 0;
  while (first < height && !rowDiffers(first)) first++;
  let last = height - 1;
  while (last > first && !rowDiffers(last)) last--;
  return [first, last];
}
