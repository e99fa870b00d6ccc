// The page on every common screen, in headless Chromium: the picture whole inside the window at
// 4:3 in whole device pixels, crisp (every pixel of the picture shown in its own colour, no
// colour mixed), nothing scrolling sideways, every button and link inside the window; on a phone
// held upright, the board view's parts large enough for a thumb, each showing the game's own
// pixels, a tap on it the click on the same picture pixel. Screenshots of the phone upright and
// sideways and of a desktop go to the output folder (page-*.png; docs/ holds copies).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

import { openPage, press, startBrowser, stopBrowser } from './helpers/browser.mjs';
import { expectCanvas, panelCell, pointOfPixel, square, tapPicture } from './helpers/canvas.mjs';
import { outputDir, PNG } from './helpers/environment.mjs';
import { reference, solutionKeys } from './helpers/reference.mjs';

before(startBrowser);
after(stopBrowser);

// Width, height, and whether it is a phone (touch, a mobile viewport).
const VIEWPORTS = [
  [320, 568, true],
  [360, 740, true],
  [390, 844, true],
  [414, 896, true],
  [568, 320, true],
  [740, 360, true],
  [844, 390, true],
  [960, 800, false],
  [1280, 720, false],
  [1366, 768, false],
  [1920, 1080, false],
  [2560, 1440, false],
];
const RATIOS = [1, 2, 3];

function deviceOf(phone, ratio) {
  return phone ? { hasTouch: true, isMobile: true, deviceScaleFactor: ratio } : { deviceScaleFactor: ratio };
}

// What the page shows where: the window, the page's scroll size, the picture's boxes (the canvas,
// or the parts with the picture region each shows), the buttons' and links' boxes.
async function measure(page) {
  return page.evaluate(() => {
    const rect = (element) => {
      const box = element.getBoundingClientRect();
      return { left: box.left, top: box.top, right: box.right, bottom: box.bottom, width: box.width,
               height: box.height };
    };
    const shown = (element) => element.getBoundingClientRect().width > 0 &&
                               getComputedStyle(element).display !== 'none';
    const pictures = [];
    for (const element of document.querySelectorAll('#screen, #parts canvas')) {
      if (!shown(element)) continue;
      pictures.push({
        name: element.id || element.className,
        box: rect(element),
        region: element.id === 'screen' ? { x: 0, y: 0, width: 320, height: 200 }
          : { x: Number(element.dataset.x), y: Number(element.dataset.y),
              width: Number(element.dataset.width), height: Number(element.dataset.height) },
        rendering: getComputedStyle(element).imageRendering,
      });
    }
    const controls = [];
    for (const element of document.querySelectorAll('button, a')) {
      if (shown(element)) controls.push({ name: element.id, box: rect(element) });
    }
    return {
      width: window.innerWidth,
      height: window.innerHeight,
      ratio: window.devicePixelRatio,
      scrollWidth: document.documentElement.scrollWidth,
      pictures,
      controls,
    };
  });
}

const inside = (box, m) => box.left >= -0.01 && box.top >= -0.01 && box.right <= m.width + 0.01 &&
                           box.bottom <= m.height + 0.01;
// Layout keeps sizes in 1/64 CSS px: whole device pixels to that.
const wholeDevicePixels = (value, ratio) => Math.abs(value * ratio - Math.round(value * ratio)) < 0.1;

