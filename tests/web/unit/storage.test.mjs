// The page's storage under Node, on an IndexedDB stand-in: what is written
// is read back, two tabs writing at once keep each other's entries, and a
// full or silent storage fails the write instead of passing it off as done.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { IDBFactory, IDBTransaction } from "fake-indexeddb";

import { siteModule } from "./site.mjs";

const { databaseName, failureWords, openStorage } = await siteModule("storage.js");

const NAME = databaseName("/games/quorvel/index.html");
const RECORD = Uint8Array.from([2, 2, 4, 0x80 | 44, 45, 54, 0x80 | 55, 43, ...new Array(59).fill(0)]);

// A tab's storage on the shared stand-in, its announcements collected.
function tab(indexedDB, options = {}) {
  const told = [];
  const storage = openStorage({ indexedDB, name: NAME, channel: { postMessage: (message) => told.push(message) },
    ...options });
  return { storage, told };
}

// While this runs, every request of the stand-in fails as a full disk does.
async function withFullStorage(work) {
  const original = IDBTransaction.prototype._execRequestAsync;
  IDBTransaction.prototype._execRequestAsync = function full(request) {
    return original.call(this, { ...request, operation: () => { throw new DOMException("full", "QuotaExceededError"); } });
  };
  try {
    return await work();
  } finally {
    IDBTransaction.prototype._execRequestAsync = original;
  }
}

describe("the storage", () => {
  it("names a database for the folder the site is served from", () => {
    assert.equal(NAME, "quorvel /games/quorvel/");
    assert.equal(databaseName("/"), "quorvel /");
  });

  it("reads back what another tab wrote, and forgets what is removed", async () => {
    const indexedDB = new IDBFactory();
    const writer = tab(indexedDB);
    const reader = tab(indexedDB);
    assert.equal(await reader.storage.read("QUORVEL.GAM"), undefined);
    await writer.storage.write("QUORVEL.GAM", RECORD);
    await writer.storage.write("install block", { display: 0x79, sound: 0x6e });
    assert.deepEqual(await reader.storage.read("QUORVEL.GAM"), RECORD);
    assert.deepEqual(await reader.storage.read("install block"), { display: 0x79, sound: 0x6e });
    assert.deepEqual(writer.told, [{ changed: "QUORVEL.GAM" }, { changed: "install block" }]);
    await writer.storage.remove("QUORVEL.GAM");
    assert.equal(await reader.storage.read("QUORVEL.GAM"), undefined);
  });

  it("keeps both of two tabs' writes at once, and one whole value of two to one entry", async () => {
    const indexedDB = new IDBFactory();
    const [game, installer] = [tab(indexedDB), tab(indexedDB)];
    const other = Uint8Array.from(RECORD, (byte, at) => (at === 0 ? 3 : byte));
    await Promise.all([game.storage.write("QUORVEL.GAM", RECORD), installer.storage.write("install block", { display: 0x79, sound: 0x79 }),
      game.storage.write("game in progress", RECORD), installer.storage.write("game in progress", other)]);
    assert.deepEqual(await game.storage.read("QUORVEL.GAM"), RECORD);
    assert.deepEqual(await game.storage.read("install block"), { display: 0x79, sound: 0x79 });
    const kept = await game.storage.read("game in progress");
    assert.ok([RECORD, other].some((value) => Buffer.from(value).equals(Buffer.from(kept))), "one whole value");
  });

  it("takes each write under the entry's own lock where the browser has locks", async () => {
    const asked = [];
    const locks = { request: (name, options, work) => { asked.push(name); return work(); } };
    const { storage } = tab(new IDBFactory(), { locks });
    await storage.write("QUORVEL.GAM", RECORD);
    assert.deepEqual(asked, [`${NAME} QUORVEL.GAM`]);
  });

  it("fails a write to a full storage and keeps what it held", async () => {
    const { storage, told } = tab(new IDBFactory());
    await storage.write("QUORVEL.GAM", RECORD);
    const refused = await withFullStorage(() => storage.write("QUORVEL.GAM", new Uint8Array(67)).then(
      () => null, (error) => error));
    assert.equal(refused && refused.name, "QuotaExceededError");
    assert.deepEqual(await storage.read("QUORVEL.GAM"), RECORD);
    assert.equal(told.length, 1, "a failed write is not announced");
    assert.match(failureWords("the saved game", refused), /storage for this page is full, so the saved game could not be kept/);
  });

  it("gives up on a storage that does not answer, and tries again afresh later", async () => {
    let answering = false;
    const indexedDB = new IDBFactory();
    const silent = { open: (...open) => (answering ? indexedDB.open(...open) : {}) };
    const { storage } = tab(silent, { waitMs: 30 });
    await assert.rejects(storage.write("QUORVEL.GAM", RECORD), /timeout/);
    answering = true;
    await storage.write("QUORVEL.GAM", RECORD);
    assert.deepEqual(await storage.read("QUORVEL.GAM"), RECORD);
  });

  it("aborts a transaction that does not end in time, so it cannot write after its failure", async () => {
    let aborted = false;
    const transaction = { objectStore: () => ({ put: () => ({}) }), abort: () => { aborted = true; } };
    const db = { transaction: () => transaction };
    const stalled = { open() {
      const request = { result: db };
      setTimeout(() => request.onsuccess());
      return request;
    } };
    const { storage, told } = tab(stalled, { waitMs: 30 });
    await assert.rejects(storage.write("QUORVEL.GAM", RECORD), /timeout/);
    assert.ok(aborted);
    assert.deepEqual(told, []);
  });

  it("says a browser without storage keeps nothing", async () => {
    const { storage } = tab(null);
    const missing = await storage.read("QUORVEL.GAM").then(() => null, (error) => error);
    assert.match(failureWords("the saved game", missing), /keeps nothing for this page, so the saved game could not be kept/);
    assert.match(failureWords("the display and sound settings", new Error("timeout")), /did not answer/);
    assert.match(failureWords("the saved game", new DOMException("x", "UnknownError")), /refused to keep the saved game/);
  });
});
