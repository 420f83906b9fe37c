// What a key pressed in the page gives the program, as the window gives it: extended keys
// as 0 and the scan code, Enter, Esc, Backspace and Tab as their bytes, Ctrl+letter as
// 1..26, and a typed character (through the keyboard layout) as itself, which the layer
// turns into its code page 437 byte. Null for a key the program does not get (a lone
// modifier, F11, F12, Alt with a key), whose meaning in the browser is left alone.
'use strict';

var KalvemontKeys = (function () {
  const extended = {
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
    Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77, End: 79,
    ArrowDown: 80, PageDown: 81, Insert: 82, Delete: 83,
  };
  const plain = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 };

  // `event` has the fields of a KeyboardEvent (key, code, ctrlKey, altKey, shiftKey,
  // metaKey). The result: { bytes: [...] } or { character: code point } or null.
  function translate(event) {
    const key = event.key;
    if (event.metaKey || event.isComposing) return null;
    if (key === 'Tab' && event.shiftKey) return { bytes: [0, 15] };
    if (key in extended) return { bytes: [0, extended[key]] };
    if (key in plain) return { bytes: [plain[key]] };
    // Ctrl with a letter: the letter the layout gives, or else the key's place (a layout
    // without Latin letters); Ctrl with Alt is AltGr, which types a character.
    if (event.ctrlKey && !event.altKey) {
      let letter = key.length === 1 ? key.toLowerCase() : '';
      if (!(letter >= 'a' && letter <= 'z') && /^Key[A-Z]$/.test(event.code || '')) letter = event.code[3].toLowerCase();
      return letter >= 'a' && letter <= 'z' ? { bytes: [letter.charCodeAt(0) - 96] } : null;
    }
    if (event.altKey && !event.ctrlKey) return null;  // the browser's menus
    const characters = [...key];
    if (characters.length !== 1) return null;  // a named key: Shift, Dead, F11, ...
    return { character: characters[0].codePointAt(0) };
  }

  return { translate: translate };
})();

if (typeof module !== 'undefined') module.exports = KalvemontKeys;
