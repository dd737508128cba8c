// The saved game's download from the browser's storage and upload into it, checked as the game's load checks it.
import { SAVED_GAME } from "./files.js";

const SAVED_GAME_LENGTH = 67;

export async function downloadSavedGame(storage, say) {
  let bytes;
  try {
    bytes = await storage.read(SAVED_GAME);
  } catch (error) {
    say("The browser's storage cannot be read, so there is no saved game to download.");
    return;
  }
  if (!(bytes instanceof Uint8Array)) {
    say("There is no saved game yet: S in a game saves one.");
    return;
  }
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
  link.download = SAVED_GAME;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// The game's own load check on a record: what L would take.
export function isSavedGame(record) {
  const at = Module._quorvel_upload_buffer();
  HEAPU8.set(record, at);
  return Module._quorvel_upload_is_saved_game() === 1;
}

// A file is taken as the game takes QUORVEL.GAM: its first 67 bytes, if the
// game's load check takes them (a copy made on DOS may end in a 1Ah mark);
// anything else leaves the saved game as it was.
export async function uploadSavedGame(file, folder, say) {
  if (!file) return;
  const kept = "The saved game is as it was.";
  if (file.size < SAVED_GAME_LENGTH) {
    say(`${file.name} is not a saved game: it has ${file.size} bytes, a saved game ${SAVED_GAME_LENGTH}. ${kept}`);
    return;
  }
  if (typeof Module !== "object" || !Module.calledRun) {
    say("The game is still starting; try again in a moment.");
    return;
  }
  let record;
  try {
    record = new Uint8Array(await file.slice(0, SAVED_GAME_LENGTH).arrayBuffer());
  } catch (error) {
    say(`${file.name} could not be read. ${kept}`);
    return;
  }
  if (!isSavedGame(record)) {
    say(`${file.name} is not a saved game of Quorvel: it holds no game that could have been played. ${kept}`);
    return;
  }
  if (await folder.replaceKept(SAVED_GAME, record)) say("Saved game uploaded: L at the start of a game loads it.");
}