// The checks of one window at one moment; returns the board square's size on the page.
function checkScreen(m, label, upright) {
  assert.ok(m.scrollWidth <= m.width, `${label}: the page is ${m.scrollWidth} wide in ${m.width}`);
  assert.ok(m.pictures.length > 0, `${label}: the picture is shown`);
  for (const picture of m.pictures) {
    const { box, region } = picture;
    assert.ok(inside(box, m), `${label}: ${picture.name} at ${JSON.stringify(box)} is inside the window`);
    assert.equal(picture.rendering, 'pixelated', `${label}: ${picture.name} is drawn crisp`);
    assert.ok(wholeDevicePixels(box.width, m.ratio) && wholeDevicePixels(box.height, m.ratio),
              `${label}: ${picture.name} is ${box.width}x${box.height}, whole device pixels`);
    // A picture pixel 1.2 times as tall as wide (4:3 for the whole picture), to a device pixel.
    const across = box.width / region.width;
    const down = box.height / region.height;
    // Sizes are kept in whole device pixels that layout keeps exactly: at 3x, whole CSS pixels.
    const unit = m.ratio === 3 ? 1 : 1 / m.ratio;
    assert.ok(Math.abs(down * region.height - 1.2 * across * region.height) <= unit / 2 + 0.02,
              `${label}: ${picture.name} shows its ${region.width}x${region.height} pixels ` +
              `${box.width}x${box.height}, not at 4:3`);
  }
  for (const control of m.controls) {
    assert.ok(inside(control.box, m), `${label}: ${control.name} at ${JSON.stringify(control.box)} is ` +
              'inside the window');
  }
  const screen = m.pictures.find((p) => p.name === 'screen');
  if (screen) {
    assert.equal(m.pictures.length, 1, `${label}: the whole picture alone`);
    // As large as the window leaves room for: most of its width or height.
    const room = Math.min(m.width, (m.height * 4) / 3);
    assert.ok(screen.box.width >= 0.6 * room, `${label}: the picture is ${screen.box.width} wide`);
    return (screen.box.width / 320) * 17;
  }
  assert.ok(upright, `${label}: the parts only upright`);
  const board = m.pictures.find((p) => p.name.includes('part-board'));
  assert.ok(board, `${label}: the board is shown`);
  // The parts do not overlap.
  for (const a of m.pictures) {
    for (const b of m.pictures) {
      if (a === b) continue;
      const apart = a.box.right <= b.box.left + 0.01 || b.box.right <= a.box.left + 0.01 ||
                    a.box.bottom <= b.box.top + 0.01 || b.box.bottom <= a.box.top + 0.01;
      assert.ok(apart, `${label}: ${a.name} and ${b.name} overlap`);
    }
  }
  return (board.box.width / board.region.width) * 17;
}

