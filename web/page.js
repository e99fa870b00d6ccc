// The page around the game: starts the program with what the address asks for (address.js),
// brings it the keys, the clicks and taps on the picture and the Help, Hint and Show answer
// buttons, shows the number of the puzzle on the board with a link to it, lays the picture out
// for the window (layout.js), keeps the game as text for a screen reader (reader.js), and says
// when the program has ended, with a button to start it again. The record (record.js) keeps
// every puzzle; the Stats and Share buttons show its figures and the line about the puzzle solved
// last. Once loaded, a service worker keeps the page for playing offline.
var Module = (function () {
  'use strict';

  function byId(id) {
    return document.getElementById(id);
  }

  var body = document.body;
  var view = byId('view');
  var canvas = byId('screen');
  var ended = byId('ended');
  var endedText = byId('ended-text');
  var again = byId('again');
  var status = byId('status');
  var notice = byId('notice');
  var puzzleLink = byId('puzzle-link');
  var statsButton = byId('stats-button');
  var shareButton = byId('share-button');
  var statsSection = byId('stats');
  var shareTextLine = byId('share-text');
  var running = false;
  var request = null;
  var caption = '';
  var keys = [];

  var layout = new TessalLayout.Layout({
    body: body,
    notice: notice,
    view: view,
    screen: canvas,
    parts: byId('parts'),
    controls: byId('controls'),
    buttons: byId('buttons'),
    puzzles: byId('puzzles'),
    help: byId('help'),
    status: status,
  });

  // A click on the middle of square (file x, row y): what Space on a cell of the grid does.
  function clickSquare(x, y) {
    deliver('\0click ' + (90 + 17 * x) + ',' + (34 + 17 * y));
  }

  var reader = new TessalReader.Reader(
    {
      text: byId('reader-text'),
      counts: byId('counts'),
      placed: byId('reader-placed'),
      panel: byId('reader-panel'),
      announce: byId('announce'),
    },
    clickSquare,
  );

  // The help line under the picture: taps and the page's buttons on a touch screen, keys on a
  // desktop.
  var touch = window.matchMedia('(pointer: coarse)').matches;
  byId('help').textContent = touch
    ? 'Tap 1, 2 or 3 on the menu · tap a piece at the left, then its square · Show answer shows ' +
      'the hidden pieces · Hint gives the next step · Help explains the game'
    : '1\u20133 choose the adapter · piece 1\u20135, file A\u2013H, rank 1\u20138, or click the ' +
      'piece, then its square · Enter shows the hidden pieces · F1 help · F2 a hint · Esc ends · ' +
      'Tab moves to the game as text';

  // The puzzle on the board: its number as a link to it, to copy and share.
  function showPuzzle(puzzle, label) {
    caption = puzzle < 1 ? '' : label;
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

  // What the program shows now, read from it while it waits for a key: the text view, and
  // whether the board's parts may be laid out apart.
  function readState() {
    if (!running) return;
    // The export is called as it is: ccall would take the sleeping program's call for this one's.
    var state = JSON.parse(Module.UTF8ToString(Module._tessal_screen_state()));
    reader.show(state, caption);
    layout.showBoard(state.view === 'board' && state.panel.length === 0);
  }

  function finish(code) {
    running = false;
    endedText.textContent =
      code === 0 ? 'The program has ended.' : 'The program has ended with an error.';
    layout.showBoard(false);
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
    view.focus();
    var call = Module.ccall('tessal_run', 'number',
                            ['number', 'number', 'number', 'number', 'number'],
                            [request.seed === null ? 0 : 1, request.seed === null ? 0 : request.seed,
                             request.puzzle, request.grade, 1],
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

  // Enter and Space on a button or link are the control's own.
  function forControl(event) {
    var target = event.target;
    if (!target || !target.closest) return false;
    return (event.key === 'Enter' || event.key === ' ') && target.closest('button, a') !== null;
  }

  document.addEventListener('keydown', function (event) {
    if (!running || !TessalKeys.forProgram(event) || forControl(event)) return;
    deliver(TessalKeys.keyText(event));
    if (TessalKeys.takesOver(event)) event.preventDefault();
  });

  // A left click, a tap or a pen's touch on the picture or one of its parts, at once on the way
  // down (no wait for a double tap); the page's own reaction to it (focus moves, emulated mouse
  // events) is left out.
  // The right button, or a tap while the Mark button is down, marks the square under it instead.
  view.addEventListener('pointerdown', function (event) {
    if (!event.isPrimary || (event.button !== 0 && event.button !== 2)) return;
    var target = event.target;
    var region = target === canvas ? null : TessalLayout.regionOf(target);
    if (target !== canvas && region === null) return;
    event.preventDefault();
    view.focus();
    var box = target.getBoundingClientRect();
    var text = event.button === 2 || marking
      ? TessalKeys.markText(event.clientX, event.clientY, box, region)
      : TessalKeys.clickText(event.clientX, event.clientY, box, region);
    if (text !== null) deliver(text);
  });
  view.addEventListener('contextmenu', function (event) {
    event.preventDefault();
  });

  function pressButton(text) {
    deliver(text);
  }
  byId('help-button').addEventListener('click', function () {
    pressButton(TessalKeys.HELP);
  });
  byId('hint-button').addEventListener('click', function () {
    pressButton(TessalKeys.HINT);
  });
  byId('answer-button').addEventListener('click', function () {
    pressButton(TessalKeys.SHOW_ANSWER);
  });
  // Mark: a toggle; while it is down, taps mark squares as ruled out (or take the mark away).
  var marking = false;
  var markButton = byId('mark-button');
  markButton.addEventListener('click', function () {
    marking = !marking;
    markButton.setAttribute('aria-pressed', marking ? 'true' : 'false');
  });

  window.addEventListener('resize', function () {
    layout.update();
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

  // The record's figures, shown and hidden by the Stats button, worked out afresh each time.
  statsButton.addEventListener('click', function () {
    var show = statsSection.hidden;
    if (show) TessalRecord.renderStats(statsSection);
    statsSection.hidden = !show;
    statsButton.setAttribute('aria-expanded', show ? 'true' : 'false');
    if (show) byId('stats-heading').focus();
  });

  // The line about the puzzle solved last: the system's share sheet where the browser has one,
  // else the clipboard; shown on the page as well.
  shareButton.addEventListener('click', function () {
    var text = TessalRecord.shareText();
    if (text === null) return;
    var lines = text.trim().split('\n');
    shareTextLine.textContent = lines.join('\n');
    shareTextLine.hidden = false;
    if (navigator.share) {
      navigator.share({ title: 'Tessal', text: lines[0], url: lines[1] }).catch(function () {});
    } else if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(lines.join('\n')).then(
        function () {
          say('The result is copied to the clipboard.');
        },
        function () {
          say('The result could not be copied; it is shown under the buttons.');
        });
    }
  });

  request = TessalAddress.readAddress(window.location.search);
  if (request.problems.length > 0) {
    notice.textContent = request.problems.join(' ');
    notice.hidden = false;
  }
  layout.update();

  return {
    canvas: canvas,
    tessalKeys: keys,
    tessalCaption: showPuzzle,
    // A finished puzzle from the program, for the record; after a right verdict the Share
    // button offers its line.
    tessalRecordKeep: function (entry) {
      TessalRecord.keep(entry);
      if (TessalRecord.solvedOne()) shareButton.hidden = false;
    },
    // After each picture the program shows: the parts copy it.
    tessalPresented: function () {
      layout.copy();
    },
    // When the program has taken the keys and sleeps until the next: once for each key or for
    // keys that came together, never while it draws.
    tessalIdle: readState,
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      console.error(text);
      say(text);
    },
    onRuntimeInitialized: function () {
      Module.ccall('tessal_touch_help', null, ['number'], [touch ? 1 : 0]);
      TessalRecord.open(Module, say);
      if (request.grade >= 0) {
        request.puzzle = Module.ccall('tessal_grade_puzzle', 'number', ['number', 'number', 'number'],
                                      [request.seed === null ? 0 : 1,
                                       request.seed === null ? 0 : request.seed, request.grade]);
      }
      if (request.daily) {
        request.puzzle = request.date === null
          ? Module.ccall('tessal_daily_puzzle', 'number', [], [])
          : Module.ccall('tessal_daily_puzzle_on', 'number', ['number', 'number', 'number'], request.date);
      }
      start();
    },
  };
})();
