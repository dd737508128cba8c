// The programs' folder (emscripten's in-memory FS) kept in step with the browser's storage, and the programs' binaries.
// A file is read from the storage as the program opens it, and a write is
// done only once the storage holds it. The game's binary is the one the
// site serves; the player's display and sound are written into its install
// block in memory before its main runs, so it compiles as it downloads and
// the storage never holds code. They come from their copy in localStorage
// (see install_block.js), so nothing waits for IndexedDB to open; the
// store itself is read once the first picture is up, and the copy follows
// it.
import {
  INSTALL_ENTRY, canKeepCopy, installMarkerAt, installBytesAt, isInstall, readInstallCopy, sameInstall, writeInstall,
  writeInstallCopy,
} from "./install_block.js";
import { failureWords } from "./storage.js";

const FOLDER = "/quorvel";          // the programs' folder in memory
export const GAME_FILE = "QUORVEL.EXE";  // the game's WebAssembly binary, install block inside
export const SAVED_GAME = "QUORVEL.GAM";
// How a file is named when the page says what became of it.
const FILE_WORDS = { [SAVED_GAME]: "the saved game", [GAME_FILE]: "the display and sound settings" };

function fetchChecked(name) {
  return fetch(name).then((response) => {
    if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
    return response;
  });
}

export class Folder {
  // storage: see storage.js; say(text, lasting): the page's message;
  // local: localStorage (or null), name: the database's name, for the
  // install bytes' copy.
  constructor(storage, say, local = null, name = "") {
    this.storage = storage;
    this.say = say;
    this.local = local;
    this.name = name;
    this.missing = false;   // the browser has no storage for the page: said once
    this.servedGame = null; // the game's binary as the site serves it, for the installer
    this.standIns = new Map();  // name: bytes the next open of that file finds instead
    this.compiled = null;
    this.install = null;           // the display and sound the game starts with (null: as served)
    this.waitForStore = false;     // the game starts only once the storage answered
    this.readStored = null;        // starts the storage's read of them, until it has begun
  }

  // The storage cannot be opened or read at all: said once, and the page
  // goes on without it.
  noStorage(error) {
    if (this.missing) return;
    this.missing = true;
    console.warn("IndexedDB:", error);
    this.say("This browser keeps nothing for this page, so saved games and settings will not be kept.", true);
  }

  // The player's display and sound as stored ({display, sound}), null for
  // none, or undefined when the storage cannot be read.
  async storedInstall() {
    try {
      const install = await this.storage.read(INSTALL_ENTRY);
      return isInstall(install) ? install : null;
    } catch (error) {
      this.noStorage(error);
      return undefined;
    }
  }

  async readInstall() {
    return (await this.storedInstall()) || null;
  }

  // The copy of the install bytes made what the storage holds; true when
  // it does.
  keepInstallCopy(install) {
    return this.local !== null && writeInstallCopy(this.local, this.name, install);
  }

  path(name) {
    return `${FOLDER}/${name}`;
  }

  exists(name) {
    try {
      FS.stat(this.path(name));
      return true;
    } catch (error) {
      return false;
    }
  }

