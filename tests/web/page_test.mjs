// The browser version played in headless Chromium: the page of the browser build, served from
// 127.0.0.1, plays a whole puzzle, and its canvas must show, pixel for pixel, what the same program
// shows headless after the same keys (tessal_web_reference); then Esc, the ended page, a restart.
// On a phone (touch emulation): taps solve a puzzle, Help and Show answer work; and once loaded,
// the service worker serves the page with the server stopped. The helpers (environment, server,
// browser, canvas, reference runs) are in helpers/.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import zlib from 'node:zlib';

import { openPage, presents, press, startBrowser, stopBrowser, timers } from './helpers/browser.mjs';
import {
  canvasPixels,
  differingPixels,
  distinctColours,
  expectCanvas,
  litPixels,
  panelCell,
  rightClickPicture,
  square,
  tapPicture,
} from './helpers/canvas.mjs';
import { bundle, sourceDir } from './helpers/environment.mjs';
import { reference, SEED, solutionKeys } from './helpers/reference.mjs';
import { serve } from './helpers/server.mjs';

const CONGRATULATION = '   C o n g r a t u l a t i o n  ! ! !   ';

// The puzzle of the day of a date: ((days from 2026-01-01) x 7,919 mod 48,000) + 1.
function dailyPuzzle(y, m, d) {
  const days = (Date.UTC(y, m - 1, d) - Date.UTC(2026, 0, 1)) / 86400000;
  return ((((days * 7919) % 48000) + 48000) % 48000) + 1;
}
const SEED_LIMIT = 4294967295;

before(startBrowser);
after(stopBrowser);

// --- The tests. -------------------------------------------------------------------------------

