// The emulated PC's speed, in DOSBox's cycles a millisecond: the address, the control, the browser's memory.
// As ./play.sh dos runs DOSBox unless the address (?cycles=N or max) or the
// speed control, which the browser remembers, says otherwise; 0 is max, as
// fast as the browser goes.
import { CYCLES_DEFAULT, CYCLES_HIGHEST, CYCLES_LOWEST } from "./shared_values.js";

export { CYCLES_DEFAULT };
const CYCLES_STORED = "quorvel-cycles";

// "max" is 0; a number of cycles within the range is itself; else null.
export function readCycles(text) {
  if (text === "max") return 0;
  if (!/^[0-9]+$/.test(text || "")) return null;
  const cycles = Number(text);
  return cycles >= CYCLES_LOWEST && cycles <= CYCLES_HIGHEST ? cycles : null;
}

// The speed to start at; control (a select, or null) follows it and changes
// it through set(cycles). say: the page's message.
export function startSpeed(control, set, say) {
  const asked = new URLSearchParams(window.location.search).get("cycles");
  let stored = null;
  try {
    stored = window.localStorage.getItem(CYCLES_STORED);
  } catch (error) {
    // No storage for this page: the speed is not remembered.
  }
  let cycles = readCycles(asked);
  const refused = asked !== null && cycles === null;
  if (cycles === null) cycles = readCycles(stored);
  if (cycles === null) cycles = CYCLES_DEFAULT;
  if (refused) {
    say(`?cycles=${asked} is no speed (max, or ${CYCLES_LOWEST} to ${CYCLES_HIGHEST}); the PC runs at ${cycles === 0 ? "max" : `${cycles} cycles`}.`);
  }
  set(cycles);
  if (!control) return;
  const value = cycles === 0 ? "max" : String(cycles);
  if (![...control.options].some((option) => option.value === value)) {
    control.add(new Option(`${value} cycles`, value), control.options[control.options.length - 1]);
  }
  control.value = value;
  control.addEventListener("change", () => {
    set(readCycles(control.value));
    try {
      window.localStorage.setItem(CYCLES_STORED, control.value);
    } catch (error) {
      // Kept for this page only.
    }
    // An address that named a speed names this one now, so a reload keeps it.
    const address = new URL(window.location.href);
    if (address.searchParams.has("cycles")) {
      address.searchParams.set("cycles", control.value);
      window.history.replaceState(null, "", address);
    }
    control.blur();
  });
}
