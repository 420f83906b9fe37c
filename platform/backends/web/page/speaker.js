// The PC speaker as a square wave through Web Audio. Browsers start sound only after the
// user has pressed a key or clicked, so the speaker starts then; what the program plays
// before that is not heard. While silent for a second the audio stops running.
'use strict';

class KalvemontSpeaker {
  constructor() {
    this.context = null;
    this.hertz = 0;
    this.bellUntil = 0;
    this.quietTimer = null;
  }

  // Called on the user's first key or click (and on every later one, which costs nothing).
  start() {
    if (this.context) return;
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) return;
    this.context = new AudioContextClass();
    this.gain = this.context.createGain();
    this.gain.gain.value = 0;
    this.gain.connect(this.context.destination);
    this.oscillator = this.context.createOscillator();
    this.oscillator.type = 'square';
    this.oscillator.connect(this.gain);
    this.oscillator.start();
    this.play();
  }

  tone(hertz) {
    this.hertz = hertz;
    this.play();
  }

  bell() {
    if (!this.context) return;
    this.bellUntil = this.context.currentTime + KalvemontSpeaker.bellSeconds;
    this.play();
    setTimeout(() => this.play(), KalvemontSpeaker.bellSeconds * 1000 + 5);
  }

  play() {
    if (!this.context) return;
    const now = this.context.currentTime;
    const bell = now < this.bellUntil;
    const hertz = bell ? KalvemontSpeaker.bellHertz : this.hertz;
    if (hertz > 0) {
      clearTimeout(this.quietTimer);
      this.quietTimer = null;
      if (this.context.state === 'suspended') this.context.resume();
      this.oscillator.frequency.setValueAtTime(hertz, now);
      this.gain.gain.setValueAtTime(KalvemontSpeaker.volume, now);
    } else {
      this.gain.gain.setValueAtTime(0, now);
      if (!this.quietTimer) {
        this.quietTimer = setTimeout(() => {
          this.quietTimer = null;
          if (this.hertz === 0 && this.context.currentTime >= this.bellUntil) this.context.suspend();
        }, 1000);
      }
    }
  }
}

KalvemontSpeaker.volume = 0.08;
KalvemontSpeaker.bellHertz = 880;
KalvemontSpeaker.bellSeconds = 0.12;
