// The commands the page offers as controls, read from the screen's text as
// the game and the installer show it: each menu line's own words and key,
// only digits at a level prompt, one control at a wait for any key.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { siteModule } from "./site.mjs";

const { screenCommands } = await siteModule("controls.js");

const START_MENU = ["C - Computer first  ", "D - Set difficulty", "L - Load game     ", "P - Person first",
  "Q - Quit program", "S - Set up board  ", "T - Two levels    "];
const IN_GAME = ["D - Set difficulty ", "H - Help           ", "P - Possible moves", "Q - Quit game     ",
  "R - Replay game   ", "S - Save game     ", "T - Take back move"];
const SETUP = ["B - Black piece   ", "W - White piece   ", "Space - Blank space", "Enter - Done       ",
  "                   ", "                   ", "                   "];
const TWO_LEVEL = ["Q - Quit           ", ...new Array(6).fill(" ".repeat(18))];

// The game's screen: the message line at column 54 of row 11, the menu from
// column 57 of row 16 (1-based), a board's worth of drawing on the left.
function gameScreen(message, menu) {
  const lines = Array.from({ length: 25 }, () => " ".repeat(80).split(""));
  const put = (column, row, text) => lines[row - 1].splice(column - 1, text.length, ...text);
  put(2, 11, "   ▒▒▒ the board ▒▒▒");
  put(63, 2, "Quorvel");
  put(54, 11, message);
  put(60, 14, "Options Menu:");
  menu.forEach((line, index) => put(57, 16 + index, line));
  return lines.map((line) => line.join("").trimEnd()).join("\n");
}

const names = (commands) => commands.map((command) => `${command.name}=${String.fromCharCode(command.key)}`);

describe("the commands on the screen", () => {
  it("are the lines of each menu, named by their own words, sending the key they name", () => {
    const cases = [
      ["What do you want to do?", START_MENU, ["Computer first=c", "Set difficulty=d", "Load game=l", "Person first=p",
        "Quit program=q", "Set up board=s", "Two levels=t"]],
      ["   What is your move?  ", IN_GAME, ["Set difficulty=d", "Help=h", "Possible moves=p", "Quit game=q",
        "Replay game=r", "Save game=s", "Take back move=t"]],
      ["      I'm thinking     ", IN_GAME, ["Set difficulty=d", "Help=h", "Possible moves=p", "Quit game=q",
        "Replay game=r", "Save game=s", "Take back move=t"]],
      ["                       ", SETUP, ["Black piece=b", "White piece=w", "Blank space= ", "Done=\r"]],
      ["      Black's turn     ", TWO_LEVEL, ["Quit=q"]],
    ];
    for (const [message, menu, expected] of cases) {
      assert.deepEqual(names(screenCommands(gameScreen(message, menu), "quorvel")), expected, message);
    }
  });

  it("are the level's digits alone at a level prompt, and the two-level prompts' Quit beside them", () => {
    assert.deepEqual(names(screenCommands(gameScreen("   What level? 1 - 3   ", IN_GAME), "quorvel")),
      ["Level 1=1", "Level 2=2", "Level 3=3"]);
    for (const prompt of [" What level for first? ", " What level for second?"]) {
      assert.deepEqual(names(screenCommands(gameScreen(prompt, TWO_LEVEL), "quorvel")),
        ["Level 1=1", "Level 2=2", "Level 3=3", "Quit=q"]);
    }
  });

  it("are one control at a wait for any key, and none while the game pauses", () => {
    for (const message of [" Press key to continue ", "         I win!         ", "        You win!        ",
      "        A tie!         ", "       Game over       "]) {
      assert.deepEqual(names(screenCommands(gameScreen(message, IN_GAME), "quorvel")), ["Continue= "], message);
    }
    assert.deepEqual(screenCommands(gameScreen("        Coward!!       ", IN_GAME), "quorvel"), []);
    const title = `${"\n".repeat(17)}                          Press any key to start game\n`;
    assert.deepEqual(names(screenCommands(title, "quorvel")), ["Start game= "]);
  });

  it("are the installer's latest menu lines, the setting they change without its value", () => {
    const menu = (display) => ["Quorvel installation facility", "", "press", "",
      `1) to change display mode, currently ${display}`, "", "2) to change sound mode, currently silent", "",
      "3) to exit, saving changes", "", "4) to exit, without saving changes"];
    const screen = [...menu("graphics").slice(4), ...menu("ascii")].join("\n");
    assert.deepEqual(names(screenCommands(screen, "install")), ["Change display mode=1", "Change sound mode=2",
      "Exit, saving changes=3", "Exit, without saving changes=4"]);
  });
});
