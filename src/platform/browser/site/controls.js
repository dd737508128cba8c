// The commands the screen offers, read from its text, as thumb-sized controls of the page.
// Each control sends the key its line names, so the game itself is the same
// with or without them; the picture keeps its own menu lines.

const COLUMNS = 80;
const SPACE = 32;
const ENTER = 13;
// The game's panel, as the game draws it (text cells, 0-based).
const MESSAGE = { row: 10, column: 53, width: 24 };
const MENU = { firstRow: 15, rows: 7, column: 56, width: 20 };
const TITLE_PROMPT = "Press any key to start game";
// Messages that wait for any key, and those after which no key is asked.
const ANY_KEY = ["Press key to continue", "I win!", "You win!", "A tie!", "Game over"];
const NO_KEY = ["Coward!!"];
const LEVEL_PROMPT = /^What level\? 1 - ([1-9])$/;
const TWO_LEVEL_PROMPT = /^What level for (first|second)\?$/;
// A menu line: its key, a dash, and what it does.
const MENU_LINE = /^(Space|Enter|[A-Z]) - (.+)$/;
// The installer's lines: "1) to change display mode, currently graphics".
const INSTALLER_LINE = /^([1-9])\) to (.+?)(?:, currently .*)?$/;

function keyOf(name) {
  if (name === "Space") return SPACE;
  if (name === "Enter") return ENTER;
  return name.toLowerCase().charCodeAt(0);
}

function cut(line, column, width) {
  return (line || "").slice(column, column + width).trim();
}

function digits(count) {
  return Array.from({ length: count }, (_, index) => ({ name: `Level ${index + 1}`, key: 0x31 + index }));
}

function menuLines(lines) {
  const commands = [];
  for (let row = MENU.firstRow; row < MENU.firstRow + MENU.rows; row++) {
    const line = MENU_LINE.exec(cut(lines[row], MENU.column, MENU.width));
    if (line) commands.push({ name: line[2], key: keyOf(line[1]) });
  }
  return commands;
}

function gameCommands(lines) {
  if (lines.some((line) => line.includes(TITLE_PROMPT))) return [{ name: "Start game", key: SPACE }];
  const message = cut(lines[MESSAGE.row], MESSAGE.column, MESSAGE.width);
  if (ANY_KEY.includes(message)) return [{ name: "Continue", key: SPACE }];
  if (NO_KEY.includes(message)) return [];
  const level = LEVEL_PROMPT.exec(message);
  if (level) return digits(Number(level[1]));
  // The two-level mode's prompts take a level or its Q - Quit line.
  if (TWO_LEVEL_PROMPT.test(message)) return [...digits(3), ...menuLines(lines)];
  return menuLines(lines);
}

// The installer's menu scrolls up the screen; its latest lines count.
function installerCommands(lines) {
  const byKey = new Map();
  for (const line of lines) {
    const found = INSTALLER_LINE.exec(line.trim());
    if (found) {
      const words = found[2];
      byKey.set(found[1], { name: words.charAt(0).toUpperCase() + words.slice(1), key: found[1].charCodeAt(0) });
    }
  }
  return [...byKey.values()].sort((a, b) => a.key - b.key);
}

// The commands of a screen: [{name, key}], in the order the screen shows
// them. text: the screen's lines (80 columns, trailing blanks left off);
// program: "quorvel" or "install".
export function screenCommands(text, program) {
  const lines = text.split("\n").map((line) => line.slice(0, COLUMNS));
  return program === "install" ? installerCommands(lines) : gameCommands(lines);
}

// The page's controls for the commands, kept in box; send(key) gives the
// program the key. A command of the page's own has act() instead of a key.
export class Controls {
  constructor(box, send) {
    this.box = box;
    this.send = send;
    this.shown = "";
  }

  offer(commands) {
    const summary = commands.map((command) => `${command.key || ""} ${command.name}`).join("\n");
    if (summary === this.shown) return;
    this.shown = summary;
    const buttons = commands.map((command) => {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = command.name;
      if (command.key) button.dataset.key = String(command.key);
      button.addEventListener("click", (event) => {
        // A tap gives the keys back to the game; a control worked from the
        // keyboard keeps the focus where the player is.
        if (event.detail > 0) event.currentTarget.blur();
        if (command.act) command.act();
        else this.send(command.key);
      });
      return button;
    });
    this.box.replaceChildren(...buttons);
  }
}