describe('the page on every screen', () => {
  const table = [];

  test('at every common viewport and device pixel ratio, at the menu and on the board', async () => {
    for (const [width, height, phone] of VIEWPORTS) {
      for (const ratio of RATIOS) {
        const label = `${width}x${height} at ${ratio}x`;
        const { context, page, problems } = await openPage('?seed=1234', { width, height },
                                                           deviceOf(phone, ratio));
        try {
          await expectCanvas(page, reference(''), `the menu at ${label}`);
          checkScreen(await measure(page), `${label}, menu`, height > width);
          await press(page, ['2']);
          await expectCanvas(page, reference('2'), `the board at ${label}`);
          const m = await measure(page);
          const squareSize = checkScreen(m, `${label}, board`, height > width);
          const partsShown = m.pictures.length > 1;
          assert.equal(partsShown, phone && height > width, `${label}: the parts only on a phone upright`);
          const screen = m.pictures.find((p) => p.name === 'screen' || p.name.includes('part-board'));
          table.push(`${label.padEnd(16)} ${partsShown ? 'parts' : 'whole'}  board ` +
                     `${screen.box.width.toFixed(1)}x${screen.box.height.toFixed(1)} at ` +
                     `(${screen.box.left.toFixed(1)}, ${screen.box.top.toFixed(1)}), square ` +
                     `${squareSize.toFixed(1)}x${(squareSize * 1.2).toFixed(1)}, buttons ` +
                     m.controls.filter((c) => c.name.endsWith('-button'))
                       .map((c) => `${c.box.width.toFixed(0)}x${c.box.height.toFixed(0)}@` +
                                   `${c.box.left.toFixed(0)},${c.box.top.toFixed(0)}`).join(' ') +
                     `, page ${m.scrollWidth} wide`);
          assert.deepEqual(problems, [], label);
        } finally {
          await context.close();
        }
      }
    }
    console.log(`The page at each viewport, on the board:\n${table.join('\n')}`);
  });

  test('upright on a phone: squares and panel cells of 40x40 CSS px and more from 390 px on', async () => {
    const sizes = [];
    for (const [width, height] of [[320, 568], [360, 740], [390, 844], [414, 896]]) {
      const { context, page } = await openPage('?seed=1234', { width, height }, deviceOf(true, 3));
      try {
        await expectCanvas(page, reference(''), `the menu at ${width}`);
        await press(page, ['2']);
        await expectCanvas(page, reference('2'), `the board at ${width}`);
        const m = await measure(page);
        const board = m.pictures.find((p) => p.name.includes('part-board'));
        const cell = m.pictures.find((p) => p.name.includes('part-piece-1'));
        assert.ok(board && cell, `${width}: the board and the panel are laid out apart`);
        // A square is 17 picture pixels from grid line to grid line; a panel cell's outline 18.
        const squareWidth = (17 * board.box.width) / board.region.width;
        const squareHeight = (17 * board.box.height) / board.region.height;
        const cellWidth = (18 * cell.box.width) / cell.region.width;
        const cellHeight = (18 * cell.box.height) / cell.region.height;
        sizes.push(`${width}x${height}: square ${squareWidth.toFixed(1)}x${squareHeight.toFixed(1)}, ` +
                   `panel cell ${cellWidth.toFixed(1)}x${cellHeight.toFixed(1)} CSS px`);
        if (width >= 390) {
          assert.ok(squareWidth >= 40 && squareHeight >= 40, sizes.at(-1));
          assert.ok(cellWidth >= 40 && cellHeight >= 40, sizes.at(-1));
        }
        // Every part a player needs, at once: the prompt's and verdict's rows, the board, the five
        // cells and both entry boxes, each inside the window.
        const names = m.pictures.map((p) => p.name.replace(/.*part-/, ''));
        assert.deepEqual(names, ['texts', 'board', 'piece-1', 'piece-2', 'piece-3', 'piece-4',
          'piece-5', 'file-box', 'rank-box']);
        // Buttons a thumb can hit, below the parts.
        const lowest = Math.max(...m.pictures.map((p) => p.box.bottom));
        for (const control of m.controls.filter((c) => c.name.endsWith('-button'))) {
          assert.ok(control.box.top >= lowest, `${width}: ${control.name} is below the picture`);
          assert.ok(control.box.width >= 44 && control.box.height >= 44, `${width}: ${control.name}`);
        }
      } finally {
        await context.close();
      }
    }
    console.log(`Tap targets upright:\n${sizes.join('\n')}`);
  });

  // Each part shows the game's own pixels: in a screenshot, the middle of every picture pixel has
  // the colour of that pixel in the program's picture, and the picture's boxes hold no colour the
  // picture does not have (nothing blurred or mixed).
  test('every pixel of the picture in its own colour, whole and in parts', async () => {
    fs.mkdirSync(outputDir, { recursive: true });
    for (const [width, height, phone, ratio, name] of [
      [390, 844, true, 3, 'phone-upright'],
      [844, 390, true, 3, 'phone-sideways'],
      [1366, 768, false, 1, 'desktop'],
      [320, 568, true, 2, null],
      [1920, 1080, false, 2, null],
    ]) {
      const label = `${width}x${height} at ${ratio}x`;
      const { context, page } = await openPage('?seed=1234', { width, height }, deviceOf(phone, ratio));
      try {
        await expectCanvas(page, reference(''), `the menu at ${label}`);
        await press(page, ['2', '3', 'c']);
        const expected = reference('23c');
        await expectCanvas(page, expected, `the board at ${label}`);
        const png = await page.screenshot();
        if (name) fs.writeFileSync(path.join(outputDir, `page-${name}.png`), png);
        const shot = PNG.sync.read(png);
        const m = await measure(page);
        const at = (x, y) => {
          const i = 4 * (Math.floor(y) * shot.width + Math.floor(x));
          return (shot.data[i] << 16) | (shot.data[i + 1] << 8) | shot.data[i + 2];
        };
        const pictureColour = (x, y) => {
          const i = 4 * (y * 320 + x);
          return (expected.pixels[i] << 16) | (expected.pixels[i + 1] << 8) | expected.pixels[i + 2];
        };
        for (const picture of m.pictures) {
          const { box, region } = picture;
          const palette = new Set();
          let wrong = 0;
          for (let y = region.y; y < region.y + region.height; ++y) {
            for (let x = region.x; x < region.x + region.width; ++x) {
              palette.add(pictureColour(x, y));
              const px = (box.left + ((x - region.x + 0.5) * box.width) / region.width) * ratio;
              const py = (box.top + ((y - region.y + 0.5) * box.height) / region.height) * ratio;
              if (at(px, py) !== pictureColour(x, y)) ++wrong;
            }
          }
          assert.equal(wrong, 0, `${label}: ${wrong} pixels of ${picture.name} in another colour`);
          const mixed = [];
          for (let y = Math.ceil(box.top * ratio); y < Math.floor(box.bottom * ratio); ++y) {
            for (let x = Math.ceil(box.left * ratio); x < Math.floor(box.right * ratio); ++x) {
              if (!palette.has(at(x, y))) mixed.push(`${x},${y}:${at(x, y).toString(16)}`);
            }
          }
          assert.equal(mixed.length, 0, `${label}: ${mixed.length} device pixels of ${picture.name} in a ` +
                       `mixed colour (${mixed.slice(0, 4).join(' ')}...)`);
        }
      } finally {
        await context.close();
      }
    }
  });

  // Upright, the taps on the parts are the clicks on the same picture pixels: a puzzle solved by
  // taps, each compared with the program's own answer to the same clicks.
  test('taps on the parts act as clicks on the same picture pixels', async () => {
    const { context, page, problems } = await openPage('?seed=1234', { width: 360, height: 740 },
                                                       deviceOf(true, 2));
    try {
      await expectCanvas(page, reference(''), 'the menu before the taps');
      let typed = await tapPicture(page, 160, 116);
      const board = reference(typed);
      await expectCanvas(page, board, 'the board after a tap on the menu');
      assert.ok((await measure(page)).pictures.length > 1, 'the parts are shown');
      // The corners of a square and of a panel cell's outline are theirs; a grid line is no
      // square's.
      const [kx, ky] = [board.hidden[0], board.hidden[1]];
      const interior = { x1: 82 + 17 * kx, y1: 26 + 17 * ky };
      typed += await tapPicture(page, 34, 41);
      await expectCanvas(page, reference(typed), 'the King chosen by the corner of its cell');
      typed += await tapPicture(page, 81 + 17 * kx, 34 + 17 * ky);
      await expectCanvas(page, reference(typed), 'a tap on a grid line');
      typed += await tapPicture(page, interior.x1 + 15, interior.y1 + 15);
      const placed = reference(typed);
      await expectCanvas(page, placed, 'the King placed by the corner of its square');
      assert.equal(placed.text[3].trim(), '');
      for (let piece = 2; piece <= 5; ++piece) {
        typed += await tapPicture(page, ...panelCell(piece));
        typed += await tapPicture(page, ...square(board.hidden[2 * piece - 2], board.hidden[2 * piece - 1]));
      }
      const verdict = reference(typed);
      await expectCanvas(page, verdict, 'the verdict after taps');
      assert.ok(verdict.pixels.equals(reference('2' + solutionKeys(board.hidden)).pixels),
                'the taps entered the answer');
      // Taps between the parts reach nothing.
      const cellTop = await pointOfPixel(page, 42, 40);
      await page.touchscreen.tap(cellTop.x, cellTop.y - 3);
      await expectCanvas(page, verdict, 'the verdict after a tap between the parts');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