describe('the browser version', () => {
  test('plays a whole puzzle to the right verdict, ends on Esc and starts again', async () => {
    const { context, page, problems } = await openPage(`?seed=${SEED}`);
    try {
      await expectCanvas(page, reference(''), 'menu');

      // Class 2 in the menu: the board with its counts.
      await press(page, ['2']);
      const board = reference('2');
      const shownBoard = await expectCanvas(page, board, 'board with counts');
      assert.ok(distinctColours(shownBoard) >= 4, 'the board is drawn in its colours');
      assert.equal(litPixels(shownBoard, 24, 31), 0, 'no verdict before the guess');

      // Nothing new to show while the program waits for a key: nothing is presented.
      // The page sleeps until a key comes: no timer runs.
      const idle = await presents(page);
      const idleTimers = await timers(page);
      await page.waitForTimeout(400);
      assert.equal(await presents(page), idle, 'presents while the picture stays the same');
      assert.equal(await timers(page), idleTimers, 'timers set while the program waits');

      const solution = solutionKeys(board.hidden);
      let typed = '2';
      let previous = shownBoard;
      for (let piece = 0; piece < 5; ++piece) {
        const [pieceKey, fileKey, rankKey] = solution.slice(3 * piece, 3 * piece + 3);
        await press(page, [pieceKey]);
        // Keys without a character code are ignored by the program: Up is "\0H", not the file H.
        await press(page, ['ArrowUp', 'F4', fileKey, 'Home', rankKey]);
        typed += pieceKey + fileKey + rankKey;
        const expected = reference(typed);
        const shown = await expectCanvas(page, expected, `piece ${piece + 1} placed`);
        assert.ok(differingPixels(previous, shown).count > 0, `piece ${piece + 1} drawn`);
        previous = shown;
        if (piece < 4) assert.equal(litPixels(shown, 24, 31), 0, 'no verdict before the fifth');
      }

      // The verdict row: text row 4, pixel rows 24..31.
      const verdict = reference(typed);
      assert.equal(verdict.text[3], CONGRATULATION);
      assert.ok(litPixels(previous, 24, 31) > 100, 'the verdict is written on row 4');
      assert.equal(differingPixels(previous, verdict.pixels, 24, 31).count, 0);

      // Any key dismisses it and the next puzzle comes, with another hidden position.
      await press(page, ['x']);
      typed += 'x';
      const next = reference(typed);
      const shownNext = await expectCanvas(page, next, 'next puzzle');
      assert.equal(litPixels(shownNext, 24, 31), 0, 'the verdict is gone');
      assert.notDeepEqual(next.hidden, board.hidden);

      // Esc ends the program; the page says so and offers to start again.
      assert.equal(await page.locator('#ended').isVisible(), false);
      await press(page, ['Escape']);
      await page.locator('#ended').waitFor({ state: 'visible' });
      assert.equal(await page.locator('#ended-text').textContent(), 'The program has ended.');
      const again = page.locator('#again');
      assert.equal(await again.textContent(), 'Start again');
      // Keys after the end go nowhere: the last picture stays.
      await press(page, ['1']);
      assert.ok((await canvasPixels(page)).equals(next.pixels), 'the last picture stays');

      // Started again with the same seed: the same first puzzle, now in class 1, and Enter
      // shows the hidden pieces.
      await again.click();
      await page.locator('#ended').waitFor({ state: 'hidden' });
      await expectCanvas(page, reference(''), 'menu again');
      await press(page, ['1']);
      const classOne = reference('1');
      await expectCanvas(page, classOne, 'class 1 board');
      assert.deepEqual(classOne.hidden, board.hidden, 'the seed gives the same first puzzle');
      await press(page, ['Enter']);
      await expectCanvas(page, reference('1\r'), 'hidden pieces shown');
      await press(page, ['Escape']);
      await page.locator('#ended').waitFor({ state: 'visible' });
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('the screen is 4:3 with crisp pixels and follows the size of the page', async () => {
    const { context, page, problems } = await openPage('', { width: 1200, height: 600 });
    try {
      // Without a seed the program starts as well: the menu is shown.
      await expectCanvas(page, reference(''), 'menu without a seed');
      const shape = async () =>
        page.evaluate(() => {
          const screen = document.getElementById('screen');
          const box = screen.getBoundingClientRect();
          return {
            width: box.width,
            height: box.height,
            bottom: box.bottom,
            right: box.right,
            rendering: getComputedStyle(screen).imageRendering,
          };
        });
      let box = await shape();
      assert.equal(box.rendering, 'pixelated');
      assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `4:3, got ${box.width}x${box.height}`);
      assert.ok(box.height > 450 && box.bottom <= 600, `fits the page height, got ${box.height}`);

      await page.setViewportSize({ width: 480, height: 900 });
      box = await shape();
      assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `4:3, got ${box.width}x${box.height}`);
      assert.ok(box.width > 470 && box.right <= 480, `fits the page width, got ${box.width}`);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('the puzzle of the address is the first; its number is on the page and in the title', async () => {
    const { context, page, problems } = await openPage(`?seed=${SEED}&puzzle=1`);
    try {
      const link = page.locator('#puzzle-link');
      await expectCanvas(page, reference('', 1), 'menu before puzzle 1');
      assert.equal(await link.isVisible(), false, 'no number while no board is shown');
      await press(page, ['2']);
      const board = reference('2', 1);
      // Puzzle 1: King A8, Queen B5, Bishop C2, Knight E7, Rook F4.
      assert.deepEqual(board.hidden, [1, 1, 2, 4, 3, 7, 5, 2, 6, 5]);
      await expectCanvas(page, board, 'puzzle 1');
      await link.waitFor({ state: 'visible' });
      // Its grade: easy, from the 0s and the pieces' patterns alone.
      assert.equal(await link.textContent(), 'Puzzle 1 (easy)');
      assert.equal(new URL(await link.evaluate((a) => a.href)).search, '?puzzle=1');
      assert.equal(await page.title(), 'Tessal generator \u2014 puzzle 1 (easy)');
      const daily = page.locator('#daily-link');
      assert.equal(await daily.textContent(), 'Puzzle of the day');
      assert.equal(new URL(await daily.evaluate((a) => a.href)).search, '?daily');

      // Solved, the next puzzle comes from the seed and the page names it.
      const typed = '2' + solutionKeys(board.hidden) + 'x';
      const next = reference(typed, 1);
      await press(page, [...solutionKeys(board.hidden), 'x']);
      await expectCanvas(page, next, 'the puzzle after puzzle 1');
      assert.notEqual(next.puzzle, 1);
      assert.deepEqual(next.hidden, reference('2' + solutionKeys(reference('2').hidden) + 'x').hidden,
                       'the second puzzle is the seed\'s own second');
      assert.equal(await link.textContent(), `Puzzle ${next.puzzle} (${next.grade})`);
      assert.equal(await page.title(), `Tessal generator \u2014 puzzle ${next.puzzle} (${next.grade})`);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a right click marks a square, F3 and a square too; the game as text names the marks', async () => {
    const { context, page, problems } = await openPage(`?seed=${SEED}`);
    try {
      await expectCanvas(page, reference(''), 'the menu before the marks');
      await press(page, ['2']);
      let typed = '2';
      const board = reference(typed);
      await expectCanvas(page, board, 'the board before the marks');
      typed += await rightClickPicture(page, ...square(2, 2));
      const marked = reference(typed);
      await expectCanvas(page, marked, 'b7 marked by a right click');
      assert.ok(!marked.pixels.equals(board.pixels), 'the mark is shown');
      await page.locator('#announce').filter({ hasText: 'b7 marked.' }).waitFor({ state: 'attached' });
      // F3, then the file and rank of c6; the help opened and closed keeps both marks.
      await press(page, ['F3', 'c', '6']);
      typed += '\\F3c6';
      await expectCanvas(page, reference(typed), 'b7 and c6 marked');
      await page.locator('#announce').filter({ hasText: 'c6 marked.' }).waitFor({ state: 'attached' });
      await press(page, ['F1', 'x', 'x']);
      typed += '\\F1xx';
      const both = reference(typed);
      await expectCanvas(page, both, 'b7 and c6 marked, after the help');
      assert.ok(!both.pixels.equals(marked.pixels));
      const cell = page.locator('#counts').getByRole('gridcell', { name: /^c6 / });
      assert.match(await cell.textContent(), /, marked ruled out$/);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('F2 and the Hint button show the hints one by one over the picture; the game goes on', async () => {
    const { context, page, problems } = await openPage(`?seed=${SEED}`);
    try {
      await expectCanvas(page, reference(''), 'the menu before the hints');
      await press(page, ['2']);
      let typed = '2';
      const board = reference(typed);
      const shownBoard = await expectCanvas(page, board, 'the board before the hints');
      assert.ok(board.hints >= 5, `a chain of ${board.hints} steps`);
      // Every hint and then the closing panel; odd ones from the button, even ones from F2; each
      // closed by a key the game would take, which it must not get.
      const closers = ['x', '1', 'Escape', 'Enter'];
      const closerKeys = { x: 'x', 1: '1', Escape: '\\e', Enter: '\\r' };
      for (let hint = 1; hint <= board.hints + 1; ++hint) {
        if (hint % 2 === 1) {
          await page.locator('#hint-button').click();
        } else {
          await press(page, ['F2']);
        }
        typed += '\\F2';
        const shown = await expectCanvas(page, reference(typed), `hint ${hint}`);
        assert.ok(differingPixels(shownBoard, shown).count > 1000, `hint ${hint} is shown`);
        const closer = closers[hint % closers.length];
        await page.locator('#view').focus();  // Enter on the Hint button would be the button's
        await press(page, [closer]);
        typed += closerKeys[closer];
        const back = await expectCanvas(page, reference(typed), `after hint ${hint}`);
        assert.equal(differingPixels(shownBoard, back).count, 0, `the board is back after hint ${hint}`);
      }
      // The hints entered nothing: the answer typed now wins, as it does without them.
      const solution = solutionKeys(board.hidden);
      await press(page, [...solution]);
      typed += solution;
      const verdict = reference(typed);
      assert.equal(verdict.text[3], CONGRATULATION);
      await expectCanvas(page, verdict, 'the verdict after the hints');
      assert.equal(differingPixels(verdict.pixels, reference('2' + solution).pixels).count, 0,
                   'the same picture as without hints');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('?daily starts with the puzzle of the local date', async () => {
    const { context, page, problems } = await openPage('?daily');
    try {
      await expectCanvas(page, reference(''), 'menu before the puzzle of the day');
      await press(page, ['3']);
      const [y, m, d] = await page.evaluate(() => {
        const now = new Date();
        return [now.getFullYear(), now.getMonth() + 1, now.getDate()];
      });
      const days = (Date.UTC(y, m - 1, d) - Date.UTC(2026, 0, 1)) / 86400000;
      const expected = ((((days * 7919) % 48000) + 48000) % 48000) + 1;
      await expectCanvas(page, reference('3', expected), `puzzle of the day ${expected}`);
      const link = page.locator('#puzzle-link');
      await link.waitFor({ state: 'visible' });
      const daily = reference('3', expected);
      assert.equal(await link.textContent(), `Puzzle ${expected} (${daily.grade})`);
      assert.equal(new URL(await link.evaluate((a) => a.href)).search, `?puzzle=${expected}`);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  // A value the page cannot take: one sentence at the top of the page, in its normal text size,
  // and the game started as without that value; a parameter that is not the page's is ignored.
  test('a bad value in the address: one sentence at the top, and the game starts without it', async () => {
    const seedText = (value) => `The seed \u201c${value}\u201d in the address is not a whole number from 0 ` +
      'to 4294967295, so the puzzles come from the clock instead.';
    const puzzleText = (value, instead = 'a new puzzle') => `The puzzle \u201c${value}\u201d in the address ` +
      `is not a whole number from 1 to 48000, so ${instead} was started instead.`;
    const dateText = (value, instead) => `The date \u201c${value}\u201d in the address is not a date ` +
      `written as YYYY-MM-DD, so ${instead} was started instead.`;
    const cases = [
      // query, sentence, what the board is then: the seed's own first puzzle ('seed'), the
      // puzzle of the day ('daily'), or one from the clock ('clock').
      ['?puzzle=abc', puzzleText('abc'), 'clock'],
      ['?puzzle=99999', puzzleText('99999'), 'clock'],
      ['?puzzle=0', puzzleText('0'), 'clock'],
      ['?puzzle=1.5', puzzleText('1.5'), 'clock'],
      [`?seed=${SEED}&puzzle=`, puzzleText(''), 'seed'],
      [`?seed=${SEED}&puzzle=48001`, puzzleText('48001'), 'seed'],
      [`?seed=${SEED}&puzzle=-3`, puzzleText('-3'), 'seed'],
      ['?daily&puzzle=7x', puzzleText('7x', 'the puzzle of the day'), 'daily'],
      ['?seed=abc', seedText('abc'), 'clock'],
      ['?seed=-1', seedText('-1'), 'clock'],
      [`?seed=${SEED_LIMIT + 1}`, seedText(String(SEED_LIMIT + 1)), 'clock'],
      ['?seed=', seedText(''), 'clock'],
      ['?date=2026-02-30', dateText('2026-02-30', 'a new puzzle'), 'clock'],
      [`?seed=${SEED}&date=tomorrow`, dateText('tomorrow', 'a new puzzle'), 'seed'],
      ['?daily&date=2026-1-5', dateText('2026-1-5', 'today\u2019s puzzle of the day'), 'daily'],
      [`?seed=${SEED}&daily=yes`, 'The address gives \u201cdaily=yes\u201d, but ?daily takes no value, ' +
        'so a new puzzle was started instead.', 'seed'],
      [`?seed=${SEED}&colour=red&utm_source=x`, null, 'seed'],
    ];
    for (const [query, sentence, board] of cases) {
      const { context, page, problems } = await openPage(query);
      try {
        await expectCanvas(page, reference(''), `the menu after ${query}`);
        const notice = page.locator('#notice');
        if (sentence === null) {
          assert.equal(await notice.isVisible(), false, `no sentence for ${query}`);
        } else {
          assert.equal(await notice.textContent(), sentence, query);
          const [top, size, bodySize, screenTop] = await page.evaluate(() => {
            const element = document.getElementById('notice');
            return [element.getBoundingClientRect().top, getComputedStyle(element).fontSize,
                    getComputedStyle(document.body).fontSize,
                    document.getElementById('screen').getBoundingClientRect().top];
          });
          assert.ok(top >= 0 && top < screenTop, `${query}: the sentence is above the picture`);
          assert.equal(size, bodySize, `${query}: in the page's text size`);
        }
        await press(page, ['2']);
        if (board === 'seed') {
          await expectCanvas(page, reference('2'), `the seed's first puzzle after ${query}`);
        } else if (board === 'daily') {
          const [y, m, d] = await page.evaluate(() => {
            const now = new Date();
            return [now.getFullYear(), now.getMonth() + 1, now.getDate()];
          });
          await expectCanvas(page, reference('2', dailyPuzzle(y, m, d)), `the puzzle of the day after ${query}`);
        } else {
          await page.locator('#puzzle-link').waitFor({ state: 'visible' });
          const shown = await canvasPixels(page);
          assert.ok(litPixels(shown, 40, 199) > 10000, `${query}: a board is drawn`);
        }
        assert.deepEqual(problems, [], query);
      } finally {
        await context.close();
      }
    }
  });

  test('?date=YYYY-MM-DD starts with the puzzle of the day of that date', async () => {
    for (const [date, y, m, d] of [['2026-01-01', 2026, 1, 1], ['2027-03-14', 2027, 3, 14],
      ['2025-12-31', 2025, 12, 31]]) {
      const { context, page, problems } = await openPage(`?seed=${SEED}&date=${date}`);
      try {
        await expectCanvas(page, reference(''), `the menu before the puzzle of ${date}`);
        await press(page, ['2']);
        await expectCanvas(page, reference('2', dailyPuzzle(y, m, d)), `the puzzle of ${date}`);
        assert.equal(await page.locator('#notice').isVisible(), false);
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    }
  });
});

describe('the page on a phone', () => {
  const PHONE = { hasTouch: true, isMobile: true, deviceScaleFactor: 3 };

  test('the canvas fills the width upright; taps solve a puzzle; Help and Show answer work', async () => {
    const { context, page, problems } = await openPage(`?seed=${SEED}`, { width: 390, height: 844 },
                                                       PHONE);
    // The page on a touch screen gives the help of taps and buttons.
    const touched = (keys) => reference(keys, 0, true);
    try {
      const menu = touched('');
      await expectCanvas(page, menu, 'menu on a phone');

      // Upright: the whole width at 4:3, the two buttons below it, large enough for a thumb.
      const screen = await page.locator('#screen').boundingBox();
      // The focus ring takes 3 px each side.
      assert.ok(Math.abs(screen.width - (390 - 6)) < 1, `the canvas is ${screen.width} wide`);
      assert.ok(Math.abs(screen.width / screen.height - 4 / 3) < 0.01);
      for (const id of ['#help-button', '#hint-button', '#answer-button', '#mark-button']) {
        const button = await page.locator(id).boundingBox();
        assert.ok(button.y >= screen.y + screen.height, `${id} below the canvas`);
        assert.ok(button.height >= 44 && button.width >= 88, `${id} is ${button.width}x${button.height}`);
      }
      assert.equal(await page.locator('#help-button').textContent(), 'Help');
      assert.equal(await page.locator('#hint-button').textContent(), 'Hint');
      assert.equal(await page.locator('#answer-button').textContent(), 'Show answer');
      assert.equal(await page.locator('#screen').evaluate((c) => getComputedStyle(c).touchAction),
                   'none', 'no double-tap zoom, scrolling or panning from the canvas');

      // Show answer is Enter, which the menu does not take.
      await page.locator('#answer-button').tap();
      let typed = '\r';
      await expectCanvas(page, touched(typed), 'Show answer at the menu');
      assert.ok(touched(typed).pixels.equals(menu.pixels));

      // A tap on the second group of the menu: adapter class 3.
      typed += await tapPicture(page, 160, 116);
      const board = touched(typed);
      assert.ok(board.pixels.equals(touched('2').pixels), 'the tap acts as the key 2');
      await expectCanvas(page, board, 'board after a tap on the menu');

      // Help: the help over the board; a tap turns to its second page, a second one closes it,
      // and they do nothing else.
      await page.locator('#help-button').tap();
      typed += '\\F1';
      await expectCanvas(page, touched(typed), 'help over the board');
      typed += await tapPicture(page, ...panelCell(1));
      await expectCanvas(page, touched(typed), 'the help\'s second page');
      typed += await tapPicture(page, ...panelCell(1));
      await expectCanvas(page, touched(typed), 'the board again after the help');
      assert.ok(touched(typed).pixels.equals(board.pixels), 'the closing tap reached the game');
      assert.ok(!touched('2\\F1x').pixels.equals(reference('2\\F1x').pixels),
                'the help of a touch screen speaks of taps');

      // Mark down: a tap marks the square (c6), a second one takes the mark away; nothing of it
      // reaches the game.
      const markButton = page.locator('#mark-button');
      assert.equal(await markButton.getAttribute('aria-pressed'), 'false');
      await markButton.tap();
      assert.equal(await markButton.getAttribute('aria-pressed'), 'true');
      await tapPicture(page, ...square(3, 3));
      typed += `\\M(${square(3, 3).join(',')})`;
      const marked = touched(typed);
      await expectCanvas(page, marked, 'a square marked by a tap');
      assert.ok(!marked.pixels.equals(board.pixels), 'the mark is shown');
      await tapPicture(page, ...square(3, 3));
      typed += `\\M(${square(3, 3).join(',')})`;
      await expectCanvas(page, touched(typed), 'the mark taken away');
      await markButton.tap();
      assert.equal(await markButton.getAttribute('aria-pressed'), 'false');
      assert.ok(touched(typed).pixels.equals(board.pixels));

      // Taps alone place the five pieces: the panel cell, then the square.
      for (let piece = 1; piece <= 5; ++piece) {
        typed += await tapPicture(page, ...panelCell(piece));
        typed += await tapPicture(page, ...square(board.hidden[2 * piece - 2], board.hidden[2 * piece - 1]));
        await expectCanvas(page, touched(typed), `piece ${piece} placed by taps`);
      }
      assert.equal(touched(typed).text[3], CONGRATULATION);

      // A tap dismisses the verdict; Show answer shows the next puzzle's hidden pieces.
      // On the verdict itself: upright, the page shows the board view's parts, not the whole picture.
      typed += await tapPicture(page, 160, 28);
      await expectCanvas(page, touched(typed), 'the next puzzle');
      await page.locator('#answer-button').tap();
      typed += '\r';
      const answer = touched(typed);
      await expectCanvas(page, answer, 'the next puzzle with its answer shown');
      assert.notEqual(differingPixels(answer.pixels, touched(typed.slice(0, -1)).pixels).count, 0);

      // Quick taps did not zoom and the page did not scroll.
      const view = await page.evaluate(() => ({ scale: window.visualViewport.scale, y: window.scrollY }));
      assert.deepEqual(view, { scale: 1, y: 0 });
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a web app: the manifest names the page, and once loaded it plays with the server stopped', async () => {
    const own = await serve(path.resolve(bundle));
    const at = `http://127.0.0.1:${own.address().port}/`;
    const { context, page, problems } = await openPage(`?seed=${SEED}`, { width: 390, height: 844 },
                                                       PHONE, at);
    try {
      const manifest = JSON.parse(fs.readFileSync(path.join(bundle, 'manifest.webmanifest'), 'utf8'));
      assert.equal(manifest.name, 'Tessal generator');
      assert.equal(manifest.display, 'standalone');
      assert.ok(manifest.icons.length > 0 && fs.existsSync(path.join(bundle, manifest.icons[0].src)));
      assert.equal(await page.locator('link[rel="manifest"]').getAttribute('href'), 'manifest.webmanifest');

      await expectCanvas(page, reference(''), 'menu before going offline');
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);

      own.closeAllConnections();
      await new Promise((resolve) => own.close(resolve));
      await assert.rejects(fetch(at), 'the server is stopped');

      await page.reload();
      await expectCanvas(page, reference(''), 'menu offline');
      await press(page, ['2']);
      await expectCanvas(page, reference('2'), 'board offline');
      // A new tab of another address of the page starts as well.
      const second = await context.newPage();
      await second.goto(at + `?seed=${SEED + 1}`);
      await expectCanvas(second, reference(''), 'menu offline in a new tab');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
      own.closeAllConnections();
      own.close();
    }
  });
  // A phone has no F1, F11, Alt+Enter, Esc or Enter: its help line speaks of taps and buttons.
  test('the help line: taps and the buttons on a touch screen, keys on a desktop', async () => {
    const lines = {};
    for (const [name, viewport, device] of [['touch', { width: 390, height: 844 }, PHONE],
      ['desktop', { width: 1280, height: 720 }, {}]]) {
      const { context, page } = await openPage(`?seed=${SEED}`, viewport, device);
      try {
        await expectCanvas(page, reference(''), `the menu on a ${name}`);
        lines[name] = await page.locator('#help').textContent();
        assert.ok(await page.locator('#help').isVisible(), `the help line on a ${name}`);
      } finally {
        await context.close();
      }
    }
    assert.equal(lines.touch, 'Tap 1, 2 or 3 on the menu \u00b7 tap a piece at the left, then its square \u00b7 ' +
                 'Show answer shows the hidden pieces \u00b7 Hint gives the next step \u00b7 Help explains the game');
    assert.doesNotMatch(lines.touch, /F1|F2|F11|Alt|Esc|Enter/);
    assert.equal(lines.desktop, '1\u20133 choose the adapter \u00b7 piece 1\u20135, file A\u2013H, rank 1\u20138, ' +
                 'or click the piece, then its square \u00b7 Enter shows the hidden pieces \u00b7 F1 help \u00b7 ' +
                 'F2 a hint \u00b7 Esc ends \u00b7 Tab moves to the game as text');
  });

  // Every address of the page (?seed=, ?puzzle=, anything) is the one page: kept once, under its
  // own name; and a new worker's cache replaces the older ones of the page, not another's.
  test('the service worker keeps each file once, whatever the address, and drops older copies', async () => {
    // A file of the page's origin that starts no worker: the caches of an older page are laid.
    const { context, page, problems } = await openPage('icon.svg');
    try {
      // The browser's own request of a favicon for the picture is not the page's.
      await page.waitForLoadState('networkidle');
      const unrelated = problems.length;
      await page.evaluate(async () => {
        await (await caches.open('tessal-page')).put('index.html?seed=1', new Response('old'));
        await (await caches.open('tessal-page-1')).put('page.js', new Response('old'));
        await (await caches.open('another-app')).put('data', new Response('theirs'));
      });
      const origin = new URL(page.url()).origin;
      await page.goto(`${origin}/?seed=${SEED}`);
      await expectCanvas(page, reference(''), 'the menu with the worker');
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      const addresses = ['?seed=1', '?puzzle=5', '', 'index.html?daily', '?junk=1&more=2', '?seed=1#x'];
      for (let i = 0; i < 20; ++i) addresses.push(`?seed=${i}&r=${Math.random()}`);
      for (const query of addresses) {
        await page.goto(`${origin}/${query}`);
        await expectCanvas(page, reference(''), `the menu at ${query}`);
      }
      const kept = await page.evaluate(async () => {
        const result = {};
        for (const name of await caches.keys()) {
          const cache = await caches.open(name);
          result[name] = (await cache.keys()).map((request) => {
            const url = new URL(request.url);
            return url.pathname + url.search;
          }).sort();
        }
        return result;
      });
      const names = Object.keys(kept).sort();
      assert.equal(names.length, 2, `the caches: ${names.join(', ')}`);
      assert.equal(names[0], 'another-app', 'another page\'s cache stays');
      assert.ok(names[1].startsWith('tessal-page') && !['tessal-page', 'tessal-page-1'].includes(names[1]),
                `the page's one cache is a new one: ${names[1]}`);
      // Every file of the page's folder but the worker itself, each once, with no query.
      const files = fs.readdirSync(bundle).filter((file) => file !== 'sw.js').map((file) => `/${file}`).sort();
      assert.deepEqual(kept[names[1]], files);
      assert.deepEqual(problems.slice(unrelated), []);
    } finally {
      await context.close();
    }
  });
});

describe('the page folder', () => {
  test('holds the page and none of the build around it', () => {
    const build = ['CMakeCache.txt', 'compile_commands.json', 'build.ninja', 'cmake_install.cmake',
      '.ninja_log', '.ninja_deps', 'CMakeFiles'];
    const entries = fs.readdirSync(bundle, { withFileTypes: true });
    for (const entry of entries) {
      assert.ok(entry.isFile(), `${entry.name} in the page folder is not a file`);
      assert.ok(!build.includes(entry.name), `${entry.name} of the build is in the page folder`);
    }
  });

  // What a browser fetches of the program, raw and as a server sends it gzipped (KB of 1000
  // bytes); the record of play (its tracker and the title after a right verdict) takes about
  // 4 KB of it, 2 KB gzipped.
  test('the program (tessal.wasm and tessal.js) weighs at most 120 KB, 45 KB gzipped', () => {
    let raw = 0;
    let packed = 0;
    for (const file of ['tessal.wasm', 'tessal.js']) {
      const bytes = fs.readFileSync(path.join(bundle, file));
      raw += bytes.length;
      packed += zlib.gzipSync(bytes, { level: 9 }).length;
    }
    assert.ok(raw <= 120000, `tessal.wasm and tessal.js are ${raw} bytes, over 120 KB`);
    assert.ok(packed <= 45000, `tessal.wasm and tessal.js are ${packed} bytes gzipped, over 45 KB`);
  });
});

describe('key texts of keyboard events', () => {
  const keys = createRequire(import.meta.url)(path.join(sourceDir, 'web/keys.js'));

  test('characters as typed, Enter, Esc and keys without a character code', () => {
    const cases = [
      [{ key: 'a' }, 'a'],
      [{ key: 'H', shiftKey: true }, 'H'],
      [{ key: '5' }, '5'],
      [{ key: ' ' }, ' '],
      [{ key: 'é' }, 'é'],
      [{ key: '@', ctrlKey: true, altKey: true, getModifierState: (m) => m === 'AltGraph' }, '@'],
      [{ key: 'Enter' }, '\r'],
      [{ key: 'Escape' }, '\x1b'],
      [{ key: 'Backspace' }, '\b'],
      [{ key: 'Tab' }, '\t'],
      [{ key: 'ArrowUp' }, '\0H'],
      [{ key: 'ArrowLeft' }, '\0K'],
      [{ key: 'F1' }, '\0;'],
      [{ key: 'F10' }, '\0D'],
      [{ key: 'F12' }, '\0\x86'],
      [{ key: 'Shift' }, null],
      [{ key: 'Dead' }, null],
      [{ key: 'r', ctrlKey: true }, null],
      [{ key: 'a', isComposing: true }, null],
    ];
    for (const [event, text] of cases) {
      assert.equal(keys.keyText(event), text, JSON.stringify(event));
    }
    assert.equal(keys.takesOver({ key: 'ArrowDown' }), true, 'arrows do not scroll the page');
    assert.equal(keys.takesOver({ key: 'F5' }), false, 'F5 still reloads');
    assert.equal(keys.takesOver({ key: 'r', ctrlKey: true }), false);
  });

  test('a click or tap on the canvas as the pixel of the picture under it', () => {
    // The canvas shown 640x480 at (10, 20): each picture pixel is 2 wide and 2.4 tall.
    const box = { left: 10, top: 20, width: 640, height: 480 };
    const cases = [
      [10, 20, '\0click 0,0'],
      [11.9, 22.3, '\0click 0,0'],
      [12, 22.5, '\0click 1,1'],
      [330, 260, '\0click 160,100'],
      [649.9, 499.9, '\0click 319,199'],
      [650, 300, null],
      [300, 500, null],
      [9.9, 300, null],
      [300, 19.9, null],
    ];
    for (const [x, y, text] of cases) assert.equal(keys.clickText(x, y, box), text, `${x},${y}`);
    assert.equal(keys.clickText(5, 5, { left: 0, top: 0, width: 0, height: 0 }), null);
    // A part of the picture: the board's 154x154 pixels from (83, 40), shown 385x462 at (0, 100),
    // each pixel 2.5 wide and 3 tall.
    const part = { left: 0, top: 100, width: 385, height: 462 };
    const board = { x: 83, y: 40, width: 154, height: 154 };
    for (const [x, y, text] of [
      [0, 100, '\0click 83,40'],
      [2.4, 102.9, '\0click 83,40'],
      [2.5, 103, '\0click 84,41'],
      [384.9, 561.9, '\0click 236,193'],
      [385, 300, null],
      [-0.1, 300, null],
      [100, 99.9, null],
    ]) {
      assert.equal(keys.clickText(x, y, part, board), text, `${x},${y} on the board's part`);
    }
    // Tab moves the focus on the page: the program does not get it, the browser keeps it.
    assert.equal(keys.forProgram({ key: 'Tab' }), false);
    assert.equal(keys.forProgram({ key: 'Tab', shiftKey: true }), false);
    assert.equal(keys.takesOver({ key: 'Tab' }), false);
    assert.equal(keys.forProgram({ key: 'a' }), true);
    assert.equal(keys.forProgram({ key: 'Shift' }), false);
    assert.equal(keys.HELP, '\0;', 'Help is F1');
    assert.equal(keys.HINT, '\0<', 'Hint is F2');
    assert.equal(keys.SHOW_ANSWER, '\r', 'Show answer is Enter');
  });

  test('the extended codes are those of the keyboard service', () => {
    const header = fs.readFileSync(path.join(sourceDir, 'src/platform/keyboard.h'), 'utf8');
    const codes = {};
    for (const m of header.matchAll(/constexpr char (k\w+) = (?:static_cast<char>\()?(0x[0-9A-F]+)/gi)) {
      codes[m[1]] = Number(m[2]);
    }
    const names = {
      kHome: 'Home',
      kUp: 'ArrowUp',
      kPageUp: 'PageUp',
      kLeft: 'ArrowLeft',
      kRight: 'ArrowRight',
      kEnd: 'End',
      kDown: 'ArrowDown',
      kPageDown: 'PageDown',
      kInsert: 'Insert',
      kDelete: 'Delete',
      kF11: 'F11',
      kF12: 'F12',
    };
    for (const [constant, key] of Object.entries(names)) {
      assert.equal(keys.EXTENDED[key], codes[constant], key);
    }
    for (let n = 1; n <= 10; ++n) assert.equal(keys.EXTENDED[`F${n}`], codes.kF1 + n - 1, `F${n}`);
  });
});
