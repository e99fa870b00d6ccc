// Where the page shows the game's picture: the whole 320x200 picture at 4:3 (each pixel 1.2 times
// as tall as wide) as large as the window leaves room for, the buttons below it or, where that
// gives a larger picture, beside it; and on a window held upright that would show the board's
// squares small (a phone), the parts of the board view laid out larger: the prompt and verdict
// rows across the width, the board with its labels, and the piece panel and entry boxes in one row
// below it. Every part is a copy of the game's own pixels, scaled by nearest neighbour, and a tap
// on it is a click on the same picture pixel. The picture itself stays as the game drew it.
(function (root) {
  'use strict';

  var WIDTH = 320;
  var HEIGHT = 200;
  var ASPECT = 1.2; // the height of a picture pixel over its width, at 4:3
  var GAP = 8; // CSS pixels between the page's blocks
  var RING = 3; // the padding around the picture that holds the focus ring

  // The parts of the board view (picture pixel boxes, each with a black pixel of margin): text
  // rows 2 to 4, the prompt's and the verdict's with the empty row between them, the board with
  // its rank digits and file letters, the five panel cells and the two entry boxes; `row` is the
  // row of the phone layout.
  var PARTS = [
    { name: 'texts', row: 0, x: 0, y: 8, w: 320, h: 24 },
    { name: 'board', row: 1, x: 83, y: 40, w: 154, h: 154 },
    { name: 'piece-1', row: 2, x: 33, y: 40, w: 20, h: 20 },
    { name: 'piece-2', row: 2, x: 33, y: 70, w: 20, h: 20 },
    { name: 'piece-3', row: 2, x: 33, y: 100, w: 20, h: 20 },
    { name: 'piece-4', row: 2, x: 33, y: 130, w: 20, h: 20 },
    { name: 'piece-5', row: 2, x: 33, y: 160, w: 20, h: 20 },
    { name: 'file-box', row: 2, x: 267, y: 85, w: 20, h: 20, apart: true },
    { name: 'rank-box', row: 2, x: 267, y: 115, w: 20, h: 20 },
  ];
  var CELL_GAP = 4; // between the panel cells and between the entry boxes
  var BOXES_GAP = 16; // between the panel and the entry boxes
  var BOARD_SQUARE = 17; // the board's square pitch in picture pixels

  // Lays out the page. `elements`: body, notice, view, screen (the canvas the game draws on),
  // parts (the parts' container), controls, buttons, puzzles, help (the help line), status.
  function Layout(elements) {
    this.e = elements;
    this.usesParts = false;
    this.wantsParts = false;
    this.canvases = [];
    var rows = [];
    for (var i = 0; i < PARTS.length; ++i) {
      var part = PARTS[i];
      if (!rows[part.row]) {
        rows[part.row] = document.createElement('div');
        rows[part.row].className = 'row';
        elements.parts.appendChild(rows[part.row]);
      }
      var canvas = document.createElement('canvas');
      canvas.width = part.w;
      canvas.height = part.h;
      canvas.className = 'part part-' + part.name;
      canvas.dataset.x = part.x;
      canvas.dataset.y = part.y;
      canvas.dataset.width = part.w;
      canvas.dataset.height = part.h;
      rows[part.row].appendChild(canvas);
      this.canvases.push({ part: part, canvas: canvas, context: canvas.getContext('2d') });
    }
    this.rows = rows;
  }

  // The smallest size that is whole device pixels and that the browser's layout keeps exactly (it
  // counts in 1/64 CSS px): 1/2 CSS px at a device pixel ratio of 2, 1 CSS px at 3.
  function unitOf(ratio) {
    for (var k = 1; k <= 64; ++k) {
      var unit = k / ratio;
      if (Math.abs(unit * 64 - Math.round(unit * 64)) < 1e-6) return unit;
    }
    return 1;
  }

  // The whole picture at most `width` CSS pixels wide, at 4:3 exactly, in whole units.
  function pictureBox(width, unit) {
    var m = Math.max(1, Math.floor(width / (4 * unit)));
    return { width: 4 * m * unit, height: 3 * m * unit };
  }

  function snapped(css, unit) {
    return Math.max(1, Math.round(css / unit)) * unit;
  }

  function blockHeight(element) {
    if (!element || element.hidden || element.offsetHeight === 0) return 0;
    var style = getComputedStyle(element);
    return element.offsetHeight + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
  }

  // The height the buttons and the puzzle links take in the controls as they are laid out now;
  // with `all`, the help line and the status too.
  Layout.prototype.controlsHeight = function (all) {
    var height = blockHeight(this.e.buttons) + blockHeight(this.e.puzzles);
    return all ? height + blockHeight(this.e.help) + blockHeight(this.e.status) : height;
  };

  // The help line fits in the window too where that costs the picture at most a tenth of its size.
  var HELP_COST = 0.9;

  // Tells whether the board view is on the screen with nothing over it: only then are its parts
  // laid out apart.
  Layout.prototype.showBoard = function (board) {
    if (board === this.wantsParts) return;
    this.wantsParts = board;
    this.update();
  };

  // The scale (CSS pixels per picture pixel across) of the phone layout's board and panel, for a
  // window width x height with `top` taken above and `below` under it; and of its text rows.
  function partsScale(width, height, top, below) {
    var text = (width / WIDTH) * ASPECT * 24;
    var across = Math.min((width - 2 * 4) / 154, (width - 2 * 4 - 5 * CELL_GAP - BOXES_GAP) / 140);
    var tall = (height - top - below - text - 3 * GAP) / (ASPECT * (154 + 20));
    return Math.min(across, tall);
  }

  Layout.prototype.update = function () {
    var e = this.e;
    var ratio = window.devicePixelRatio || 1;
    var unit = unitOf(ratio);
    var width = document.documentElement.clientWidth - 2 * RING;
    var height = window.innerHeight - 2 * RING;
    e.body.classList.remove('beside', 'parts');
    e.controls.style.width = '';
    var top = blockHeight(e.notice);

    // The whole picture with the controls below it...
    var below = this.controlsHeight(false);
    var belowAll = this.controlsHeight(true);
    var underneath = pictureBox(Math.min(width, ((height - top - below - GAP) * 4) / 3), unit);
    var underneathAll = pictureBox(Math.min(width, ((height - top - belowAll - GAP) * 4) / 3), unit);
    if (underneathAll.width >= HELP_COST * underneath.width) underneath = underneathAll;

    // ... or beside it, where the window is wide enough and that is larger.
    var column = Math.round(Math.min(300, Math.max(200, width * 0.22)));
    e.body.classList.add('beside');
    e.controls.style.width = column + 'px';
    // Beside the picture the column holds the help line and the status too.
    var besideHeight = this.controlsHeight(true);
    var aside = pictureBox(Math.min(width - column - 3 * GAP, ((height - top - 2 * GAP) * 4) / 3), unit);
    var useBeside = besideHeight <= height - top && aside.width > underneath.width * 1.05;
    if (!useBeside) {
      e.body.classList.remove('beside');
      e.controls.style.width = '';
    }
    var whole = useBeside ? aside : underneath;

    // On a window held upright, the parts where they show the squares larger than the whole
    // picture does.
    var scale = partsScale(width, height, top, below);
    var scaleAll = partsScale(width, height, top, belowAll);
    if (scaleAll >= HELP_COST * scale) scale = scaleAll;
    this.usesParts = this.wantsParts && height > width &&
                     scale * BOARD_SQUARE > 1.2 * (whole.width / WIDTH) * BOARD_SQUARE;
    if (!this.usesParts) {
      // The height follows from the width at 4:3; until the next layout, a narrower window only
      // narrows it.
      e.parts.hidden = true;
      e.view.style.width = whole.width + 'px';
      e.view.style.height = '';
      return;
    }
    e.body.classList.add('parts');
    e.parts.hidden = false;
    var textWidth = Math.floor(width / unit) * unit;
    var partsHeight = 0;
    var rowHeights = [];
    for (var i = 0; i < this.canvases.length; ++i) {
      var shown = this.canvases[i];
      var part = shown.part;
      var across = part.row === 0 ? textWidth / WIDTH : scale;
      var w = snapped(part.w * across, unit);
      var h = snapped((w * ASPECT * part.h) / part.w, unit);
      shown.canvas.style.width = w + 'px';
      shown.canvas.style.height = h + 'px';
      var before = part.apart ? BOXES_GAP : CELL_GAP;
      shown.canvas.style.marginLeft = part.row === 2 && part.name !== 'piece-1' ? before + 'px' : '0px';
      rowHeights[part.row] = Math.max(rowHeights[part.row] || 0, h);
    }
    // Each row from a whole device pixel, so that no two parts share one.
    var rowWidths = [];
    for (i = 0; i < this.canvases.length; ++i) {
      var placed = this.canvases[i];
      rowWidths[placed.part.row] = (rowWidths[placed.part.row] || 0) + parseFloat(placed.canvas.style.width) +
                                   parseFloat(placed.canvas.style.marginLeft);
    }
    for (var r = 0; r < this.rows.length; ++r) {
      this.rows[r].style.marginTop = r > 0 ? GAP / 2 + 'px' : '0';
      this.rows[r].style.paddingLeft = Math.max(0, Math.floor((width - rowWidths[r]) / 2 / unit) * unit) + 'px';
      partsHeight += rowHeights[r] + (r > 0 ? GAP / 2 : 0);
    }
    e.view.style.width = width + 'px';
    e.view.style.height = partsHeight + 'px';
    this.copy();
  };

  // Copies the game's picture into the parts; called after each picture the game presents.
  Layout.prototype.copy = function () {
    if (!this.usesParts) return;
    for (var i = 0; i < this.canvases.length; ++i) {
      var shown = this.canvases[i];
      var part = shown.part;
      shown.context.drawImage(this.e.screen, part.x, part.y, part.w, part.h, 0, 0, part.w, part.h);
    }
  };

  // The picture region an element of the page shows: the whole picture for the game's canvas,
  // a part's box for a part; null for anything else.
  function regionOf(element) {
    if (element && element.dataset && element.dataset.width) {
      return {
        x: Number(element.dataset.x),
        y: Number(element.dataset.y),
        width: Number(element.dataset.width),
        height: Number(element.dataset.height),
      };
    }
    return null;
  }

  var api = { Layout: Layout, PARTS: PARTS, regionOf: regionOf };
  if (typeof module === 'object' && module.exports) {
    module.exports = api;
  } else {
    root.TessalLayout = api;
  }
})(this);
