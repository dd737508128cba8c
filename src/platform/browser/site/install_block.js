// The game's install block as the page sees it: found by its marker in the game's bytes.
// The two bytes after the marker are the display and the sound, and only
// those two are kept (as INSTALL_ENTRY): the game is always the binary the
// site serves, with them written into its block. IndexedDB holds them; a
// copy in localStorage, read without waiting, lets the game start before
// the browser has its IndexedDB open (a fresh profile's first open takes
// longer than the whole download).
import { INSTALL_MARKER as MARKER_TEXT } from "./shared_values.js";

export const INSTALL_MARKER = new TextEncoder().encode(MARKER_TEXT);
export const INSTALL_ENTRY = "install block";

// "n" and "y": all the installer writes.
const isFlag = (value) => value === 0x6e || value === 0x79;

// Where the marker starts in bytes, when it occurs exactly once with its two
// bytes after it; else -1 (a binary with two could be changed in the wrong
// place).
export function installMarkerAt(bytes) {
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
}

// The display and sound of the block whose marker is at at.
export function installBytesAt(bytes, at) {
  return { display: bytes[at + INSTALL_MARKER.length], sound: bytes[at + INSTALL_MARKER.length + 1] };
}

// A stored entry, when it holds two bytes the installer could have written.
export function isInstall(entry) {
  return Boolean(entry) && isFlag(entry.display) && isFlag(entry.sound);
}

// The display and sound written into the block in bytes, in place; false
// when there is no one block to write them into.
export function writeInstall(bytes, install) {
  const at = installMarkerAt(bytes);
  if (at < 0) return false;
  bytes[at + INSTALL_MARKER.length] = install.display;
  bytes[at + INSTALL_MARKER.length + 1] = install.sound;
  return true;
}

// The copy's name: one for each folder the site is served from, as the
// database (name: the database's).
export const installCopyName = (name) => `${name} ${INSTALL_ENTRY}`;
const NO_INSTALL = "served";

// The copy (local: localStorage or a stand-in): the stored bytes, null
// when the storage holds none (the game starts as served), or undefined
// when there is no copy to go by.
export function readInstallCopy(local, name) {
  let text;
  try {
    text = local.getItem(installCopyName(name));
  } catch (error) {
    return undefined;
  }
  if (text === NO_INSTALL) return null;
  if (typeof text !== "string" || text.length !== 2) return undefined;
  const install = { display: text.charCodeAt(0), sound: text.charCodeAt(1) };
  return isInstall(install) ? install : undefined;
}

// The copy made what the storage holds (install, or null for none). A copy
// that cannot be written is removed, so a stale one is never gone by; true
// when the copy holds install.
export function writeInstallCopy(local, name, install) {
  const text = install === null ? NO_INSTALL : String.fromCharCode(install.display, install.sound);
  try {
    local.setItem(installCopyName(name), text);
    return true;
  } catch (error) {
    try {
      local.removeItem(installCopyName(name));
    } catch (alsoDenied) {
      // No copy either way.
    }
    return false;
  }
}

// Whether local takes a copy at all (a browser may read but never write it).
export function canKeepCopy(local) {
  if (!local) return false;
  const probe = installCopyName("probe");
  try {
    local.setItem(probe, "");
    local.removeItem(probe);
    return true;
  } catch (error) {
    return false;
  }
}

// Two answers alike: the same bytes, or both none (null) or unknown.
export const sameInstall = (one, other) => (!one || !other ? one === other
  : one.display === other.display && one.sound === other.sound);
