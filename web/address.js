// What the page's address asks for: ?seed=N (0 to 2^32 - 1, as --seed takes it), ?puzzle=N (1 to
// 48000, as --puzzle), ?daily (the puzzle of the day) and ?date=YYYY-MM-DD (that day's puzzle of
// the day), ?grade=NAME (the first puzzle of that grade: easy, medium, hard or expert). A value
// that cannot be is left out, as if it were not there, with one plain sentence
// saying what was wrong and what was started instead; other parameters are not the page's and
// are ignored.
(function (root) {
  'use strict';

  var SEED_LIMIT = 4294967295;
  var PUZZLE_COUNT = 48000;
  var GRADES = ['easy', 'medium', 'hard', 'expert'];

  function wholeNumber(text, low, high) {
    if (!/^[0-9]+$/.test(text)) return null;
    var value = Number(text);
    return value >= low && value <= high ? value : null;
  }

  // A date written YYYY-MM-DD that the calendar has, as [year, month, day]; else null.
  function calendarDate(text) {
    var match = /^([0-9]{4})-([0-9]{2})-([0-9]{2})$/.exec(text);
    if (!match) return null;
    var year = Number(match[1]);
    var month = Number(match[2]);
    var day = Number(match[3]);
    var date = new Date(Date.UTC(year, month - 1, day));
    if (date.getUTCFullYear() !== year || date.getUTCMonth() !== month - 1 ||
        date.getUTCDate() !== day) {
      return null;
    }
    return [year, month, day];
  }

  function quoted(text) {
    return '\u201c' + text + '\u201d';
  }

  // The request of the address's query string (location.search): { seed: N or null,
  // puzzle: N or 0, daily: whether the puzzle of the day was asked for, date: [y, m, d] or null,
  // grade: the index of the grade asked for or -1, problems: one sentence for each value left
  // out }.
  function readAddress(search) {
    var query = new URLSearchParams(search);
    var request = { seed: null, puzzle: 0, daily: false, date: null, grade: -1, problems: [] };

    var seed = query.get('seed');
    if (seed !== null) {
      request.seed = wholeNumber(seed, 0, SEED_LIMIT);
      if (request.seed === null) {
        request.problems.push('The seed ' + quoted(seed) + ' in the address is not a whole number from 0 to ' +
                              SEED_LIMIT + ', so the puzzles come from the clock instead.');
      }
    }

    var daily = query.get('daily');
    if (daily !== null) {
      if (daily === '') {
        request.daily = true;
      } else {
        request.problems.push('The address gives ' + quoted('daily=' + daily) +
                              ', but ?daily takes no value, so a new puzzle was started instead.');
      }
    }

    var date = query.get('date');
    if (date !== null) {
      request.date = calendarDate(date);
      if (request.date === null) {
        request.problems.push('The date ' + quoted(date) + ' in the address is not a date written as ' +
                              'YYYY-MM-DD, so ' + (request.daily ? 'today\u2019s puzzle of the day' : 'a new puzzle') +
                              ' was started instead.');
      } else {
        request.daily = true;
      }
    }

    var puzzle = query.get('puzzle');
    if (puzzle !== null) {
      request.puzzle = wholeNumber(puzzle, 1, PUZZLE_COUNT) || 0;
      if (request.puzzle === 0) {
        request.problems.push('The puzzle ' + quoted(puzzle) + ' in the address is not a whole number from 1 to ' +
                              PUZZLE_COUNT + ', so ' +
                              (request.daily ? 'the puzzle of the day' : 'a new puzzle') +
                              ' was started instead.');
      }
    }
    // A puzzle by number goes before the puzzle of the day.
    if (request.puzzle !== 0) request.daily = false;

    var grade = query.get('grade');
    if (grade !== null) {
      request.grade = GRADES.indexOf(grade);
      if (request.grade < 0) {
        request.problems.push('The grade ' + quoted(grade) + ' in the address is not one of ' +
                              GRADES.join(', ') + ', so a new puzzle was started instead.');
      } else if (request.puzzle !== 0 || request.daily) {
        request.grade = -1;
        request.problems.push('The address asks for a grade and for a puzzle too, so the puzzle ' +
                              'was started.');
      }
    }
    return request;
  }

  var api = {
    readAddress: readAddress,
    SEED_LIMIT: SEED_LIMIT,
    PUZZLE_COUNT: PUZZLE_COUNT,
    GRADES: GRADES,
  };
  if (typeof module === 'object' && module.exports) {
    module.exports = api;
  } else {
    root.TessalAddress = api;
  }
})(this);
