// The game's install block as the page sees it: found by its marker in the game's bytes.
// The two bytes after the marker are the display and the sound, and only
// those two are kept (as INSTALL_ENTRY): the game is always the binary the
// site serves, with them written into its block.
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
