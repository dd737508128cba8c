// The page's side of the browser host: the canvas the emulated PC's screen is
// painted on, keys from the page as a PC keyboard gives them, the speaker as
// a Web Audio square wave, the program's folder kept in the browser's storage
// (IndexedDB), the saved game's download and upload, and the program's end.
// The program (quorvel.js or install.js, built with emscripten, loaded right
// after this script) calls the functions of Quorvel; every wait of the
// program is a promise here.
"use strict";

const STORAGE_FOLDER = "/quorvel";  // also the name of the IndexedDB database
const GAME_FILE = "QUORVEL.EXE";     // the game's WebAssembly binary, install block inside
const SAVED_GAME = "QUORVEL.GAM";
const SAVED_GAME_LENGTH = 67;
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
const CONTROL_KEYS = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 };
// The pointer's presses on the picture that wait for the program, at most.
const PRESSES_KEPT = 16;
// The picture's text cells, across and down, which a press is reported in.
const PICTURE_COLUMNS = 80;
const PICTURE_ROWS = 25;
// A phone held sideways: the picture takes the height, its keys stand beside it.
const SIDEWAYS = "(orientation: landscape) and (max-height: 500px)";

const Quorvel = {
  canvas: document.getElementById("screen"),  // the picture as the page shows it
  picture: document.createElement("canvas"),  // the PC's pixels, 640 x 200 or 640 x 400
  enlarged: document.createElement("canvas"), // those pixels at whole steps
  keys: [],          // keys typed and not yet taken by the program (see pcKey)
  presses: [],       // presses on the picture not yet taken: column * 256 + row
  keyWaiters: [],    // resolves of the program's waits that a key ends
  tones: [],         // every speaker change: {hertz, at}, for a test to read
  audio: null,
  oscillator: null,
  storageLoaded: false,  // the folder has been filled from IndexedDB
  storageDirty: false,
  storageSyncing: false,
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
  // reported as the text cell under it; the game decides what it means. The
  // picture takes no scrolling or zooming gestures (touch-action in the style
  // sheet), so a tap is only a press.
  onPointerDown(event) {
    this.startAudio();
    if (!event.isPrimary || event.button !== 0) return;
    event.preventDefault();
    if (!this.running || this.presses.length >= PRESSES_KEPT) return;
    const area = this.canvas.getBoundingClientRect();
    if (area.width <= 0 || area.height <= 0) return;
    const column = Math.floor(((event.clientX - area.left) / area.width) * PICTURE_COLUMNS) + 1;
    const row = Math.floor(((event.clientY - area.top) / area.height) * PICTURE_ROWS) + 1;
    if (column < 1 || column > PICTURE_COLUMNS || row < 1 || row > PICTURE_ROWS) return;
    this.presses.push(column * 256 + row);
    this.wakeKeyWaiters();
  },

  takePress() {
    return this.storageLoaded && this.presses.length > 0 ? this.presses.shift() : -1;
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
    const key = this.pcKey(event);
    if (key === null) return;
    event.preventDefault();
    if (!this.running) return;
    this.keys.push(key);
    this.wakeKeyWaiters();
  },

  // The program gets keys only once its folder is read from the storage:
  // whatever touches a file (L, S, the upload) comes after a key, so the
  // title is drawn without waiting for IndexedDB and no file is read early.
  keyReady() {
    return this.storageLoaded && (this.keys.length > 0 || this.presses.length > 0);
  },

  wakeKeyWaiters() {
    if (!this.keyReady()) return;
    const waiters = this.keyWaiters;
    this.keyWaiters = [];
    for (const wake of waiters) wake();
  },

  takeKey() {
    return this.storageLoaded && this.keys.length > 0 ? this.keys.shift() : -1;
  },

  // --- waits ----------------------------------------------------------------
  sleep(milliseconds, keysEndIt) {
    this.saveStorage();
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
    this.saveStorage();
    if (this.keyReady()) return Promise.resolve();
    return new Promise((resolve) => this.keyWaiters.push(() => { this.wakes += 1; resolve(); }));
  },

  // --- the speaker ------------------------------------------------------------
  // Browsers let a page make sound only after a key or a click; before that
  // a cue is silent, and still takes its time in the game's wait.
  startAudio() {
    if (this.audio === null && typeof AudioContext === "function") {
      this.audio = new AudioContext();
      this.volume = this.audio.createGain();
      this.volume.gain.value = 0.08;
      this.volume.connect(this.audio.destination);
    }
    if (this.audio !== null && this.audio.state === "suspended") this.audio.resume();
  },

  speaker(hertz) {
    this.tones.push({ hertz, at: performance.now() });
    if (this.oscillator !== null) {
      this.oscillator.stop();
      this.oscillator.disconnect();
      this.oscillator = null;
    }
    if (hertz === 0 || this.audio === null || this.audio.state !== "running") return;
    const oscillator = this.audio.createOscillator();
    oscillator.type = "square";
    oscillator.frequency.value = hertz;
    oscillator.connect(this.volume);
    oscillator.start();
    this.oscillator = oscillator;
  },

  // --- the program's folder in the browser's storage -------------------------
  // After a file was written, renamed or deleted, the folder goes to
  // IndexedDB as soon as the program next waits.
  saveStorage() {
    if (!this.storageLoaded || !this.storageDirty || this.storageSyncing) return;
    this.storageDirty = false;
    this.storageSyncing = true;
    FS.syncfs(false, (error) => {
      this.storageSyncing = false;
      if (error) this.say("The browser did not keep the game's files: " + error);
      else this.saveStorage();
    });
  },

  // A file as IndexedDB holds it, read without the program's file system
  // (the tests look at what the browser kept this way).
  readStoredFile(name) {
    return new Promise((resolve) => {
      if (typeof indexedDB === "undefined") return resolve(null);
      let request;
      try {
        request = indexedDB.open(STORAGE_FOLDER);
      } catch (error) {
        return resolve(null);
      }
      request.onerror = () => resolve(null);
      request.onsuccess = () => {
        const db = request.result;
        if (!db.objectStoreNames.contains("FILE_DATA")) {
          db.close();
          return resolve(null);
        }
        const get = db.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA")
          .get(`${STORAGE_FOLDER}/${name}`);
        get.onerror = () => { db.close(); resolve(null); };
        get.onsuccess = () => {
          db.close();
          const entry = get.result;
          resolve(entry && entry.contents ? new Uint8Array(entry.contents) : null);
        };
      };
    });
  },

  // As the program starts: the folder mounted and filled from IndexedDB
  // (and, for the installer, the game's binary as served when the browser
  // keeps no copy of its own yet). The installer opens QUORVEL.EXE at once,
  // so it starts only then; the game draws its title meanwhile.
  mountStorage(program) {
    FS.mkdir(STORAGE_FOLDER);
    FS.mount(IDBFS, {}, STORAGE_FOLDER);
    FS.chdir(STORAGE_FOLDER);
    // Closing a file opened for writing, a rename and a delete change the
    // folder; reading it does not.
    const { close, rename, unlink } = FS;
    FS.close = (stream) => {
      if ((stream.flags & 3) !== 0) this.storageDirty = true;
      return close(stream);
    };
    FS.rename = (from, to) => { this.storageDirty = true; return rename(from, to); };
    FS.unlink = (path) => { this.storageDirty = true; return unlink(path); };
    if (program === "install") Module.addRunDependency("quorvel-storage");
    new Promise((resolve) => FS.syncfs(true, (error) => {
      if (error) this.say("The browser's storage cannot be read; nothing will be kept.");
      resolve();
    })).then(() => {
      if (program !== "install" || this.exists(GAME_FILE)) return null;
      return this.fetchChecked("quorvel.wasm").then((response) => response.arrayBuffer()).then((bytes) => {
        FS.writeFile(`${STORAGE_FOLDER}/${GAME_FILE}`, new Uint8Array(bytes));
      }).catch(() => {
        // The installer then says the game is not present.
      });
    }).then(() => {
      performance.mark("quorvel-storage-read");
      this.storageDirty = false;
      this.storageLoaded = true;
      if (program === "install") Module.removeRunDependency("quorvel-storage");
      this.wakeKeyWaiters();
    });
  },

  // Started with the page, while the program's script still loads: the
  // served binary compiled as it arrives (the game's, for the installer's
  // copy, too), and on the game page the copy the installer wrote, which
  // the game starts from when there is one and reads its install block from.
  fetchBinaries(program) {
    const own = this.fetchChecked(`${program}.wasm`);
    // Streaming needs the server to say application/wasm; any other server
    // still works, a little later.
    this.compiled = own.then((response) => WebAssembly.compileStreaming(response.clone())
      .catch(() => response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes))));
    this.compiled.catch(() => {});
    const stored = this.readStoredFile(GAME_FILE);
    this.installedGame = program === "quorvel" ? stored : Promise.resolve(null);
  },

  fetchChecked(name) {
    return fetch(name).then((response) => {
      if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
      return response;
    });
  },

  async instantiate(program, imports, receive) {
    let instance = null;
    const installed = await this.installedGame;
    if (installed !== null) {
      try {
        instance = (await WebAssembly.instantiate(installed, imports)).instance;
      } catch (error) {
        this.say("The installed copy of the game does not fit this page; the game starts as served.");
      }
    }
    if (instance === null) instance = await WebAssembly.instantiate(await this.compiled, imports);
    performance.mark("quorvel-instantiated");
    receive(instance);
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
  downloadSavedGame() {
    if (!this.storageLoaded) {
      this.say("The browser's storage is still being read; try again in a moment.");
      return;
    }
    if (!this.exists(SAVED_GAME)) {
      this.say("There is no saved game yet: S in a game saves one.");
      return;
    }
    const bytes = FS.readFile(`${STORAGE_FOLDER}/${SAVED_GAME}`);
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = SAVED_GAME;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  },

  uploadSavedGame(file) {
    if (!file) return;
    if (!this.storageLoaded) {
      this.say("The browser's storage is still being read; try again in a moment.");
      return;
    }
    file.arrayBuffer().then((buffer) => {
      if (buffer.byteLength !== SAVED_GAME_LENGTH) {
        this.say(`${file.name} is not a saved game (${buffer.byteLength} bytes, not ${SAVED_GAME_LENGTH}); the saved game is as it was.`);
        return;
      }
      FS.writeFile(`${STORAGE_FOLDER}/${SAVED_GAME}`, new Uint8Array(buffer));
      this.storageDirty = true;
      this.saveStorage();
      this.say("Saved game uploaded: L at the start of a game loads it.");
    }).catch(() => this.say(`${file.name} could not be read; the saved game is as it was.`));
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
  ended() {
    this.running = false;
    this.speaker(0);
    this.saveStorage();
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

  say(text) {
    document.getElementById("message").textContent = text;
    this.fit();
  },

  // --- start-up ----------------------------------------------------------------------
  start() {
    const program = document.body.dataset.program;
    // The browser's first use of IndexedDB in a page takes a while; it
    // starts now (looking for the installed game), not after the script.
    this.fetchBinaries(program);
    this.startSpeed();
    this.startTouchKeys();
    window.addEventListener("keydown", (event) => this.onKeyDown(event));
    window.addEventListener("pointerdown", () => this.startAudio());
    window.addEventListener("resize", () => this.fit());
    // The key line wraps to another height as its font arrives or a message
    // shows; the picture makes room.
    if (typeof ResizeObserver === "function") new ResizeObserver(() => this.fit()).observe(document.getElementById("bar"));
    document.addEventListener("fullscreenchange", () => this.fit());
    const button = (id, action) => {
      const element = document.getElementById(id);
      if (element) element.addEventListener("click", (event) => { event.currentTarget.blur(); action(); });
    };
    button("full-screen", () => this.toggleFullScreen());
    button("download", () => this.downloadSavedGame());
    const upload = document.getElementById("upload-file");
    button("upload", () => upload.click());
    if (upload) upload.addEventListener("change", () => { this.uploadSavedGame(upload.files[0]); upload.value = ""; });
    this.fit();

    window.Module = {
      instantiateWasm: (imports, receive) => {
        this.instantiate(program, imports, receive).catch((error) => {
          this.say(`The program could not be started: ${error.message}`);
        });
        return {};
      },
      preRun: [() => this.mountStorage(program)],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => this.say(`The program stopped: ${what}`),
    };
  },
};

Quorvel.start();