  // Before the program opens a file: the folder's copy made what the
  // storage holds now (another tab may have written it). When the storage
  // cannot be read the folder keeps what it has.
  async refreshFile(name) {
    if (this.standIns.has(name)) {
      FS.writeFile(this.path(name), this.standIns.get(name));
      this.standIns.delete(name);
      return;
    }
    if (name === GAME_FILE) {
      if (this.servedGame !== null) {
        const game = new Uint8Array(this.servedGame);
        const install = await this.readInstall();
        if (install !== null) writeInstall(game, install);
        FS.writeFile(this.path(name), game);
      }
      return;
    }
    let stored;
    try {
      stored = await this.storage.read(name);
    } catch (error) {
      this.noStorage(error);
      return;
    }
    if (stored instanceof Uint8Array) FS.writeFile(this.path(name), stored);
    else if (this.exists(name)) FS.unlink(this.path(name));
  }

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
  }

  // A whole file replaced at once; true when the storage holds it.
  async replaceKept(name, bytes) {
    if (!(await this.keepFile(name, bytes))) return false;
    FS.writeFile(this.path(name), bytes);
    return true;
  }

  // A file's new contents into the storage: the game's binary as its two
  // install bytes, any other file whole. True when the storage holds them.
  async keepFile(name, bytes) {
    let key = name;
    let value = bytes;
    if (name === GAME_FILE) {
      const at = installMarkerAt(bytes);
      if (at < 0) {
        this.say("The game's binary in the page's folder has no install block; nothing was kept.");
        return false;
      }
      key = INSTALL_ENTRY;
      value = installBytesAt(bytes, at);
    }
    try {
      await this.storage.write(key, value);
      if (key === INSTALL_ENTRY) this.keepInstallCopy(value);
      return true;
    } catch (error) {
      console.warn("IndexedDB:", error);
      this.say(failureWords(FILE_WORDS[name] || name, error, this.missing));
      return false;
    }
  }

  // As the program starts: its folder, and for the installer the game's
  // binary as served. The installer opens QUORVEL.EXE at once, so it starts
  // only then; the game draws its title meanwhile and reads its saved game
  // when L asks for it.
  mount(program) {
    FS.mkdir(FOLDER);
    FS.chdir(FOLDER);
    if (program !== "install") return;
    Module.addRunDependency("quorvel-game-binary");
    fetchChecked("quorvel.wasm").then((response) => response.arrayBuffer()).then((bytes) => {
      this.servedGame = new Uint8Array(bytes);
    }).catch(() => {
      // The installer then says the game is not present.
    }).then(() => Module.removeRunDependency("quorvel-game-binary"));
  }

  // Started with the page: the served binary, compiled from the page's head
  // as it arrives (compile_early.js), and for the game the player's display
  // and sound from their copy. The storage's own are read beside the start
  // only where the game must wait for them; else once the first picture is
  // up (readStoredInstall), as a fresh profile's first IndexedDB open takes
  // longer than the whole start and would slow it.
  compile(program) {
    this.compiled = Promise.resolve(window.quorvelCompiled);
    if (program !== "quorvel") return;
    const copy = this.local === null ? undefined : readInstallCopy(this.local, this.name);
    this.install = copy || null;
    // Where no copy can ever be kept, the game waits for the storage, as
    // it would otherwise start without the player's bytes at every visit.
    this.waitForStore = copy === undefined && !canKeepCopy(this.local);
    this.stored = new Promise((resolve) => { this.readStored = resolve; });
    if (this.waitForStore) this.readStoredInstall();
    this.started = new Promise((resolve) => { this.startedNow = resolve; });
  }

  // The storage's display and sound read, once, and their copy made to
  // follow them.
  readStoredInstall() {
    if (this.readStored === null) return;
    const read = this.readStored;
    this.readStored = null;
    read(this.storedInstall().then((stored) => {
      if (stored !== undefined) this.keepInstallCopy(stored);
      return stored;
    }));
  }

  // True once the game has started with other display and sound than the
  // stored ones (their copy was missing, or another than the storage's),
  // and the copy holds the stored ones now.
  async startedWithOtherInstall() {
    const stored = await this.stored;
    await this.started;
    return stored !== undefined && !sameInstall(stored, this.install)
      && sameInstall(readInstallCopy(this.local, this.name), stored);
  }

  // The program made ready to run: its memory holds its data then, and the
  // game's install block in it gets the player's two bytes before main.
  async instantiate(imports, receive) {
    const instance = await WebAssembly.instantiate(await this.compiled, imports);
    if (this.waitForStore) {
      const stored = await this.stored;
      if (stored !== undefined) this.install = stored;
    }
    if (this.install) {
      const memory = Object.values(instance.exports).find((value) => value instanceof WebAssembly.Memory);
      if (!memory || !writeInstall(new Uint8Array(memory.buffer), this.install)) {
        console.warn("The game's install block was not found in its memory; it starts as served.");
      }
    }
    performance.mark("quorvel-instantiated");
    if (this.startedNow) this.startedNow();
    receive(instance);
  }
}
