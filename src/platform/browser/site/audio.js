// The PC's speaker as a Web Audio square wave.
// Browsers let a page make sound only after a key or a click; before that a
// cue is silent, and still takes its time in the game's wait. The audio runs
// only while a tone sounds: it is suspended when the speaker goes off and
// while the page is hidden, and a tone resumes it.
const VOLUME = 0.08;

export class Speaker {
  constructor() {
    this.audio = null;
    this.volume = null;
    this.oscillator = null;
    this.tones = [];  // every speaker change: {hertz, at}, for a test to read
  }

  // At a key or a click: the browser now allows sound.
  start() {
    if (this.audio !== null || typeof AudioContext !== "function") return;
    this.audio = new AudioContext();
    this.volume = this.audio.createGain();
    this.volume.gain.value = VOLUME;
    this.volume.connect(this.audio.destination);
    if (this.oscillator === null) this.suspend();
  }

  // Also while a resume is still on its way (the state still says
  // suspended): the context takes the two in turn, so it ends suspended.
  suspend() {
    if (this.audio !== null && this.audio.state !== "closed") this.audio.suspend().catch(() => {});
  }

  sound(hertz) {
    this.tones.push({ hertz, at: performance.now() });
    if (this.oscillator !== null) {
      this.oscillator.stop();
      this.oscillator.disconnect();
      this.oscillator = null;
    }
    if (this.audio === null) return;
    if (hertz === 0 || document.hidden) {
      this.suspend();
      return;
    }
    if (this.audio.state === "suspended") this.audio.resume().catch(() => {});
    const oscillator = this.audio.createOscillator();
    oscillator.type = "square";
    oscillator.frequency.value = hertz;
    oscillator.connect(this.volume);
    oscillator.start();
    this.oscillator = oscillator;
  }
}
