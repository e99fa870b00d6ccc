// The page's record of play: every puzzle that reached the board, kept in the browser's own
// storage (one entry a key, written once, so that a damaged entry harms no other), read back for
// the Stats button, and the Share button's line after a solved puzzle. The program makes the
// entries; the page writes them as lines, works out their figures as tessal stats does (the same
// rules, kept here so that the program stays small) and writes the share line. Storage refused (private browsing, blocked by the player) or
// full: the game plays on without keeping them, and the page says so once.
var TessalRecord = (function () {
  'use strict';

  // The keys of this format's entries; a later format takes another, leaving these as they are.
  var PREFIX = 'tessal-record-1:';

  var module = null;
  var say = function () {};
  var store = null;
  var entries = []; // the texts of the valid entries, stored and of this visit
  var lastFinished = null;
  var saidFull = false;

  function storage() {
    try {
      var local = window.localStorage;
      var probe = PREFIX + 'probe';
      local.setItem(probe, '1');
      local.removeItem(probe);
      return local;
    } catch (error) {
      // A full storage still reads: only its writes fail.
      if (error && error.name === 'QuotaExceededError') return window.localStorage;
      return null;
    }
  }

  var GRADES = ['easy', 'medium', 'hard', 'expert'];
  var ENDINGS = ['solved', 'revealed', 'left'];

  function two(n) {
    return (n < 10 ? '0' : '') + n;
  }

  // An entry as a line of the storage, the format's version first:
  // "1 3003 easy - 2026-12-25 1798192810 1 161 0 1 1 0 solved" ("-": no grade asked for).
  function lineOf(e) {
    return ['1', e.puzzle, GRADES[e.grade], e.asked < 0 ? '-' : GRADES[e.asked],
            e.year + '-' + two(e.month) + '-' + two(e.day), e.shownAt, e.daily, e.seconds, e.wrong,
            e.hints, e.level, e.revealed, ENDINGS[e.ending]].join(' ');
  }

  // The entry of a line, or null when it is not a whole, valid one.
  function parse(text) {
    if (typeof text !== 'string') return null;
    var w = text.split(' ');
    if (w.length !== 13 || w[0] !== '1') return null;
    var whole = function (word, low, high) {
      if (!/^-?[0-9]+$/.test(word)) return null;
      var n = Number(word);
      return n >= low && n <= high ? n : null;
    };
    var date = /^([0-9]{4})-([0-9]{2})-([0-9]{2})$/.exec(w[4]);
    var entry = {
      puzzle: whole(w[1], 1, 48000),
      grade: GRADES.indexOf(w[2]),
      asked: w[3] === '-' ? -1 : GRADES.indexOf(w[3]),
      date: w[4],
      shownAt: whole(w[5], -1e15, 1e15),
      daily: whole(w[6], 0, 1),
      seconds: whole(w[7], 0, 1e15),
      wrong: whole(w[8], 0, 1e9),
      hints: whole(w[9], 0, 1e9),
      level: whole(w[10], 0, 1e9),
      revealed: whole(w[11], 0, 1),
      ending: w[12],
    };
    if (date) {
      var y = Number(date[1]), m = Number(date[2]), d = Number(date[3]);
      var check = new Date(Date.UTC(y, m - 1, d));
      if (check.getUTCFullYear() !== y || check.getUTCMonth() !== m - 1 || check.getUTCDate() !== d) {
        date = null;
      } else {
        entry.day = Date.UTC(y, m - 1, d) / 86400000;  // days since 1970
      }
    }
    if (!date || entry.grade < 0 || (w[3] !== '-' && entry.asked < 0) ||
        ENDINGS.indexOf(entry.ending) < 0) {
      return null;
    }
    for (var key in entry) {
      if (entry[key] === null) return null;
    }
    return entry;
  }

  function valid(text) {
    return parse(text) !== null;
  }

  // Reads what the storage holds; `tell` shows a line in the page's status.
  function open(program, tell) {
    module = program;
    say = tell;
    store = storage();
    if (store === null) {
      say('This browser keeps no storage for the page: the game plays on without a record.');
      return;
    }
    var damaged = 0;
    var found = [];
    for (var i = 0; i < store.length; ++i) {
      var key = store.key(i);
      if (key === null || key.indexOf(PREFIX) !== 0 || key === PREFIX + 'probe') continue;
      var text = store.getItem(key);
      if (text !== null && valid(text)) {
        found.push({ key: key, text: text });
      } else {
        damaged += 1;
      }
    }
    // In the order they were kept: the keys begin with the moment.
    found.sort(function (a, b) {
      return a.key < b.key ? -1 : a.key > b.key ? 1 : 0;
    });
    entries = found.map(function (entry) {
      return entry.text;
    });
    if (damaged > 0) {
      say((damaged === 1 ? 'One entry' : damaged + ' entries') + ' of the record could not be ' +
          'read and ' + (damaged === 1 ? 'is' : 'are') + ' left out.');
    }
  }

  // A finished puzzle from the program (its fields, tessal_page_keep): kept for this visit, and
  // in the storage when it can be.
  function keep(fields) {
    var text = lineOf(fields);
    entries.push(text);
    if (fields.ending !== 2) lastFinished = text;
    if (store === null) return;
    var key = PREFIX + String(Date.now()).padStart(15, '0') + '-' +
              Math.random().toString(36).slice(2, 10);
    try {
      store.setItem(key, text);
    } catch (error) {
      if (!saidFull) {
        say('The browser\u2019s storage is full: this puzzle is not kept in the record; the ' +
            'game plays on.');
      }
      saidFull = true;
    }
  }

  function entriesText() {
    return entries.join('\n');
  }

  function duration(seconds) {
    if (seconds === null) return '\u2013';
    var h = Math.floor(seconds / 3600);
    var m = Math.floor(seconds / 60) % 60;
    var s = seconds % 60;
    var two = function (n) {
      return (n < 10 ? '0' : '') + n;
    };
    return h > 0 ? h + ':' + two(m) + ':' + two(s) : m + ':' + two(s);
  }

  function element(name, text) {
    var node = document.createElement(name);
    if (text !== undefined) node.textContent = text;
    return node;
  }

  function plural(count, one, many) {
    return count + ' ' + (count === 1 ? one : many);
  }

  // The days (since 1970) that count for a streak: the day's puzzle solved, its answer shown in
  // no game that day.
  function streakDays(list) {
    var solved = {};
    var revealed = {};
    list.forEach(function (e) {
      if (e.daily !== 1) return;
      if (e.revealed === 1) revealed[e.day] = true;
      if (e.ending === 'solved') solved[e.day] = true;
    });
    var days = {};
    Object.keys(solved).forEach(function (day) {
      if (!revealed[day]) days[day] = true;
    });
    return days;
  }

  // The run of streak days that ends on `day`, or on the day before when `day` does not count.
  function streakUpTo(days, day) {
    if (!days[day]) day -= 1;
    var streak = 0;
    while (days[day]) {
      streak += 1;
      day -= 1;
    }
    return streak;
  }

  function today() {
    var now = new Date();
    return Date.UTC(now.getFullYear(), now.getMonth(), now.getDate()) / 86400000;
  }

  // The figures of the entries, as tessal stats --json gives them.
  function figures() {
    var list = entries.map(parse).filter(function (e) {
      return e !== null;
    });
    var stats = { played: list.length, solved: 0, revealed: 0, left: 0, grades: [],
                  wrong_per_solved: 0, hints_per_solved: 0 };
    var times = [[], [], [], []];
    var wrong = 0;
    var hints = 0;
    var dailyDays = {};
    list.forEach(function (e) {
      if (e.daily === 1) dailyDays[e.day] = true;
      if (e.ending === 'solved') {
        stats.solved += 1;
        wrong += e.wrong;
        hints += e.hints;
        times[e.grade].push(e.seconds);
      } else if (e.ending === 'revealed') {
        stats.revealed += 1;
      } else {
        stats.left += 1;
      }
    });
    times.forEach(function (t, g) {
      t.sort(function (a, b) {
        return a - b;
      });
      var n = t.length;
      stats.grades.push({
        grade: GRADES[g],
        solved: n,
        median_seconds: n === 0 ? null : n % 2 === 1 ? t[(n - 1) / 2] : Math.floor((t[n / 2 - 1] + t[n / 2]) / 2),
        best_seconds: n === 0 ? null : t[0],
      });
    });
    if (stats.solved > 0) {
      stats.wrong_per_solved = wrong / stats.solved;
      stats.hints_per_solved = hints / stats.solved;
    }
    var days = streakDays(list);
    var best = 0;
    Object.keys(days).forEach(function (day) {
      if (!days[Number(day) - 1]) best = Math.max(best, runFrom(days, Number(day)));
    });
    stats.daily = {
      days_played: Object.keys(dailyDays).length,
      days_solved: Object.keys(days).length,
      current_streak: streakUpTo(days, today()),
      best_streak: best,
    };
    return stats;
  }

  // The length of the run of streak days that starts on `day`.
  function runFrom(days, day) {
    var run = 0;
    while (days[day + run]) run += 1;
    return run;
  }

  // The figures, as tessal stats shows them, in the page's own HTML: a heading, lines and a table.
  function renderStats(section) {
    var stats = figures();
    section.textContent = '';
    var heading = element('h2', 'Your record');
    heading.id = 'stats-heading';
    heading.tabIndex = -1;
    section.appendChild(heading);
    section.appendChild(element('p', 'Puzzles played: ' + stats.played + ' (' + stats.solved +
                                         ' solved, ' + stats.revealed +
                                         ' solved after showing the answer, ' + stats.left +
                                         ' left)'));
    var table = element('table');
    table.appendChild(element('caption', 'Solved puzzles by grade'));
    var head = element('tr');
    ['Grade', 'Solved', 'Median time', 'Best time'].forEach(function (title) {
      var cell = element('th', title);
      cell.scope = 'col';
      head.appendChild(cell);
    });
    table.appendChild(element('thead')).appendChild(head);
    var body = table.appendChild(element('tbody'));
    stats.grades.forEach(function (grade) {
      var row = element('tr');
      var name = element('th', grade.grade);
      name.scope = 'row';
      row.appendChild(name);
      row.appendChild(element('td', String(grade.solved)));
      row.appendChild(element('td', duration(grade.median_seconds)));
      row.appendChild(element('td', duration(grade.best_seconds)));
      body.appendChild(row);
    });
    section.appendChild(table);
    section.appendChild(element('p', 'Per solved puzzle: ' + stats.wrong_per_solved.toFixed(2) +
                                         ' wrong verdicts, ' + stats.hints_per_solved.toFixed(2) +
                                         ' hints'));
    var daily = stats.daily;
    section.appendChild(element('p', 'Puzzle of the day: current streak ' +
                                         plural(daily.current_streak, 'day', 'days') +
                                         ', best streak ' +
                                         plural(daily.best_streak, 'day', 'days') + ' (' +
                                         daily.days_solved + ' of ' + daily.days_played +
                                         ' days played solved)'));
    return stats;
  }

  // The line and link about the puzzle solved last, with the page's own address, never its
  // answer: "Tessal 2026-12-25 · puzzle 3003 (easy) · solved in 2:41 · 1 hint · 0 wrong · streak 5",
  // the streak only for a puzzle of the day.
  function shareText() {
    if (lastFinished === null) return null;
    var e = parse(lastFinished);
    var line = 'Tessal ' + e.date + ' \u00b7 puzzle ' + e.puzzle + ' (' + GRADES[e.grade] + ') \u00b7 ' +
               (e.ending === 'revealed' ? 'answer shown, solved in ' : 'solved in ') +
               duration(e.seconds) + ' \u00b7 ' + plural(e.hints, 'hint', 'hints') + ' \u00b7 ' +
               e.wrong + ' wrong';
    if (e.daily === 1) {
      var list = entries.map(parse).filter(function (x) {
        return x !== null;
      });
      line += ' \u00b7 streak ' + streakUpTo(streakDays(list), e.day);
    }
    var address = window.location.origin + window.location.pathname;
    return line + '\n' + address + '?puzzle=' + e.puzzle + '\n';
  }

  return {
    open: open,
    keep: keep,
    renderStats: renderStats,
    figures: figures,
    shareText: shareText,
    recording: function () {
      return store !== null;
    },
    solvedOne: function () {
      return lastFinished !== null;
    },
  };
})();
