// How the page's keyboard events become the program's key texts: a typed character as it is,
// Enter "\r", Esc "\x1b", and keys without a character code as "\0" and the key's extended code;
// and how a click or tap on the canvas becomes the click text of the pixel of the picture under it.
(function (root) {
  'use strict';

  var CONTROL = { Enter: '\r', Escape: '\x1b', Backspace: '\b', Tab: '\t' };

  var EXTENDED = {
    F1: 0x3b,
    F2: 0x3c,
    F3: 0x3d,
    F4: 0x3e,
    F5: 0x3f,
    F6: 0x40,
    F7: 0x41,
    F8: 0x42,
    F9: 0x43,
    F10: 0x44,
    Home: 0x47,
    ArrowUp: 0x48,
    PageUp: 0x49,
    ArrowLeft: 0x4b,
    ArrowRight: 0x4d,
    End: 0x4f,
    ArrowDown: 0x50,
    PageDown: 0x51,
    Insert: 0x52,
    Delete: 0x53,
    F11: 0x85,
    F12: 0x86,
  };

  // Keys that the browser keeps doing its own job for (reload, fullscreen, developer tools); the
  // program still gets them.
  var BROWSER = { F5: true, F11: true, F12: true };

  // Keys that are the page's own: Tab moves the keyboard's focus from part to part of the page.
  // The program does not get them.
  var PAGE = { Tab: true };

  function has(table, key) {
    return Object.prototype.hasOwnProperty.call(table, key);
  }

  // Ctrl, Alt or Meta held for a browser or system shortcut; AltGr typing a character is not one.
  function isShortcut(event) {
    if (event.getModifierState && event.getModifierState('AltGraph')) return false;
    return Boolean(event.ctrlKey || event.altKey || event.metaKey);
  }

  // The key text of a keydown event, or null when the program gets nothing from it (a modifier
  // alone, a dead key, a shortcut, a key still being composed).
  function keyText(event) {
    var key = event.key;
    if (typeof key !== 'string' || event.isComposing) return null;
    if (has(CONTROL, key)) return CONTROL[key];
    if (has(EXTENDED, key)) return '\0' + String.fromCharCode(EXTENDED[key]);
    if (Array.from(key).length !== 1 || isShortcut(event)) return null;
    return key;
  }

  // Whether the page should stop the browser's own action for the event it took a key from.
  function takesOver(event) {
    return keyText(event) !== null && !has(BROWSER, event.key) && !has(PAGE, event.key);
  }

  // Whether the program gets the key of the event at all.
  function forProgram(event) {
    return keyText(event) !== null && !has(PAGE, event.key);
  }

  var WIDTH = 320;
  var HEIGHT = 200;

  // The click text of a point (clientX, clientY) of the page on an element whose box on the page
  // is `box` (getBoundingClientRect) and that shows `region` of the picture stretched over its
  // whole box (the whole 320x200 picture when no region is given): "\0click X,Y" with X, Y the
  // picture pixel under the point; null outside the box.
  function clickText(clientX, clientY, box, region) {
    var shown = region || { x: 0, y: 0, width: WIDTH, height: HEIGHT };
    if (!(box.width > 0 && box.height > 0)) return null;
    var x = Math.floor(((clientX - box.left) * shown.width) / box.width);
    var y = Math.floor(((clientY - box.top) * shown.height) / box.height);
    if (x < 0 || x >= shown.width || y < 0 || y >= shown.height) return null;
    x += shown.x;
    y += shown.y;
    if (x < 0 || x >= WIDTH || y < 0 || y >= HEIGHT) return null;
    return '\0click ' + x + ',' + y;
  }

  // The same for a mark (a right click, a long press, a tap with the Mark button down):
  // "\0mark X,Y".
  function markText(clientX, clientY, box, region) {
    var click = clickText(clientX, clientY, box, region);
    return click === null ? null : '\0mark ' + click.slice('\0click '.length);
  }

  // The key texts of the page's three buttons: F1, the help screen, F2, the next hint, and
  // Enter, which shows the answer.
  var HELP = '\0' + String.fromCharCode(EXTENDED.F1);
  var HINT = '\0' + String.fromCharCode(EXTENDED.F2);
  var SHOW_ANSWER = CONTROL.Enter;

  var api = {
    keyText: keyText,
    takesOver: takesOver,
    forProgram: forProgram,
    clickText: clickText,
    markText: markText,
    HELP: HELP,
    HINT: HINT,
    SHOW_ANSWER: SHOW_ANSWER,
    EXTENDED: EXTENDED,
  };
  if (typeof module === 'object' && module.exports) {
    module.exports = api;
  } else {
    root.TessalKeys = api;
  }
})(this);
