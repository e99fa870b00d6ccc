// The game as text, for a screen reader: the menu, the prompt or verdict shown, the 64 counts as
// a grid (rank 8 first, each cell its square's name and count, with a piece entered or shown on
// it), the pieces placed so far, and the help or hint shown over the picture; and one
// announcement in a live region for each change the keys made. Everything comes from the game's
// state as the program reports it (the screen state, read after each key); nothing here changes
// the game.
(function (root) {
  'use strict';

  var PIECES = ['King', 'Queen', 'Bishop', 'Knight', 'Rook'];
  var FILES = 'abcdefgh';
  var RULE = /^[\s\u2550\u2552-\u256c]*$/; // a row of box lines across (not the upright one), or empty
  var SIDE = '\u2551'; // the box's upright line

  function squareName(file, rank) {
    return FILES.charAt(file - 1) + rank;
  }

  // " C o n g r a t u l a t i o n  ! ! ! " as "Congratulation !!!": a text written with a space
  // between its letters read as words.
  function unspaced(text) {
    var words = text.trim().split(/\s{2,}/);
    for (var i = 0; i < words.length; ++i) {
      if (!/^\S( \S)+$/.test(words[i])) return text.trim().replace(/\s+/g, ' ');
    }
    return words
      .map(function (word) {
        return word.replace(/ /g, '');
      })
      .join(' ');
  }

  // Text rows as the sentences they say: each block between box lines read as one, a block of
  // columns (the menu's key and adapters) as "key: name; name", a text outside boxes row by row.
  function readRows(rows) {
    var blocks = [];
    var block = null;
    function close() {
      if (block && block.length > 0) blocks.push(block);
      block = null;
    }
    rows.forEach(function (row) {
      if (RULE.test(row)) {
        close();
        return;
      }
      if (row.indexOf(SIDE) < 0) {
        close();
        blocks.push([[row.trim()]]);
        return;
      }
      var cells = row.split(SIDE).slice(1, -1);
      if (cells.length === 0) cells = [row];
      block = block || [];
      block.push(cells.map(function (cell) {
        return cell.trim();
      }));
    });
    close();
    var sentences = [];
    blocks.forEach(function (lines) {
      var columns = [];
      lines.forEach(function (cells) {
        cells.forEach(function (cell, i) {
          if (!columns[i]) columns[i] = [];
          if (cell) columns[i].push(cell);
        });
      });
      var parts = columns
        .map(function (texts) {
          return texts.join(columns.length > 1 ? '; ' : ' ');
        })
        .filter(Boolean);
      var sentence = unspaced(parts.join(': '));
      if (sentence) sentences.push(sentence);
    });
    return sentences;
  }

  function stageText(state) {
    var piece = PIECES[state.selected - 1];
    switch (state.stage) {
      case 'piece':
        return 'Type a piece, 1 to 5 (1 King, 2 Queen, 3 Bishop, 4 Knight, 5 Rook).';
      case 'file':
        return 'The ' + piece + ': type its file, A to H, or press Space on its square in the grid.';
      case 'rank':
        return 'The ' + piece + ' on file ' + FILES.charAt(state.placed[state.selected - 1][0] - 1).toUpperCase() +
               ': type its rank, 1 to 8.';
      case 'verdict':
        return 'Any key goes on.';
    }
    return '';
  }

  function placedText(state) {
    var placed = [];
    var left = [];
    state.placed.forEach(function (entry, i) {
      if (entry[1] > 0) {
        placed.push(PIECES[i] + ' ' + squareName(entry[0], entry[1]));
      } else {
        left.push(PIECES[i]);
      }
    });
    var text = placed.length > 0 ? 'Placed: ' + placed.join(', ') + '.' : 'No piece placed yet.';
    if (left.length > 0 && placed.length > 0) text += ' Still to place: ' + left.join(', ') + '.';
    return text;
  }

  function answerText(state) {
    return 'The hidden pieces: ' + state.answer
      .map(function (square, i) {
        return PIECES[i] + ' ' + squareName(square[0], square[1]);
      })
      .join(', ') + '.';
  }

  // `elements`: text, counts (the table), placed, panel, announce (the live region).
  // `onSquare(file, row)`: Space on a cell of the grid, as a click on its square.
  function Reader(elements, onSquare) {
    this.e = elements;
    this.state = null;
    this.cells = [];
    this.focus = { x: 1, y: 1 };
    var table = elements.counts;
    table.textContent = '';
    var caption = document.createElement('caption');
    caption.id = 'counts-caption';
    caption.textContent = 'Counts: how many hidden pieces attack each square, rank 8 first';
    table.appendChild(caption);
    var head = document.createElement('thead');
    var headRow = document.createElement('tr');
    // The rank digits' column.
    var corner = document.createElement('th');
    corner.scope = 'col';
    corner.textContent = 'Rank';
    corner.className = 'corner';
    headRow.appendChild(corner);
    for (var x = 1; x <= 8; ++x) {
      var file = document.createElement('th');
      file.scope = 'col';
      file.textContent = FILES.charAt(x - 1).toUpperCase();
      headRow.appendChild(file);
    }
    head.appendChild(headRow);
    table.appendChild(head);
    var body = document.createElement('tbody');
    var self = this;
    for (var y = 1; y <= 8; ++y) {
      var row = document.createElement('tr');
      var rank = document.createElement('th');
      rank.scope = 'row';
      rank.textContent = String(9 - y);
      row.appendChild(rank);
      this.cells[y] = [];
      for (x = 1; x <= 8; ++x) {
        var cell = document.createElement('td');
        cell.tabIndex = x === 1 && y === 1 ? 0 : -1;
        cell.dataset.x = x;
        cell.dataset.y = y;
        row.appendChild(cell);
        this.cells[y][x] = cell;
      }
      body.appendChild(row);
    }
    table.appendChild(body);

    // The grid's own keys: arrows, Home, End, Page Up and Page Down move among the cells; Space
    // is a click on the cell's square. Other keys go to the game.
    table.addEventListener('keydown', function (event) {
      var at = event.target.dataset ? event.target.dataset : null;
      if (!at || !at.x) return;
      var fx = Number(at.x);
      var fy = Number(at.y);
      var moves = {
        ArrowLeft: [fx - 1, fy],
        ArrowRight: [fx + 1, fy],
        ArrowUp: [fx, fy - 1],
        ArrowDown: [fx, fy + 1],
        Home: [1, fy],
        End: [8, fy],
        PageUp: [fx, 1],
        PageDown: [fx, 8],
      };
      if (Object.prototype.hasOwnProperty.call(moves, event.key)) {
        var to = moves[event.key];
        self.moveTo(Math.min(8, Math.max(1, to[0])), Math.min(8, Math.max(1, to[1])));
      } else if (event.key === ' ') {
        onSquare(fx, fy);
      } else {
        return;
      }
      event.preventDefault();
      event.stopPropagation();
    });
  }

  Reader.prototype.moveTo = function (x, y) {
    this.cells[this.focus.y][this.focus.x].tabIndex = -1;
    this.focus = { x: x, y: y };
    var cell = this.cells[y][x];
    cell.tabIndex = 0;
    cell.focus();
  };

  // Shows the state (the program's screen state, parsed) and announces what changed since the
  // last one.
  Reader.prototype.show = function (state, caption) {
    var before = this.state;
    this.state = state;
    var e = this.e;
    var onBoard = state.view === 'board';
    var sentences = readRows(state.text);
    var panel = readRows(state.panel).join(' ');
    e.text.textContent = sentences.join(' ') + (onBoard ? ' ' + stageText(state) : '');
    e.panel.textContent = panel ? 'Shown over the picture: ' + panel : '';
    e.placed.textContent = onBoard ? placedText(state) : '';
    e.counts.hidden = !onBoard;
    if (onBoard) this.showCounts(state);
    var news = this.news(before, state, sentences, panel, caption);
    if (news) e.announce.textContent = news;
  };

  Reader.prototype.showCounts = function (state) {
    var pieces = {};
    state.placed.forEach(function (entry, i) {
      if (entry[1] > 0) pieces[squareName(entry[0], entry[1])] = PIECES[i];
    });
    var hidden = {};
    state.answer.forEach(function (square, i) {
      hidden[squareName(square[0], square[1])] = PIECES[i];
    });
    for (var y = 1; y <= 8; ++y) {
      for (var x = 1; x <= 8; ++x) {
        var name = squareName(x, 9 - y);
        var text = name + ' ' + state.counts[y - 1][x - 1];
        if (pieces[name]) text += ', your ' + pieces[name];
        if (hidden[name]) text += ', hidden ' + hidden[name];
        if ((state.marks || []).indexOf(name) >= 0) text += ', marked ruled out';
        var cell = this.cells[y][x];
        if (cell.textContent !== text) cell.textContent = text;
      }
    }
  };

  // The marks made and taken away between two states: "b7 marked.", "c6 unmarked.", or null.
  function markNews(was, now) {
    var said = [];
    now.forEach(function (name) {
      if (was.indexOf(name) < 0) said.push(name + ' marked.');
    });
    was.forEach(function (name) {
      if (now.indexOf(name) < 0) said.push(name + ' unmarked.');
    });
    return said.length > 0 ? said.join(' ') : null;
  }

  // One announcement of what the last keys changed, or null when they changed nothing to tell.
  Reader.prototype.news = function (before, state, sentences, panel, caption) {
    var was = before || { view: '', panel: [], text: [], answer: [], placed: [], stage: '', puzzle: 0 };
    var wasPanel = readRows(was.panel).join(' ');
    if (panel && panel !== wasPanel) return panel;
    if (state.view === 'menu' && (was.view !== 'menu' || wasPanel)) return sentences.join(' ');
    if (state.view !== 'board') return null;
    if (was.view !== 'board' || state.puzzle !== was.puzzle) {
      return (caption ? caption + '. ' : '') + sentences.join(' ') +
             ' The counts are in the grid below. ' + stageText(state);
    }
    var marks = markNews(was.marks || [], state.marks || []);
    if (marks) return marks;
    if (wasPanel && !panel) return 'Back to the board. ' + stageText(state);
    if (state.stage === 'verdict' && was.stage !== 'verdict') {
      return unspaced(state.text[3]) + ' ' + stageText(state);
    }
    if (was.stage === 'verdict' && state.stage !== 'verdict') {
      return 'The same puzzle again, every entry cleared. ' + stageText(state);
    }
    if (state.answer.length > 0 && was.answer.length === 0) return answerText(state);
    if (JSON.stringify(state.placed) !== JSON.stringify(was.placed) || state.stage !== was.stage) {
      if (state.stage === 'piece' && was.stage === 'rank') {
        var entry = state.placed[state.selected - 1];
        return PIECES[state.selected - 1] + ' placed on ' + squareName(entry[0], entry[1]) + '. ' +
               stageText(state);
      }
      return stageText(state);
    }
    return null;
  };

  var api = { Reader: Reader, readRows: readRows, unspaced: unspaced };
  if (typeof module === 'object' && module.exports) {
    module.exports = api;
  } else {
    root.TessalReader = api;
  }
})(this);
