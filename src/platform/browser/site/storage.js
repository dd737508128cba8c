// The programs' files kept in the browser's storage (IndexedDB), one entry a file.
// Each file is written on its own and never from a copy of the whole folder,
// so a tab changes only the file it writes. A write is done only once the
// storage holds it, under a lock of that entry, and is announced to the
// page's other tabs. Every request ends: in success, in the browser's
// failure, or after the wait given (then it counts as failed). Nothing here
// touches the page, so it runs under Node as well.
import { INSTALL_ENTRY, installMarkerAt, installBytesAt } from "./install_block.js";

export const STORAGE_WAIT_MS = 10000;
const FILE_STORE = "files";
// The page's first versions kept the whole folder in one database of this
// name, whatever folder the site was served from.
const OLD_DATABASE = "/quorvel";
const OLD_SAVED_GAME = "QUORVEL.GAM";
const OLD_GAME_FILE = "QUORVEL.EXE";
const SAVED_GAME_LENGTH = 67;

// One database per folder the site is served from, so two copies of the
// site on one server keep their own files.
export function databaseName(pathname) {
  return `quorvel ${pathname.slice(0, pathname.lastIndexOf("/") + 1)}`;
}

function timeoutError() {
  return new Error("timeout");
}

// The storage of one folder. indexedDB: the browser's (or a stand-in);
// locks: navigator.locks or null; channel: a BroadcastChannel to the other
// tabs or null.
export function openStorage({ indexedDB, name, locks = null, channel = null, waitMs = STORAGE_WAIT_MS }) {
  let database = null;

  function openDatabase() {
    if (database === null) {
      database = new Promise((resolve, reject) => {
        const request = indexedDB.open(name, 1);
        let created = false;
        // A connection that opens after the wait was given up is closed:
        // nobody holds it, and it would block a newer page's upgrade.
        let givenUp = false;
        const timer = setTimeout(() => {
          givenUp = true;
          reject(timeoutError());
        }, waitMs);
        request.onupgradeneeded = () => {
          request.result.createObjectStore(FILE_STORE);
          created = true;
        };
        request.onsuccess = () => {
          clearTimeout(timer);
          const db = request.result;
          if (givenUp) {
            db.close();
            return;
          }
          // Let a newer page's database change through; the next request opens it again.
          db.onversionchange = () => { db.close(); database = null; };
          db.onclose = () => { database = null; };
          if (created) takeOldFolder(indexedDB, db).then(() => (givenUp ? db.close() : resolve(db)));
          else resolve(db);
        };
        request.onerror = () => { clearTimeout(timer); reject(request.error); };
      });
      database.catch(() => { database = null; });
    }
    return database;
  }

  // The result of work(store) on the file store, once its transaction has
  // completed; a failure, an abort or no answer in time rejects (a late
  // transaction is aborted, so it cannot still write after the failure).
  async function request(mode, work) {
    if (typeof indexedDB === "undefined" || indexedDB === null) throw new Error("missing");
    const db = await openDatabase();
    return new Promise((resolve, reject) => {
      const transaction = db.transaction(FILE_STORE, mode);
      const asked = work(transaction.objectStore(FILE_STORE));
      const timer = setTimeout(() => {
        try { transaction.abort(); } catch (error) { /* already over */ }
        reject(timeoutError());
      }, waitMs);
      transaction.oncomplete = () => { clearTimeout(timer); resolve(asked.result); };
      transaction.onabort = () => { clearTimeout(timer); reject(transaction.error || new Error("abort")); };
    });
  }

  // A change of the entry under its own lock (the Web Locks API, where
  // there is one), then the other tabs told.
  async function change(key, work) {
    const run = () => request("readwrite", work);
    if (locks) {
      // A tab that holds the lock and never lets go (frozen) is not waited for.
      const options = typeof AbortSignal.timeout === "function" ? { signal: AbortSignal.timeout(waitMs) } : {};
      await locks.request(`${name} ${key}`, options, run).catch((error) => {
        throw error && error.name === "AbortError" ? timeoutError() : error;
      });
    } else {
      await run();
    }
    if (channel !== null) channel.postMessage({ changed: key });
  }

  return {
    // The stored entry, or undefined; rejects when the storage cannot be read.
    read: (key) => request("readonly", (store) => store.get(key)),
    // Resolves once the storage holds the entry; rejects when it does not.
    write: (key, value) => change(key, (store) => store.put(value, key)),
    remove: (key) => change(key, (store) => store.delete(key)),
    // The same without the lock and the other tabs' news, for an entry only
    // one tab writes as the page goes away: a lock is granted later, when
    // the page may be gone, while this starts its transaction at once.
    putAtOnce: (key, value) => request("readwrite", (store) => (value === undefined ? store.delete(key) : store.put(value, key))),
  };
}

// A new database takes the saved game and the two install bytes from the
// old one, once; the old database is left as it was, and a failure here
// loses nothing.
async function takeOldFolder(indexedDB, db) {
  try {
    if (typeof indexedDB.databases !== "function") return;
    if (!(await indexedDB.databases()).some((database) => database.name === OLD_DATABASE)) return;
    const old = await new Promise((resolve, reject) => {
      const request = indexedDB.open(OLD_DATABASE);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    const entries = !old.objectStoreNames.contains("FILE_DATA") ? [] : await new Promise((resolve, reject) => {
      const store = old.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA");
      const game = store.get(`${OLD_DATABASE}/${OLD_SAVED_GAME}`);
      const binary = store.get(`${OLD_DATABASE}/${OLD_GAME_FILE}`);
      store.transaction.oncomplete = () => resolve([game.result, binary.result]);
      store.transaction.onabort = () => reject(store.transaction.error);
    });
    old.close();
    const [game, binary] = entries.map((entry) => (entry && entry.contents ? new Uint8Array(entry.contents) : null));
    const at = binary ? installMarkerAt(binary) : -1;
    await new Promise((resolve, reject) => {
      const transaction = db.transaction(FILE_STORE, "readwrite");
      const store = transaction.objectStore(FILE_STORE);
      if (game && game.length >= SAVED_GAME_LENGTH) store.put(game.slice(0, SAVED_GAME_LENGTH), OLD_SAVED_GAME);
      if (at >= 0) store.put(installBytesAt(binary, at), INSTALL_ENTRY);
      transaction.oncomplete = resolve;
      transaction.onabort = () => reject(transaction.error);
    });
  } catch (error) {
    console.warn("IndexedDB, the old folder:", error);
  }
}

// What went wrong with a write of what (in the player's words), said to
// the player; missing: the page already knows there is no storage.
export function failureWords(what, error, missing = false) {
  const kind = error && error.name;
  if (kind === "QuotaExceededError") {
    return `The browser's storage for this page is full, so ${what} could not be kept. The browser's settings for this site can free it.`;
  }
  if (error && error.message === "timeout") return `The browser's storage did not answer, so ${what} could not be kept.`;
  if ((error && error.message === "missing") || missing) {
    return `This browser keeps nothing for this page, so ${what} could not be kept.`;
  }
  return `The browser's storage refused to keep ${what}; it holds what it held before.`;
}
