// The page's keys against the DOS codes the window gives (page/dos_keys.js), a table of
// keyboard events as the browser reports them. Run by Node: node dos_keys_test.js DOS_KEYS_JS
'use strict';

const assert = require('assert');
const KalvemontKeys = require(process.argv[2]);

const none = { ctrlKey: false, altKey: false, shiftKey: false, metaKey: false };
const cases = [
  // [what, event, expected]
  ['a letter', { key: 'a', code: 'KeyA' }, { character: 97 }],
  ['a capital', { key: 'A', code: 'KeyA', shiftKey: true }, { character: 65 }],
  ['a digit', { key: '7', code: 'Digit7' }, { character: 55 }],
  ['the space bar', { key: ' ', code: 'Space' }, { character: 32 }],
  ['a character of the layout', { key: 'é', code: 'Digit2' }, { character: 0xe9 }],
  ['a character typed with AltGr', { key: '@', code: 'KeyQ', ctrlKey: true, altKey: true }, { character: 64 }],
  ['a character beyond the BMP', { key: '😀', code: '' }, { character: 0x1f600 }],
  ['Enter', { key: 'Enter', code: 'Enter' }, { bytes: [13] }],
  ['Enter of the keypad', { key: 'Enter', code: 'NumpadEnter' }, { bytes: [13] }],
  ['Esc', { key: 'Escape', code: 'Escape' }, { bytes: [27] }],
  ['Backspace', { key: 'Backspace', code: 'Backspace' }, { bytes: [8] }],
  ['Tab', { key: 'Tab', code: 'Tab' }, { bytes: [9] }],
  ['Shift+Tab', { key: 'Tab', code: 'Tab', shiftKey: true }, { bytes: [0, 15] }],
  ['F1', { key: 'F1', code: 'F1' }, { bytes: [0, 59] }],
  ['F10', { key: 'F10', code: 'F10' }, { bytes: [0, 68] }],
  ['Home', { key: 'Home', code: 'Home' }, { bytes: [0, 71] }],
  ['Up', { key: 'ArrowUp', code: 'ArrowUp' }, { bytes: [0, 72] }],
  ['PgUp', { key: 'PageUp', code: 'PageUp' }, { bytes: [0, 73] }],
  ['Left', { key: 'ArrowLeft', code: 'ArrowLeft' }, { bytes: [0, 75] }],
  ['Right', { key: 'ArrowRight', code: 'ArrowRight' }, { bytes: [0, 77] }],
  ['End', { key: 'End', code: 'End' }, { bytes: [0, 79] }],
  ['Down', { key: 'ArrowDown', code: 'ArrowDown' }, { bytes: [0, 80] }],
  ['PgDn', { key: 'PageDown', code: 'PageDown' }, { bytes: [0, 81] }],
  ['Ins', { key: 'Insert', code: 'Insert' }, { bytes: [0, 82] }],
  ['Del', { key: 'Delete', code: 'Delete' }, { bytes: [0, 83] }],
  ['the keypad without Num Lock', { key: 'ArrowUp', code: 'Numpad8' }, { bytes: [0, 72] }],
  ['the keypad with Num Lock', { key: '8', code: 'Numpad8' }, { character: 56 }],
  ['Ctrl+T', { key: 't', code: 'KeyT', ctrlKey: true }, { bytes: [20] }],
  ['Ctrl+Shift+W', { key: 'W', code: 'KeyW', ctrlKey: true, shiftKey: true }, { bytes: [23] }],
  ['Ctrl+A', { key: 'a', code: 'KeyA', ctrlKey: true }, { bytes: [1] }],
  ['Ctrl+Z', { key: 'z', code: 'KeyZ', ctrlKey: true }, { bytes: [26] }],
  ['Ctrl+letter of a Cyrillic layout', { key: 'е', code: 'KeyT', ctrlKey: true }, { bytes: [20] }],
  ['Ctrl+F2 gives F2', { key: 'F2', code: 'F2', ctrlKey: true }, { bytes: [0, 60] }],
  ['Ctrl+digit', { key: '1', code: 'Digit1', ctrlKey: true }, null],
  ['F11 stays the browser\'s', { key: 'F11', code: 'F11' }, null],
  ['F12 stays the browser\'s', { key: 'F12', code: 'F12' }, null],
  ['a lone Shift', { key: 'Shift', code: 'ShiftLeft', shiftKey: true }, null],
  ['a dead key', { key: 'Dead', code: 'BracketLeft' }, null],
  ['Alt+letter (the browser\'s menus)', { key: 'f', code: 'KeyF', altKey: true }, null],
  ['the system key', { key: 'c', code: 'KeyC', metaKey: true }, null],
  ['a key of an input method', { key: 'a', code: 'KeyA', isComposing: true }, null],
];

let failed = 0;
for (const [what, event, expected] of cases) {
  const got = KalvemontKeys.translate({ ...none, ...event });
  try {
    assert.deepStrictEqual(got, expected);
  } catch (e) {
    ++failed;
    console.error(`${what}: got ${JSON.stringify(got)}, expected ${JSON.stringify(expected)}`);
  }
}
console.log(`${cases.length - failed} of ${cases.length} keys as expected`);
process.exit(failed ? 1 : 0);
