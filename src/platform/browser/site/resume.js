// The game in progress kept when the page is hidden or closed, and offered again at the next visit.
// It is kept as the saved game holds a game (the game's record), in an entry
// of its own, never in QUORVEL.GAM; going on with it is the game's own L at
// the game-start menu with that record in the file's place, so the game is
// the same with or without it.
import { SAVED_GAME } from "./files.js";

export const GAME_IN_PROGRESS = "game in progress";
const RECORD_SIZE = 67;
const LOAD_KEY = "l".charCodeAt(0);
const ANY_KEY = 32;
// The message line's texts at the person's waits in a game: the record then
// holds every move made, and the person is the one to move.
const PERSON_WAITS = ["What is your move?", "What do you want to do?", "Press key to continue", "Illegal move",
  "What level? 1 - 3"];
// After these the game is over.
const GAME_ENDS = ["I win!", "You win!", "A tie!", "Coward!!"];
const IN_GAME_MENU = /^D - Set difficulty\s*$/;
const START_MENU = /^C - Computer first\s*$/;
const MESSAGE = { row: 10, column: 53, width: 24 };
const MENU = { row: 15, column: 56, width: 20 };

function cut(line, place) {
  return (line || "").slice(place.column, place.column + place.width).trim();
}

export class Resume {
  // storage: see storage.js; folder: see files.js; input: see input.js;
  // send(key): a key for the game; record(): the game's record now;
  // changed(): the offer changed; say(text, lasting): the page's message.
  constructor(storage, folder, input, send, record, changed, say) {
    this.storage = storage;
    this.say = say;
    this.input = input;
    this.changed = changed;
    this.folder = folder;
    this.send = send;
    this.record = record;
    this.kept = null;      // the record at the person's last wait in this game
    this.live = false;     // the person is at a wait now: the record is as it stands
    this.stored = null;    // what the storage holds as the game in progress, as far as known
    this.offered = null;   // the game in progress of the last visit, until taken up or left
    this.going = null;     // the record being gone on with: L at the next game-start menu
    this.atStartMenu = false;
  }

  // The last visit's game, read as the page starts.
  async start() {
    try {
      const entry = await this.storage.read(GAME_IN_PROGRESS);
      this.stored = entry === undefined ? null : new Uint8Array(0);
      if (entry instanceof Uint8Array && entry.length === RECORD_SIZE) {
        this.stored = entry;
        this.offered = entry;
        this.changed();
      }
    } catch (error) {
      // Nothing to offer.
    }
  }

  // The controls that go with the screen's own: going on with the last
  // visit's game while the title or the first game-start menu shows.
  commands() {
    if (this.offered === null) return [];
    return [{ name: "Resume game", act: () => this.resume() }];
  }

  // From the title a key leads on to the game-start menu, where L loads it.
  resume() {
    this.going = this.offered;
    this.offered = null;
    if (this.atStartMenu) this.load();
    else this.send(ANY_KEY);
    this.changed();
  }

  // The menu throws away the keys typed before it reads its command, so L
  // goes in only as it waits for that.
  load() {
    const record = this.going;
    this.going = null;
    this.input.atNextKeyWait(() => {
      this.folder.standIns.set(SAVED_GAME, record);
      this.send(LOAD_KEY);
      this.input.atNextKeyWait(() => this.loaded());
    });
  }

  // The game waits for a key again after L: in the game it went on with,
  // or, when its load check refused the record, at the same menu, which
  // says nothing of it. A record the game refuses once it always will, so
  // it is dropped; QUORVEL.GAM was never touched, and the stand-in goes
  // too, in case the game did not open the file.
  loaded() {
    if (!this.atStartMenu) return;
    this.folder.standIns.delete(SAVED_GAME);
    this.kept = null;
    this.store();
    this.say("The game from your last visit could not be loaded, so it was let go. Your saved game is as it was.");
  }

  // At each change of the screen's text: where the game stands. The game
  // in progress is kept at each of the person's waits too, since a page
  // being closed may not live to finish a write.
  screenChanged(lines) {
    const message = cut(lines[MESSAGE.row], MESSAGE);
    const menu = cut(lines[MENU.row], MENU);
    this.atStartMenu = START_MENU.test(menu);
    if (this.atStartMenu) {
      this.kept = null;
      this.live = false;
      this.store();
      if (this.going !== null) this.load();
      return;
    }
    if (!IN_GAME_MENU.test(menu)) return;
    // A game has begun: the last visit's is no longer offered.
    this.offered = null;
    if (GAME_ENDS.includes(message)) {
      this.kept = null;
      this.live = false;
    } else if (PERSON_WAITS.includes(message)) {
      this.kept = this.record();
      this.live = true;
    } else {
      // The computer's turn, or the person's move being drawn: the record
      // may hold a move not yet answered, so the last wait's stands.
      this.live = false;
    }
    this.store();
  }

  // The page is being hidden or closed.
  keep() {
    if (this.live) this.kept = this.record();
    this.store();
  }

  // The game in progress into the storage when it changed, or the entry
  // removed when there is none (unless the last visit's is still offered).
  store() {
    const record = this.kept;
    if (record === null ? this.stored === null || this.offered !== null
      : this.stored !== null && record.every((byte, at) => byte === this.stored[at])) return;
    this.stored = record;
    this.storage.putAtOnce(GAME_IN_PROGRESS, record === null ? undefined : record)
      .catch((error) => console.warn("IndexedDB:", error));
  }
}
