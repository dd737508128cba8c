// The page's side of the browser host: the canvas the emulated PC's screen is
// painted on, keys from the page as a PC keyboard gives them, the speaker as
// a Web Audio square wave, the program's files kept in the browser's storage
// (IndexedDB, one entry a file), the saved game's download and upload, the
// screen's text for screen readers, and the program's end.
// The program (quorvel.js or install.js, built with emscripten, loaded right
// after this script) calls the functions of Quorvel; every wait of the
// program is a promise here.
"use strict";

const STORAGE_FOLDER = "/quorvel";  // the programs' folder in memory
const GAME_FILE = "QUORVEL.EXE";     // the game's WebAssembly binary, install block inside
const SAVED_GAME = "QUORVEL.GAM";
const SAVED_GAME_LENGTH = 67;
// The install block's marker; the two bytes after it are the display and the
// sound, and only those two are kept (as INSTALL_ENTRY): the game is always
// the binary the site serves, patched with them.
const INSTALL_MARKER = new TextEncoder().encode("This is the install string ");
const INSTALL_ENTRY = "install block";
const FILE_STORE = "files";
// No storage request is waited for longer; it is then given up as failed.
const STORAGE_WAIT_MS = 10000;
// How a file is named when the page says what became of it.
const FILE_WORDS = { [SAVED_GAME]: "the saved game", [GAME_FILE]: "the display and sound settings" };
// The emulated PC's speed in DOSBox's cycles a millisecond (0: max, as fast
// as the browser goes), as ./play.sh dos runs DOSBox unless the address
// (?cycles=N or max) or the speed control, which the browser remembers, says.
const CYCLES_DEFAULT = 1200;
const CYCLES_LOWEST = 100;
const CYCLES_HIGHEST = 1000000;
const CYCLES_STORED = "quorvel-cycles";
const MONITOR_WIDTH = 640;  // the 4:3 picture of a PC monitor
const MONITOR_HEIGHT = 480;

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
// The PC pointer's space, across and down, which a press is reported in: a
// mouse driver's coordinates in mode 6, and the same in text mode.
const POINTER_WIDTH = 640;
const POINTER_HEIGHT = 200;
// A phone held sideways: the picture takes the height, its keys stand beside it.
const SIDEWAYS = "(orientation: landscape) and (max-height: 500px)";

