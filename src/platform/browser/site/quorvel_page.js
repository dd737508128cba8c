// The page's side of the browser host: the page's parts put together as Quorvel, which the program calls.
// The program (quorvel.js or install.js, built with emscripten, run right
// after this module) calls the functions of Quorvel; every wait of the
// program is a promise here. Each part lives in a module of its own: the
// screen, keys and presses, the command controls, the speaker, the storage
// and the programs' folder, the upload, the speed and the game kept across
// visits.
import { Screen } from "./screen.js";
import { Input, pcKey, pcPoint } from "./input.js";
import { Controls, screenCommands } from "./controls.js";
import { Speaker } from "./audio.js";
import { databaseName, openStorage } from "./storage.js";
import { Folder } from "./files.js";
import { downloadSavedGame, uploadSavedGame } from "./upload.js";
import { CYCLES_DEFAULT, startSpeed } from "./speed.js";
import { Resume } from "./resume.js";
import { INSTALL_ENTRY } from "./install_block.js";

const RECORD_SIZE = 67;
const program = document.body.dataset.program;
const element = (id) => document.getElementById(id);

const screen = new Screen(element("screen"));
const input = new Input();
const speaker = new Speaker();
const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(databaseName(window.location.pathname)) : null;
// A browser that denies the page its storage may throw at the very look.
function browserStorage(kind) {
  try {
    return typeof window[kind] === "undefined" ? null : window[kind];
  } catch (denied) {
    return null;
  }
}
const storage = openStorage({
  indexedDB: browserStorage("indexedDB"),
  name: databaseName(window.location.pathname),
  locks: navigator.locks || null,
  channel,
});

const page = {
  touched: false,         // the player has given the program a key or a press
  lastingMessage: false,  // the message under the screen stays until replaced
  said: [],               // every message the page said, for a test to read
  exitCode: null,         // the program's, once it has ended

  // A message of the page's own under the screen; a lasting one stays,
  // any other goes at the next key the program takes.
  say(text, lasting = false) {
    if (!lasting && page.lastingMessage && text === "") return;
    page.lastingMessage = lasting;
    if (text !== "") page.said.push(text);
    element("message").textContent = text;
  },
};

const folder = new Folder(storage, page.say, browserStorage("localStorage"), databaseName(window.location.pathname));
const gameRecord = () => HEAPU8.slice(Module._quorvel_game_record(), Module._quorvel_game_record() + RECORD_SIZE);
let shownText = "";
const resume = program === "quorvel"
  ? new Resume(storage, folder, input, (key) => sendKey(key), gameRecord, () => screenShown(shownText), page.say) : null;

function sendKey(key) {
  page.touched = true;
  speaker.start();
  if (!page.lastingMessage) page.say("");
  input.push(key);
}

const controls = element("commands") ? new Controls(element("commands"), sendKey) : null;

function toggleFullScreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(() => {});
  } else {
    document.documentElement.requestFullscreen().catch(() => {
      page.say("This browser does not allow full screen here.");
    });
  }
}

function onKeyDown(event) {
  speaker.start();
  if (event.altKey && event.key === "Enter") {
    event.preventDefault();
    toggleFullScreen();
    return;
  }
  // Enter and Space on a focused button or link work it; a focused list
  // (the speed) takes every key it knows.
  const control = event.target instanceof Element ? event.target.closest("button, a, input, select") : null;
  if (control !== null && (control.tagName === "SELECT" || event.key === "Enter" || event.key === " ")) return;
  const key = pcKey(event);
  if (key === null) return;
  event.preventDefault();
  if (!input.running) return;
  // A held key's repeats go on only while the program keeps up with them;
  // otherwise it would go on acting on them long after the key is let go.
  const programKeys = typeof Module === "object" && Module.calledRun ? Module._quorvel_keys_waiting() : 0;
  if (event.repeat && (input.keys.length > 0 || programKeys > 0)) return;
  page.touched = true;
  if (!page.lastingMessage) page.say("");
  input.push(key);
}

// A press of the mouse's main button, a pen or a finger on the picture is
// the PC's pointer there; the game decides what it means. The picture takes
// no scrolling or zooming gestures (touch-action in the style sheet), so a
// tap is only a press.
function onPointerDown(event) {
  speaker.start();
  // A press on the screen brings the keys back to the game from the page's controls.
  screen.canvas.focus({ preventScroll: true });
  if (!event.isPrimary || event.button !== 0) return;
  event.preventDefault();
  const point = pcPoint(event.clientX, event.clientY, screen.canvas.getBoundingClientRect());
  if (point === null) return;
  page.touched = true;
  input.press(point);
}

// The screen's text changed: the controls follow what it offers.
function screenShown(text) {
  shownText = text;
  const lines = text.split("\n");
  if (resume !== null) resume.screenChanged(lines);
  if (controls === null || !input.running) return;
  const offered = resume !== null ? resume.commands() : [];
  controls.offer([...offered, ...screenCommands(text, program)]);
}

function ended(code) {
  page.exitCode = code;
  input.running = false;
  speaker.sound(0);
  if (controls !== null) controls.offer([]);
  page.lastingMessage = true;
  const message = element("message");
  message.textContent = program === "install" ? "The installer has ended. " : "The game has ended. ";
  const again = document.createElement("button");
  again.type = "button";
  again.id = "start-again";
  again.textContent = "Start again";
  again.addEventListener("click", () => window.location.reload());
  message.appendChild(again);
}

