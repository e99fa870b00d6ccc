// The page around the game: starts the program (with ?seed=N, and ?puzzle=N or ?daily for the
// first puzzle, from the address), brings it the keys, the clicks and taps on the canvas and the
// Help, Hint and Show answer buttons, shows the number of the puzzle on the board with a link to it,
// and says when it has ended, with a button to start it again. Once loaded, a service worker
// keeps the page for playing offline.
var Module = (function () {
  'use strict';

  var canvas = document.getElementById('screen');
  var ended = document.getElementById('ended');
  var endedText = document.getElementById('ended-text');
  var again = document.getElementById('again');
  var status = document.getElementById('status');
  var puzzleLink = document.getElementById('puzzle-link');
  var helpButton = document.getElementById('help-button');
  var hintButton = document.getElementById('hint-button');
  var answerButton = document.getElementById('answer-button');
  var running = false;
  var seed = null;
  var firstPuzzle = 0;
  var keys = [];

  var SEED_LIMIT = 4294967295;
  var PUZZLE_COUNT = 48000;

  // The seed of the address: a whole number from 0 to 2^32 - 1, digits only, as --seed takes it.
  function readSeed() {
    var text = new URLSearchParams(window.location.search).get('seed');
    if (text === null) return { ok: true, seed: null };
    if (!/^[0-9]+$/.test(text) || Number(text) > SEED_LIMIT) {
      return { ok: false, text: text };
    }
    return { ok: true, seed: Number(text) };
  }

  // The first puzzle of the address: ?puzzle=N with N from 1 to 48000 as --puzzle takes it, or
  // ?daily for the puzzle of the day (0: drawn as usual).
  function readPuzzle() {
    var query = new URLSearchParams(window.location.search);
    var text = query.get('puzzle');
    if (text !== null) {
      if (!/^[0-9]+$/.test(text) || Number(text) < 1 || Number(text) > PUZZLE_COUNT) {
        return { ok: false, text: text };
      }
      return { ok: true, puzzle: Number(text) };
    }
    if (query.has('daily')) return { ok: true, puzzle: Module.ccall('tessal_daily_puzzle', 'number', [], []) };
    return { ok: true, puzzle: 0 };
  }

  // The puzzle on the board: its number as a link to it, to copy and share.
  function showPuzzle(puzzle, label) {
    if (puzzle < 1) {
      puzzleLink.hidden = true;
      return;
    }
    puzzleLink.textContent = label;
    puzzleLink.href = '?puzzle=' + puzzle;
    puzzleLink.hidden = false;
  }

  function say(text) {
    status.textContent = text;
  }

  function finish(code) {
    running = false;
    endedText.textContent =
      code === 0 ? 'The program has ended.' : 'The program has ended with an error.';
    ended.hidden = false;
    again.focus();
  }

  // Wakes the program if it sleeps waiting for input.
  function wake() {
    if (typeof Module.tessalWake === 'function') Module.tessalWake();
  }

  function start() {
    keys.length = 0;
    ended.hidden = true;
    running = true;
    canvas.focus();
    var call = Module.ccall('tessal_run', 'number', ['number', 'number', 'number'],
                            [seed === null ? 0 : 1, seed === null ? 0 : seed, firstPuzzle],
                            { async: true });
    Promise.resolve(call).then(finish, function (error) {
      say('The program stopped: ' + error);
      finish(1);
    });
  }

  // Hands a key text (or a click text) to the program while it runs, and wakes it.
  function deliver(text) {
    if (!running) return;
    keys.push(text);
    wake();
  }

  document.addEventListener('keydown', function (event) {
    if (!running) return;
    var text = TessalKeys.keyText(event);
    if (text === null) return;
    deliver(text);
    if (TessalKeys.takesOver(event)) event.preventDefault();
  });

  // A left click, a tap or a pen's touch on the canvas, at once on the way down (no wait for a
  // double tap); the page's own reaction to it (focus moves, emulated mouse events) is left out.
  canvas.addEventListener('pointerdown', function (event) {
    if (!event.isPrimary || event.button !== 0) return;
    event.preventDefault();
    canvas.focus();
    var text = TessalKeys.clickText(event.clientX, event.clientY, canvas.getBoundingClientRect());
    if (text !== null) deliver(text);
  });

  function pressButton(text) {
    deliver(text);
    canvas.focus();
  }
  helpButton.addEventListener('click', function () {
    pressButton(TessalKeys.HELP);
  });
  hintButton.addEventListener('click', function () {
    pressButton(TessalKeys.HINT);
  });
  answerButton.addEventListener('click', function () {
    pressButton(TessalKeys.SHOW_ANSWER);
  });

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.warn('The page cannot be kept for offline play: ' + error);
      });
    });
  }

  again.addEventListener('click', function () {
    if (!running) start();
  });

  return {
    canvas: canvas,
    tessalKeys: keys,
    tessalCaption: showPuzzle,
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      console.error(text);
      say(text);
    },
    onRuntimeInitialized: function () {
      var address = readSeed();
      if (!address.ok) {
        say('The seed in the address, "' + address.text + '", is not a whole number from 0 to ' +
            SEED_LIMIT + '.');
        return;
      }
      seed = address.seed;
      var chosen = readPuzzle();
      if (!chosen.ok) {
        say('The puzzle in the address, "' + chosen.text + '", is not a whole number from 1 to ' +
            PUZZLE_COUNT + '.');
        return;
      }
      firstPuzzle = chosen.puzzle;
      start();
    },
  };
})();