const Quorvel = {
  canvas: document.getElementById("screen"),  // the picture as the page shows it
  picture: document.createElement("canvas"),  // the PC's pixels, 640 x 200 or 640 x 400
  enlarged: document.createElement("canvas"), // those pixels at whole steps
  keys: [],          // keys typed and not yet taken by the program (see pcKey)
  presses: [],       // presses on the picture not yet taken: x * 256 + y
  keyWaiters: [],    // resolves of the program's waits that a key ends
  tones: [],         // every speaker change: {hertz, at}, for a test to read
  audio: null,
  oscillator: null,
  database: null,    // a promise of the open IndexedDB database
  storageMissing: false,
  lastingMessage: false,  // the message under the screen stays until replaced
  said: [],          // every message the page said, for a test to read
  exitCode: null,    // the program's, once it has ended  // the browser has no storage for the page: said once
  servedGame: null,  // the game's binary as the site serves it, for the installer
  channel: null,     // tells the page's other tabs which file changed
  running: true,
  shownAt: null,     // performance.now() of the first picture
  image: null,       // the ImageData of the picture, kept to update only what changed
  wakes: 0,          // how often a wait of the program ended, for the benchmark
  cycles: CYCLES_DEFAULT,  // the speed; the program reads it at each wait

  // --- the screen -------------------------------------------------------
  // The PC's pixels go into an offscreen canvas of their own size; the page
  // shows them "sharp bilinear": each pixel copied whole the largest number
  // of times that fits across and down (a second offscreen canvas), and the
  // rest of the way, up or down, filtered. Every pixel keeps the same size
  // and only its edges blend; nearest pixels all the way would make some
  // lines one pixel wider than others, and the board's dither would stripe.
  // Where the picture is a whole step it is copied pixel for pixel.
  // The picture's canvas takes only the pixel rows that differ from what it
  // holds, so a frame of the title's turning name puts eight rows, not 200.
  show(bytes, width, height) {
    if (this.image === null || this.image.width !== width || this.image.height !== height) {
      this.picture.width = width;
      this.picture.height = height;
      this.image = new ImageData(width, height);
      this.image.data.set(bytes);
      this.picture.getContext("2d").putImageData(this.image, 0, 0);
      this.draw();
    } else {
      const [first, last] = this.changedRows(bytes, width, height);
      if (first <= last) {
        const rowBytes = width * 4;
        this.image.data.set(bytes.subarray(first * rowBytes, (last + 1) * rowBytes), first * rowBytes);
        this.picture.getContext("2d").putImageData(this.image, 0, 0, 0, first, width, last - first + 1);
        this.draw();
      }
    }
    if (this.shownAt === null) {
      this.shownAt = performance.now();
      performance.mark("quorvel-first-picture");
    }
  },

  // The picture onto the page's canvas, which has a canvas pixel for each
  // pixel of the display (see fit).
  draw() {
    if (this.image === null) return;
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
  },

  // The first and last pixel rows where bytes differ from the canvas's image
  // (first > last when none does).
  changedRows(bytes, width, height) {
    const now = new Uint32Array(bytes.buffer, bytes.byteOffset, width * height);
    const shown = new Uint32Array(this.image.data.buffer);
    const rowDiffers = (y) => {
      for (let at = y * width, end = at + width; at < end; at++) if (now[at] !== shown[at]) return true;
      return false;
    };
    let first = 0;
    while (first < height && !rowDiffers(first)) first++;
    let last = height - 1;
    while (last > first && !rowDiffers(last)) last--;
    return [first, last];
  },

  // The 4:3 picture as large as the window allows beside the page's keys
  // and buttons (under them, or on a phone held sideways to their left), at
  // any fraction of 640 x 480: a phone's picture fills its width upright and
  // its height sideways. The canvas gets a pixel for each device pixel it
  // covers.
  fit() {
    const ratio = window.devicePixelRatio || 1;
    const [besideWidth, besideHeight] = this.controlsSize();
    const width = Math.floor((window.innerWidth - besideWidth) * ratio);
    const height = Math.floor((window.innerHeight - besideHeight) * ratio);
    const scale = Math.min(width / MONITOR_WIDTH, height / MONITOR_HEIGHT);
    const shownWidth = Math.max(1, Math.min(width, Math.round(MONITOR_WIDTH * scale)));
    const shownHeight = Math.max(1, Math.min(height, Math.round(MONITOR_HEIGHT * scale)));
    if (this.canvas.width !== shownWidth || this.canvas.height !== shownHeight) {
      this.canvas.width = shownWidth;
      this.canvas.height = shownHeight;
      this.canvas.style.width = `${shownWidth / ratio}px`;
      this.canvas.style.height = `${shownHeight / ratio}px`;
      this.draw();
    }
  },

  // --- the pointer and the on-screen keys -----------------------------------
  // What the page's keys and buttons take from the window: their width when
  // they stand beside the picture, else their height under it.
  controlsSize() {
    const controls = ["touch-keys", "bar"].map((id) => document.getElementById(id)).filter((e) => e);
    if (window.matchMedia(SIDEWAYS).matches) {
      return [Math.max(0, ...controls.map((element) => element.offsetWidth)), 0];
    }
    return [0, controls.reduce((sum, element) => sum + element.offsetHeight, 0)];
  },

  // A press of the mouse's main button, a pen or a finger on the picture is
  // reported as the point under it; the game decides what it means. The
  // picture takes no scrolling or zooming gestures (touch-action in the style
  // sheet), so a tap is only a press.
  onPointerDown(event) {
    this.startAudio();
    if (!event.isPrimary || event.button !== 0) return;
    event.preventDefault();
    if (!this.running || this.presses.length >= PRESSES_KEPT) return;
    const area = this.canvas.getBoundingClientRect();
    if (area.width <= 0 || area.height <= 0) return;
    const x = Math.floor(((event.clientX - area.left) / area.width) * POINTER_WIDTH);
    const y = Math.floor(((event.clientY - area.top) / area.height) * POINTER_HEIGHT);
    if (x < 0 || x >= POINTER_WIDTH || y < 0 || y >= POINTER_HEIGHT) return;
    this.presses.push(x * 256 + y);
    this.wakeKeyWaiters();
  },

  takePress() {
    return this.presses.length > 0 ? this.presses.shift() : -1;
  },

  // The keys a tap on the picture cannot give (the level prompts' digits,
  // the installer's 1 to 4, Enter), as buttons whose data-key is the byte.
  startTouchKeys() {
    for (const button of document.querySelectorAll("#touch-keys button")) {
      button.addEventListener("click", (event) => {
        event.currentTarget.blur();
        this.startAudio();
        if (!this.running) return;
        this.keys.push(Number(button.dataset.key));
        this.wakeKeyWaiters();
      });
    }
    this.canvas.addEventListener("pointerdown", (event) => this.onPointerDown(event));
    window.matchMedia(SIDEWAYS).addEventListener("change", () => this.fit());
    if (typeof ResizeObserver === "function") {
      const keys = document.getElementById("touch-keys");
      if (keys) new ResizeObserver(() => this.fit()).observe(keys);
    }
  },

  toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else {
      document.documentElement.requestFullscreen().catch(() => {
        this.say("This browser does not allow full screen here.");
      });
    }
  },

  // --- keys ---------------------------------------------------------------
  // What the program gets for the key (see NAMED_KEY), or null for a key the
  // game does not get (the browser keeps those: F5, Ctrl+R and so on). Alt
  // takes the letter or digit where the key sits on the keyboard
  // (event.code), whatever the layout prints on it, as a PC does.
  pcKey(event) {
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
  },

  onKeyDown(event) {
    this.startAudio();
    if (event.altKey && event.key === "Enter") {
      event.preventDefault();
      this.toggleFullScreen();
      return;
    }
    // Enter and Space on a focused button or link work it; a focused list
    // (the speed) takes every key it knows.
    const control = event.target instanceof Element ? event.target.closest("button, a, input, select") : null;
    if (control !== null && (control.tagName === "SELECT" || event.key === "Enter" || event.key === " ")) return;
    const key = this.pcKey(event);
    if (key === null) return;
    event.preventDefault();
    if (!this.running) return;
    // A held key's repeats go on only while the program keeps up with them;
    // otherwise it would go on acting on them long after the key is let go.
    if (event.repeat && (this.keys.length > 0 || this.programKeysWaiting() > 0)) return;
    if (this.keys.length >= PAGE_KEYS) return;
    if (!this.lastingMessage) this.say("");
    this.keys.push(key);
    this.wakeKeyWaiters();
  },

  programKeysWaiting() {
    return typeof Module === "object" && Module.calledRun ? Module._quorvel_keys_waiting() : 0;
  },

  keyReady() {
    return this.keys.length > 0 || this.presses.length > 0;
  },

  wakeKeyWaiters() {
    if (!this.keyReady()) return;
    const waiters = this.keyWaiters;
    this.keyWaiters = [];
    for (const wake of waiters) wake();
  },

  takeKey() {
    return this.keys.length > 0 ? this.keys.shift() : -1;
  },

  // --- waits ----------------------------------------------------------------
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
        if (this.keyReady()) wake();
        else this.keyWaiters.push(wake);
      }
    });
  },

  waitForKey() {
    if (this.keyReady()) return Promise.resolve();
    return new Promise((resolve) => this.keyWaiters.push(() => { this.wakes += 1; resolve(); }));
  },

  // --- the speaker ------------------------------------------------------------
  // Browsers let a page make sound only after a key or a click; before that
  // a cue is silent, and still takes its time in the game's wait. The audio
  // runs only while a tone sounds: it is suspended when the speaker goes off
  // and while the page is hidden, and a tone resumes it.
  startAudio() {
    if (this.audio !== null || typeof AudioContext !== "function") return;
    this.audio = new AudioContext();
    this.volume = this.audio.createGain();
    this.volume.gain.value = 0.08;
    this.volume.connect(this.audio.destination);
    if (this.oscillator === null) this.suspendAudio();
  },

  suspendAudio() {
    if (this.audio !== null && this.audio.state === "running") this.audio.suspend().catch(() => {});
  },

  speaker(hertz) {
    this.tones.push({ hertz, at: performance.now() });
    if (this.oscillator !== null) {
      this.oscillator.stop();
      this.oscillator.disconnect();
      this.oscillator = null;
    }
    if (this.audio === null) return;
    if (hertz === 0 || document.hidden) {
      this.suspendAudio();
      return;
    }
    if (this.audio.state === "suspended") this.audio.resume().catch(() => {});
    const oscillator = this.audio.createOscillator();
    oscillator.type = "square";
    oscillator.frequency.value = hertz;
    oscillator.connect(this.volume);
    oscillator.start();
    this.oscillator = oscillator;
  },

  // --- the programs' files in the browser's storage ---------------------------
  // Each file is one entry of the database, written on its own and never
  // from a copy of the whole folder, so a tab changes only the file it
  // writes. A file is read from the storage as the program opens it; a
  // write is done only once the storage holds it, under a lock of that entry
  // and announced to the page's other tabs. Every request ends: in success,
  // in the browser's failure, or after STORAGE_WAIT_MS. Without IndexedDB the
  // programs still run; nothing can then be kept, and writes fail.

  // One database per folder the site is served from, so two copies of the
  // site on one server keep their own files.
  databaseName() {
    const path = window.location.pathname;
    return `quorvel ${path.slice(0, path.lastIndexOf("/") + 1)}`;
  },

  openDatabase() {
    if (this.database === null) {
      this.database = new Promise((resolve, reject) => {
        const request = indexedDB.open(this.databaseName(), 1);
        let created = false;
        // A connection that opens after the wait was given up is closed:
        // nobody holds it, and it would block a newer page's upgrade.
        let givenUp = false;
        request.onupgradeneeded = () => {
          request.result.createObjectStore(FILE_STORE);
          created = true;
        };
        request.onsuccess = () => {
          const db = request.result;
          if (givenUp) {
            db.close();
            return;
          }
          // Let a newer page's database change through; the next request opens it again.
          db.onversionchange = () => { db.close(); this.database = null; };
          db.onclose = () => { this.database = null; };
          if (created) this.takeOldFolder(db).then(() => (givenUp ? db.close() : resolve(db)));
          else resolve(db);
        };
        request.onerror = () => reject(request.error);
        setTimeout(() => {
          givenUp = true;
          reject(new Error("timeout"));
        }, STORAGE_WAIT_MS);
      });
      this.database.catch(() => { this.database = null; });
    }
    return this.database;
  },

  // The page's first versions kept the whole folder in one database,
  // "/quorvel", whatever folder the site was served from. A new database
  // takes the saved game and the two install bytes from it, once; the old
  // database is left as it was, and a failure here loses nothing.
  async takeOldFolder(db) {
    const OLD = "/quorvel";
    try {
      if (typeof indexedDB.databases !== "function") return;
      if (!(await indexedDB.databases()).some((database) => database.name === OLD)) return;
      const old = await new Promise((resolve, reject) => {
        const request = indexedDB.open(OLD);
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
      const entries = !old.objectStoreNames.contains("FILE_DATA") ? [] : await new Promise((resolve, reject) => {
        const store = old.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA");
        const game = store.get(`${OLD}/${SAVED_GAME}`);
        const binary = store.get(`${OLD}/${GAME_FILE}`);
        store.transaction.oncomplete = () => resolve([game.result, binary.result]);
        store.transaction.onabort = () => reject(store.transaction.error);
      });
      old.close();
      const [game, binary] = entries.map((entry) => (entry && entry.contents ? new Uint8Array(entry.contents) : null));
      const at = binary ? this.installMarkerAt(binary) : -1;
      await new Promise((resolve, reject) => {
        const transaction = db.transaction(FILE_STORE, "readwrite");
        const store = transaction.objectStore(FILE_STORE);
        if (game && game.length >= SAVED_GAME_LENGTH) store.put(game.slice(0, SAVED_GAME_LENGTH), SAVED_GAME);
        if (at >= 0) {
          store.put({ display: binary[at + INSTALL_MARKER.length], sound: binary[at + INSTALL_MARKER.length + 1] },
            INSTALL_ENTRY);
        }
        transaction.oncomplete = resolve;
        transaction.onabort = () => reject(transaction.error);
      });
    } catch (error) {
      console.warn("IndexedDB, the old folder:", error);
    }
  },

  // The result of work(store) on the file store, once its transaction has
  // completed; a failure, an abort or no answer in time rejects (a late
  // transaction is aborted, so it cannot still write after the failure).
  async storageRequest(mode, work) {
    if (typeof indexedDB === "undefined" || indexedDB === null) throw new Error("missing");
    const db = await this.openDatabase();
    return new Promise((resolve, reject) => {
      const transaction = db.transaction(FILE_STORE, mode);
      const request = work(transaction.objectStore(FILE_STORE));
      const timer = setTimeout(() => {
        try { transaction.abort(); } catch (error) { /* already over */ }
        reject(new Error("timeout"));
      }, STORAGE_WAIT_MS);
      transaction.oncomplete = () => { clearTimeout(timer); resolve(request.result); };
      transaction.onabort = () => { clearTimeout(timer); reject(transaction.error || new Error("abort")); };
    });
  },

  // The stored entry, or undefined; rejects when the storage cannot be read.
  readStored(key) {
    return this.storageRequest("readonly", (store) => store.get(key));
  },

  // The entry written under its own lock (the Web Locks API, where there is
  // one), then the other tabs told; false when it was not written.
  async writeStored(key, value) {
    const write = () => this.storageRequest("readwrite", (store) => store.put(value, key));
    if (navigator.locks) {
      // A tab that holds the lock and never lets go (frozen) is not waited for.
      const options = typeof AbortSignal.timeout === "function" ? { signal: AbortSignal.timeout(STORAGE_WAIT_MS) } : {};
      await navigator.locks.request(`${this.databaseName()} ${key}`, options, write).catch((error) => {
        throw error && error.name === "AbortError" ? new Error("timeout") : error;
      });
    } else {
      await write();
    }
    if (this.channel !== null) this.channel.postMessage({ changed: key });
  },

  // The storage cannot be opened or read at all: said once, and the page
  // goes on without it.
  noStorage(error) {
    if (this.storageMissing) return;
    this.storageMissing = true;
    console.warn("IndexedDB:", error);
    this.say("This browser keeps nothing for this page, so saved games and settings will not be kept.", true);
  },

  // What went wrong with a write, in words for the player.
  storageFailure(name, error) {
    const what = FILE_WORDS[name] || name;
    const kind = error && error.name;
    if (kind === "QuotaExceededError") {
      return `The browser's storage for this page is full, so ${what} could not be kept. The browser's settings for this site can free it.`;
    }
    if (error && error.message === "timeout") return `The browser's storage did not answer, so ${what} could not be kept.`;
    if (error && error.message === "missing" || this.storageMissing) {
      return `This browser keeps nothing for this page, so ${what} could not be kept.`;
    }
    return `The browser's storage refused to keep ${what}; it holds what it held before.`;
  },

  // A file's new contents into the storage: the game's binary as its two
  // install bytes, any other file whole. True when the storage holds them.
  async keepFile(name, bytes) {
    let key = name;
    let value = bytes;
    if (name === GAME_FILE) {
      const at = this.installMarkerAt(bytes);
      if (at < 0) {
        this.say("The game's binary in the page's folder has no install block; nothing was kept.");
        return false;
      }
      key = INSTALL_ENTRY;
      value = { display: bytes[at + INSTALL_MARKER.length], sound: bytes[at + INSTALL_MARKER.length + 1] };
    }
    try {
      await this.writeStored(key, value);
      return true;
    } catch (error) {
      console.warn("IndexedDB:", error);
      this.say(this.storageFailure(name, error));
      return false;
    }
  },

  // Where the install block's marker starts in bytes, when it occurs exactly
  // once; else -1 (a binary with two could be patched in the wrong place).
  installMarkerAt(bytes) {
    let found = -1;
    const first = INSTALL_MARKER[0];
    for (let at = bytes.indexOf(first); at >= 0 && at + INSTALL_MARKER.length + 2 <= bytes.length;
      at = bytes.indexOf(first, at + 1)) {
      let same = 1;
      while (same < INSTALL_MARKER.length && bytes[at + same] === INSTALL_MARKER[same]) same++;
      if (same < INSTALL_MARKER.length) continue;
      if (found >= 0) return -1;
      found = at;
    }
    return found;
  },

  // The player's display and sound as stored ({display, sound}), or null.
  async readInstall() {
    try {
      const install = await this.readStored(INSTALL_ENTRY);
      const flag = (value) => value === 0x6e || value === 0x79;  // "n", "y": all the installer writes
      return install && flag(install.display) && flag(install.sound) ? install : null;
    } catch (error) {
      this.noStorage(error);
      return null;
    }
  },

  // The served binary with the stored display and sound in its install block.
  patchedGame(bytes, install) {
    const at = install === null ? -1 : this.installMarkerAt(bytes);
    if (at < 0) return bytes;
    const patched = new Uint8Array(bytes);
    patched[at + INSTALL_MARKER.length] = install.display;
    patched[at + INSTALL_MARKER.length + 1] = install.sound;
    return patched;
  },

  path(name) {
    return `${STORAGE_FOLDER}/${name}`;
  },

  // Before the program opens a file: the folder's copy made what the
  // storage holds now (another tab may have written it). When the storage
  // cannot be read the folder keeps what it has.
  async refreshFile(name) {
    if (name === GAME_FILE) {
      if (this.servedGame !== null) FS.writeFile(this.path(name), this.patchedGame(this.servedGame, await this.readInstall()));
      return;
    }
    let stored;
    try {
      stored = await this.readStored(name);
    } catch (error) {
      this.noStorage(error);
      return;
    }
    if (stored instanceof Uint8Array) FS.writeFile(this.path(name), stored);
    else if (this.exists(name)) FS.unlink(this.path(name));
  },

  // The program's write on an open file, kept before it counts: the count
  // written, or -1 with the file as before.
  async writeKept(descriptor, bytes) {
    const stream = FS.getStream(descriptor);
    if (!stream) return -1;
    const before = FS.readFile(stream.path);
    const position = stream.position;
    const count = FS.write(stream, bytes, 0, bytes.length);
    if (await this.keepFile(stream.node.name, FS.readFile(stream.path))) return count;
    FS.writeFile(stream.path, before);
    stream.position = position;
    return -1;
  },

  // A whole file replaced at once; true when the storage holds it.
  async replaceKept(name, bytes) {
    if (!(await this.keepFile(name, bytes))) return false;
    FS.writeFile(this.path(name), bytes);
    return true;
  },

  // As the program starts: its folder, and for the installer the game's
  // binary as served with the player's display and sound. The installer
  // opens QUORVEL.EXE at once, so it starts only then; the game draws its
  // title meanwhile and reads its saved game when L asks for it.
  mountStorage(program) {
    FS.mkdir(STORAGE_FOLDER);
    FS.chdir(STORAGE_FOLDER);
    if (program !== "install") return;
    Module.addRunDependency("quorvel-game-binary");
    this.fetchChecked("quorvel.wasm").then((response) => response.arrayBuffer()).then((bytes) => {
      this.servedGame = new Uint8Array(bytes);
    }).catch(() => {
      // The installer then says the game is not present.
    }).then(() => Module.removeRunDependency("quorvel-game-binary"));
  },

  // Started with the page, while the program's script still loads: the
  // served binary compiled as it arrives. The game's is first patched with
  // the player's display and sound from the storage.
  fetchBinaries(program) {
    const own = this.fetchChecked(`${program}.wasm`);
    if (program === "quorvel") {
      this.compiled = Promise.all([own.then((response) => response.arrayBuffer()), this.readInstall()])
        .then(([bytes, install]) => WebAssembly.compile(this.patchedGame(new Uint8Array(bytes), install)));
    } else {
      // Streaming needs the server to say application/wasm; any other
      // server still works, a little later.
      this.compiled = own.then((response) => WebAssembly.compileStreaming(response.clone())
        .catch(() => response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes))));
    }
    this.compiled.catch(() => {});
  },

  fetchChecked(name) {
    return fetch(name).then((response) => {
      if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
      return response;
    });
  },

  async instantiate(imports, receive) {
    const instance = await WebAssembly.instantiate(await this.compiled, imports);
    performance.mark("quorvel-instantiated");
    receive(instance);
  },

  // Another tab wrote a file: the folder's copy follows.
  onStorageChanged(message) {
    const changed = message.data && message.data.changed;
    if (changed === INSTALL_ENTRY && document.body.dataset.program === "quorvel") {
      this.say("The display and sound were changed in another tab; they apply when the game starts again.");
    } else if (typeof changed === "string" && changed !== INSTALL_ENTRY && typeof FS === "object") {
      this.refreshFile(changed).catch(() => {});
    }
  },

  exists(name) {
    try {
      FS.stat(`${STORAGE_FOLDER}/${name}`);
      return true;
    } catch (error) {
      return false;
    }
  },

  // --- the saved game's download and upload ------------------------------------
  async downloadSavedGame() {
    let bytes;
    try {
      bytes = await this.readStored(SAVED_GAME);
    } catch (error) {
      this.say("The browser's storage cannot be read, so there is no saved game to download.");
      return;
    }
    if (!(bytes instanceof Uint8Array)) {
      this.say("There is no saved game yet: S in a game saves one.");
      return;
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = SAVED_GAME;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  },

  // The game's own load check on a record: what L would take.
  isSavedGame(record) {
    const at = Module._quorvel_upload_buffer();
    HEAPU8.set(record, at);
    return Module._quorvel_upload_is_saved_game() === 1;
  },

  // A file is taken as the game takes QUORVEL.GAM: its first 67 bytes, if
  // the game's load check takes them (a copy made on DOS may end in a 1Ah
  // mark); anything else leaves the saved game as it was.
  async uploadSavedGame(file) {
    if (!file) return;
    const kept = "The saved game is as it was.";
    if (file.size < SAVED_GAME_LENGTH) {
      this.say(`${file.name} is not a saved game: it has ${file.size} bytes, a saved game ${SAVED_GAME_LENGTH}. ${kept}`);
      return;
    }
    if (typeof Module !== "object" || !Module.calledRun) {
      this.say("The game is still starting; try again in a moment.");
      return;
    }
    let record;
    try {
      record = new Uint8Array(await file.slice(0, SAVED_GAME_LENGTH).arrayBuffer());
    } catch (error) {
      this.say(`${file.name} could not be read. ${kept}`);
      return;
    }
    if (!this.isSavedGame(record)) {
      this.say(`${file.name} is not a saved game of Quorvel: it holds no game that could have been played. ${kept}`);
      return;
    }
    if (await this.replaceKept(SAVED_GAME, record)) this.say("Saved game uploaded: L at the start of a game loads it.");
  },

  // --- the PC's speed ---------------------------------------------------------------
  // "max" is 0; a number of cycles within the range is itself; else null.
  readCycles(text) {
    if (text === "max") return 0;
    if (!/^[0-9]+$/.test(text || "")) return null;
    const cycles = Number(text);
    return cycles >= CYCLES_LOWEST && cycles <= CYCLES_HIGHEST ? cycles : null;
  },

  startSpeed() {
    const asked = new URLSearchParams(window.location.search).get("cycles");
    let stored = null;
    try {
      stored = window.localStorage.getItem(CYCLES_STORED);
    } catch (error) {
      // No storage for this page: the speed is not remembered.
    }
    let cycles = this.readCycles(asked);
    const refused = asked !== null && cycles === null;
    if (cycles === null) cycles = this.readCycles(stored);
    if (cycles === null) cycles = CYCLES_DEFAULT;
    if (refused) {
      this.say(`?cycles=${asked} is no speed (max, or ${CYCLES_LOWEST} to ${CYCLES_HIGHEST}); the PC runs at ${cycles === 0 ? "max" : `${cycles} cycles`}.`);
    }
    this.cycles = cycles;
    const control = document.getElementById("speed");
    if (!control) return;
    const value = cycles === 0 ? "max" : String(cycles);
    if (![...control.options].some((option) => option.value === value)) {
      control.add(new Option(`${value} cycles`, value), control.options[control.options.length - 1]);
    }
    control.value = value;
    control.addEventListener("change", () => {
      this.cycles = this.readCycles(control.value);
      try {
        window.localStorage.setItem(CYCLES_STORED, control.value);
      } catch (error) {
        // Kept for this page only.
      }
      // An address that named a speed names this one now, so a reload keeps it.
      const address = new URL(window.location.href);
      if (address.searchParams.has("cycles")) {
        address.searchParams.set("cycles", control.value);
        window.history.replaceState(null, "", address);
      }
      control.blur();
    });
  },

  // --- the program's end -----------------------------------------------------------
  ended(code) {
    this.exitCode = code;
    this.running = false;
    this.speaker(0);
    this.lastingMessage = true;
    const message = document.getElementById("message");
    message.textContent = document.body.dataset.program === "install"
      ? "The installer has ended. " : "The game has ended. ";
    const again = document.createElement("button");
    again.type = "button";
    again.id = "start-again";
    again.textContent = "Start again";
    again.addEventListener("click", () => window.location.reload());
    message.appendChild(again);
    this.fit();
  },

  // A message of the page's own under the screen; a lasting one stays,
  // any other goes at the next key the program takes.
  say(text, lasting = false) {
    if (!lasting && this.lastingMessage && text === "") return;
    this.lastingMessage = lasting;
    if (text !== "") this.said.push(text);
    document.getElementById("message").textContent = text;
    this.fit();
  },

  // The screen's text that screen readers are given (see speak_screen_area).
  screenText(text) {
    const region = document.getElementById("screen-text");
    if (region) region.textContent = text.trim();
  },

  // --- the site offline ---------------------------------------------------------------
  // The service worker keeps the site for play without the network and
  // says when a new version of the site was loaded.
  startServiceWorker() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.onmessage = (message) => {
      if (message.data && message.data.updated) this.say(message.data.updated);
    };
    navigator.serviceWorker.register("service_worker.js").catch((error) => console.warn("service worker:", error));
  },

  // --- start-up ----------------------------------------------------------------------
  start() {
    const program = document.body.dataset.program;
    this.startServiceWorker();
    // The browser's first use of IndexedDB in a page takes a while; it
    // starts now (looking for the player's display and sound), not after
    // the script.
    this.fetchBinaries(program);
    this.startSpeed();
    this.startTouchKeys();
    window.addEventListener("keydown", (event) => this.onKeyDown(event));
    window.addEventListener("pointerdown", () => this.startAudio());
    document.addEventListener("visibilitychange", () => { if (document.hidden) this.suspendAudio(); });
    if (typeof BroadcastChannel === "function") {
      this.channel = new BroadcastChannel(this.databaseName());
      this.channel.onmessage = (message) => this.onStorageChanged(message);
    }
    // A click on the screen brings the keys back to the game from the
    // page's controls.
    this.canvas.addEventListener("pointerdown", () => this.canvas.focus({ preventScroll: true }));
    window.addEventListener("resize", () => this.fit());
    // The key line wraps to another height as its font arrives or a message
    // shows; the picture makes room.
    if (typeof ResizeObserver === "function") new ResizeObserver(() => this.fit()).observe(document.getElementById("bar"));
    document.addEventListener("fullscreenchange", () => this.fit());
    const button = (id, action) => {
      const element = document.getElementById(id);
      // A button clicked with the pointer gives the keys back to the game;
      // one worked from the keyboard keeps the focus where the player is.
      if (element) {
        element.addEventListener("click", (event) => {
          if (event.detail > 0) event.currentTarget.blur();
          action();
        });
      }
    };
    button("full-screen", () => this.toggleFullScreen());
    button("download", () => this.downloadSavedGame());
    const upload = document.getElementById("upload-file");
    button("upload", () => upload.click());
    if (upload) upload.addEventListener("change", () => { this.uploadSavedGame(upload.files[0]); upload.value = ""; });
    this.fit();
    this.canvas.focus({ preventScroll: true });

    window.Module = {
      instantiateWasm: (imports, receive) => {
        this.instantiate(imports, receive).catch((error) => {
          console.warn("WebAssembly:", error);
          this.say(error instanceof WebAssembly.CompileError || error instanceof WebAssembly.LinkError
            ? "This browser could not run the program; a current browser can." : "The program could not be loaded from the server; reloading the page may help.", true);
        });
        return {};
      },
      preRun: [() => this.mountStorage(program)],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => {
        console.warn("The program stopped:", what);
        this.say("The program stopped on an error; reloading the page starts it again.", true);
      },
    };
  },
};

Quorvel.start();
