// The copy of the two install bytes the game starts with before IndexedDB
// opens: it must never send the game off with bytes the storage does not
// hold, so whatever it cannot vouch for reads as no copy at all.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { siteModule } from "./site.mjs";

const { canKeepCopy, readInstallCopy, writeInstallCopy, installCopyName } = await siteModule("install_block.js");

const NAME = "quorvel /games/";
const TEXT_AND_SOUND = { display: 0x6e, sound: 0x79 };

// localStorage as a map; full: setItem fails as a full browser storage does.
function local({ full = false, denied = false } = {}) {
  const items = new Map();
  const check = () => { if (denied) throw new DOMException("denied", "SecurityError"); };
  return {
    items,
    getItem: (key) => { check(); return items.has(key) ? items.get(key) : null; },
    setItem: (key, value) => {
      check();
      if (full) throw new DOMException("full", "QuotaExceededError");
      items.set(key, String(value));
    },
    removeItem: (key) => { check(); items.delete(key); },
  };
}

describe("the install bytes' copy", () => {
  it("gives back the bytes, or none, as written for its own folder", () => {
    const storage = local();
    assert.equal(readInstallCopy(storage, NAME), undefined);
    assert.equal(writeInstallCopy(storage, NAME, TEXT_AND_SOUND), true);
    assert.deepEqual(readInstallCopy(storage, NAME), TEXT_AND_SOUND);
    assert.equal(readInstallCopy(storage, "quorvel /other/"), undefined);
    writeInstallCopy(storage, NAME, null);
    assert.equal(readInstallCopy(storage, NAME), null);
  });

  it("reads anything but two install bytes as no copy", () => {
    for (const text of ["", "y", "yyy", "ab", "yx"]) {
      const storage = local();
      storage.items.set(installCopyName(NAME), text);
      assert.equal(readInstallCopy(storage, NAME), undefined, text);
    }
  });

  it("drops a copy it cannot bring up to date, and goes on without a storage", () => {
    const storage = local();
    writeInstallCopy(storage, NAME, TEXT_AND_SOUND);
    const full = { ...storage, setItem: local({ full: true }).setItem };
    assert.equal(writeInstallCopy(full, NAME, null), false);
    assert.equal(readInstallCopy(storage, NAME), undefined);
    const denied = local({ denied: true });
    assert.equal(writeInstallCopy(denied, NAME, TEXT_AND_SOUND), false);
    assert.equal(readInstallCopy(denied, NAME), undefined);
  });

  it("knows a storage that can never hold a copy", () => {
    const storage = local();
    assert.equal(canKeepCopy(storage), true);
    assert.equal(storage.items.size, 0);
    assert.equal(canKeepCopy(local({ full: true })), false);
    assert.equal(canKeepCopy(local({ denied: true })), false);
    assert.equal(canKeepCopy(null), false);
  });
});