// Another tab wrote a file: the folder's copy follows.
function onStorageChanged(message) {
  const changed = message.data && message.data.changed;
  if (changed === INSTALL_ENTRY && program === "quorvel") {
    page.say("The display and sound were changed in another tab; they apply when the game starts again.");
  } else if (typeof changed === "string" && changed !== INSTALL_ENTRY && typeof FS === "object") {
    folder.refreshFile(changed).catch(() => {});
  }
}

// The service worker keeps the site for play without the network and says
// when a new version of the site was loaded. Its news is listened for from
// the start, since it may come with the program's own files; the worker
// itself is registered only once the first picture is up, because its
// first visit fetches the whole site again.
function listenToServiceWorker() {
  if (!("serviceWorker" in navigator)) return;
  navigator.serviceWorker.onmessage = (message) => {
    if (message.data && message.data.updated) page.say(message.data.updated);
  };
}

function startServiceWorker() {
  if (!("serviceWorker" in navigator)) return;
  navigator.serviceWorker.register("service_worker.js").catch((error) => console.warn("service worker:", error));
}

// A button of the page: one clicked with the pointer gives the keys back to
// the game; one worked from the keyboard keeps the focus where the player is.
function button(id, action) {
  const found = element(id);
  if (!found) return;
  found.addEventListener("click", (event) => {
    if (event.detail > 0) event.currentTarget.blur();
    action();
  });
}

window.Quorvel = {
  // What the program calls (browser_host.cpp, page_file.cpp).
  show: (bytes, width, height) => screen.show(bytes, width, height),
  takeKey: () => input.takeKey(),
  takePress: () => input.takePress(),
  speaker: (hertz) => speaker.sound(hertz),
  cycles: CYCLES_DEFAULT,  // the speed; the program reads it at each wait
  ended,
  screenText(text) {
    const region = element("screen-text");
    if (region) region.textContent = text.trim();
  },
  screenShown,
  sleep: (milliseconds, keysEndIt) => input.sleep(milliseconds, keysEndIt),
  waitForKey: () => input.waitForKey(),
  refreshFile: (name) => folder.refreshFile(name),
  writeKept: (descriptor, bytes) => folder.writeKept(descriptor, bytes),
  replaceKept: (name, bytes) => folder.replaceKept(name, bytes),
  // What the tests and the benchmark look at.
  readStored: (key) => storage.read(key),
  get image() { return screen.image; },
  get shownAt() { return screen.shownAt; },
  get audio() { return speaker.audio; },
  get tones() { return speaker.tones; },
  get wakes() { return input.wakes; },
  get said() { return page.said; },
  get exitCode() { return page.exitCode; },
};

// Once the first picture is up: what the title does not need. The keys go
// to the game wherever the focus is; the canvas takes it for its ring and
// for screen readers, unless the player has put it elsewhere meanwhile.
function afterFirstPicture() {
  if (document.activeElement === null || document.activeElement === document.body) {
    screen.canvas.focus({ preventScroll: true });
  }
  folder.readStoredInstall();
  if (resume !== null) resume.start();
  startServiceWorker();
}

function start() {
  listenToServiceWorker();
  screen.firstShown = afterFirstPicture;
  folder.compile(program);
  // The game started with other display and sound than the stored ones
  // (their copy was missing or stale): at its title it starts again with
  // them, or they apply from the next start.
  if (program === "quorvel") {
    folder.startedWithOtherInstall().then((differs) => {
      if (!differs) return;
      if (!page.touched) window.location.reload();
      else page.say("The display and sound you chose apply when the game starts again.", true);
    });
  }
  startSpeed(element("speed"), (cycles) => { window.Quorvel.cycles = cycles; }, page.say);
  window.addEventListener("keydown", onKeyDown);
  window.addEventListener("pointerdown", () => speaker.start());
  screen.canvas.addEventListener("pointerdown", onPointerDown);
  document.addEventListener("visibilitychange", () => {
    if (!document.hidden) return;
    speaker.suspend();
    if (resume !== null && Module.calledRun) resume.keep();
  });
  window.addEventListener("pagehide", () => { if (resume !== null && Module.calledRun) resume.keep(); });
  if (channel !== null) channel.onmessage = onStorageChanged;
  button("full-screen", toggleFullScreen);
  button("download", () => downloadSavedGame(storage, page.say));
  const upload = element("upload-file");
  button("upload", () => upload.click());
  if (upload) upload.addEventListener("change", () => { uploadSavedGame(upload.files[0], folder, page.say); upload.value = ""; });

  window.Module = {
    instantiateWasm: (imports, receive) => {
      folder.instantiate(imports, receive).catch((error) => {
        console.warn("WebAssembly:", error);
        page.say(error instanceof WebAssembly.CompileError || error instanceof WebAssembly.LinkError
          ? "This browser could not run the program; a current browser can." : "The program could not be loaded from the server; reloading the page may help.", true);
      });
      return {};
    },
    preRun: [() => folder.mount(program)],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => {
      console.warn("The program stopped:", what);
      page.say("The program stopped on an error; reloading the page starts it again.", true);
    },
  };
}

start();
