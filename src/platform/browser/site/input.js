// Keys and presses from the page for the program, as a PC's keyboard and mouse give them.
// The program takes them at its waits (takeKey, takePress); a wait that a
// key ends is woken as one arrives.

// What a key hands the program: the byte the PC's keyboard buffer takes, or
// a key the PC reports as 0 and a scan code, which the browser host looks up
// in the PC's own tables (browser_host.cpp): NAMED_KEY plus the key's place
// in NAMED_KEYS, or ALT_KEY plus the letter or digit held with Alt.
const NAMED_KEY = 0x100;
const ALT_KEY = 0x200;
const NAMED_KEYS = ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Home", "End", "PageUp", "PageDown",
  "Insert", "Delete"];
// Tab is the browser's: it moves between the page's controls (the game has
// no use for it).
const CONTROL_KEYS = { Enter: 13, Escape: 27, Backspace: 8 };
// Keys the page holds for the program while it looks elsewhere, as a PC's
// keyboard buffer would; more are dropped.
const PAGE_KEYS = 15;
// The pointer's presses on the picture that wait for the program, at most.
const PRESSES_KEPT = 16;
// The PC's pointer space, as its mouse driver gives it in mode 6 (in a text
// mode the same space, 8 x 8 to a cell).
export const POINTER_WIDTH = 640;
export const POINTER_HEIGHT = 200;

// Where a point of the page (clientX, clientY) lies on the PC's screen shown
// in box (the canvas's client rectangle): {x, y} in the PC's pointer space,
// or null off the picture.
export function pcPoint(clientX, clientY, box) {
  if (!(box.width > 0 && box.height > 0)) return null;
  const x = Math.floor(((clientX - box.left) / box.width) * POINTER_WIDTH);
  const y = Math.floor(((clientY - box.top) / box.height) * POINTER_HEIGHT);
  if (x < 0 || x >= POINTER_WIDTH || y < 0 || y >= POINTER_HEIGHT) return null;
  return { x, y };
}

// A point as the browser host takes it: x * 256 + y.
export function pressCode(point) {
  return point.x * 256 + point.y;
}

// What the program gets for a keydown event (see NAMED_KEY), or null for a
// key the game does not get (the browser keeps those: F5, Ctrl+R and so on).
// Alt takes the letter or digit where the key sits on the keyboard
// (event.code), whatever the layout prints on it, as a PC does.
export function pcKey(event) {
  if (event.ctrlKey || event.metaKey) return null;
  if (event.altKey) {
    const held = /^(?:Key([A-Z])|Digit([0-9]))$/.exec(event.code);
    return held ? ALT_KEY + (held[1] || held[2]).charCodeAt(0) : null;
  }
  const named = NAMED_KEYS.indexOf(event.key);
  if (named >= 0) return NAMED_KEY + named;
  if (event.key in CONTROL_KEYS) return CONTROL_KEYS[event.key];
  if (event.key.length === 1) {
    const code = event.key.charCodeAt(0);
    if (code >= 0x20 && code < 0x7f) return code;
  }
  return null;
}

export class Input {
  constructor() {
    this.keys = [];        // keys typed and not yet taken by the program (see pcKey)
    this.presses = [];     // presses on the picture not yet taken (see pressCode)
    this.keyWaiters = [];  // resolves of the program's waits that a key ends
    this.wakes = 0;        // how often a wait of the program ended, for the benchmark
    this.running = true;   // false once the program has ended
    this.atKeyWait = [];   // what is to be done when the program next waits for a key
  }

  // work() at the program's next wait for a key, the one that reads it: a
  // key pushed sooner may be one the program throws away first.
  atNextKeyWait(work) {
    this.atKeyWait.push(work);
  }

  // A key for the program; false when the page's buffer is full.
  push(key) {
    if (!this.running || this.keys.length >= PAGE_KEYS) return false;
    this.keys.push(key);
    this.wake();
    return true;
  }

  press(point) {
    if (!this.running || this.presses.length >= PRESSES_KEPT) return;
    this.presses.push(pressCode(point));
    this.wake();
  }

  takeKey() {
    return this.keys.length > 0 ? this.keys.shift() : -1;
  }

  takePress() {
    return this.presses.length > 0 ? this.presses.shift() : -1;
  }

  ready() {
    return this.keys.length > 0 || this.presses.length > 0;
  }

  wake() {
    if (!this.ready()) return;
    const waiters = this.keyWaiters;
    this.keyWaiters = [];
    for (const wake of waiters) wake();
  }

  // Resolves after the milliseconds, or at the first key when keysEndIt.
  sleep(milliseconds, keysEndIt) {
    return new Promise((resolve) => {
      let done = false;
      const wake = () => {
        if (done) return;
        done = true;
        clearTimeout(timer);
        this.wakes += 1;
        resolve();
      };
      const timer = setTimeout(wake, milliseconds);
      if (keysEndIt) {
        if (this.ready()) wake();
        else this.keyWaiters.push(wake);
      }
    });
  }

  waitForKey() {
    for (const work of this.atKeyWait.splice(0)) work();
    if (this.ready()) return Promise.resolve();
    return new Promise((resolve) => this.keyWaiters.push(() => { this.wakes += 1; resolve(); }));
  }
}
