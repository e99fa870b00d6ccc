// The page for every player, in headless Chromium: the accessibility checker axe-core finds no
// serious or critical fault at the menu, on a board and with a verdict; the game as text (the
// counts as a grid rank 8 first, the prompt or verdict, the pieces placed, the help) follows the
// game with one announcement a key; the keyboard alone reaches everything in a sensible order
// with its focus visible and plays the game; and a puzzle is solved from Playwright's
// accessibility snapshot alone, the answer typed with keys.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { openPage, press, startBrowser, stopBrowser } from './helpers/browser.mjs';
import { expectCanvas } from './helpers/canvas.mjs';
import { axeSource } from './helpers/environment.mjs';
import { reference, SEED, solutionKeys } from './helpers/reference.mjs';
import { countsOf, positionsShowing } from './helpers/rules.mjs';

before(startBrowser);
after(stopBrowser);

const PIECES = ['King', 'Queen', 'Bishop', 'Knight', 'Rook'];
const squareName = (x, y) => 'abcdefgh'[x - 1] + String(9 - y);

// The hidden position of a reference run as [[x, y], ...], King first.
const positionOf = (run) => [0, 1, 2, 3, 4].map((k) => [run.hidden[2 * k], run.hidden[2 * k + 1]]);

async function axeViolations(page) {
  await page.addScriptTag({ content: axeSource });
  const result = await page.evaluate(() => window.axe.run(document));
  return result.violations.map((v) => ({ id: v.id, impact: v.impact,
                                         nodes: v.nodes.map((n) => n.target.join(' ')) }));
}

// Counts each change of the live region from the start, with its texts.
async function watchAnnouncements(context) {
  await context.addInitScript(() => {
    window.tessalAnnouncements = [];
    document.addEventListener('DOMContentLoaded', () => {
      const region = document.getElementById('announce');
      new MutationObserver(() => window.tessalAnnouncements.push(region.textContent))
        .observe(region, { childList: true, characterData: true, subtree: true });
    });
  });
}

const announcements = (page) => page.evaluate(() => window.tessalAnnouncements);

describe('the page for every player', () => {
  test('axe-core: no serious or critical violation at the menu, on a board, with a verdict', async () => {
    for (const [viewport, device] of [[{ width: 960, height: 720 }, {}],
      [{ width: 390, height: 844 }, { hasTouch: true, isMobile: true, deviceScaleFactor: 2 }]]) {
      const { context, page, problems } = await openPage(`?seed=${SEED}`, viewport, device);
      try {
        const found = {};
        await expectCanvas(page, reference(''), 'the menu for axe');
        found.menu = await axeViolations(page);
        await press(page, ['2']);
        const board = reference('2');
        await expectCanvas(page, board, 'the board for axe');
        found.board = await axeViolations(page);
        const wrong = '1a12a23a34a45a5';
        await press(page, [...wrong]);
        const verdict = reference('2' + wrong);
        assert.equal(verdict.text[3], ' I n a c c u r a c y   a d m i t t e d .');
        await expectCanvas(page, verdict, 'the verdict for axe');
        found.verdict = await axeViolations(page);
        console.log(`axe-core at ${viewport.width}x${viewport.height}: ${JSON.stringify(found)}`);
        for (const [where, violations] of Object.entries(found)) {
          const grave = violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
          assert.deepEqual(grave, [], `${where} at ${viewport.width}x${viewport.height}`);
        }
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    }
  });

  test('the game as text follows the game, one announcement a key, never changing it', async () => {
    const { context, page, problems } = await openPage(`?seed=${SEED}`, undefined, {}, undefined,
                                                       watchAnnouncements);
    try {
      await expectCanvas(page, reference(''), 'the menu as text');
      const text = page.locator('#reader-text');
      assert.equal(await text.textContent(),
                   'Tessal generator Select graphics adapter 1: CGA, Amstrad, PGC; Plantronics Colorplus; ' +
                   'TGA, PCjr 2: EGA, MCGA, VGA; AX, 8514 3: DCGA, Olivetti, GDC; OGA, HGC, HICC Esc: Exit');
      assert.equal(await page.locator('#counts').isVisible(), false, 'no grid at the menu');
      // The help over the menu, its second page, and the menu again when it closes.
      let start = (await announcements(page)).length;
      await press(page, ['F1']);
      await expectCanvas(page, reference('\\F1'), 'the help over the menu');
      await press(page, ['x', 'x']);
      await expectCanvas(page, reference('\\F1xx'), 'the menu after the help');
      const menuNews = (await announcements(page)).slice(start);
      assert.equal(menuNews.length, 3);
      assert.match(menuNews[0], /^Tessal generator: help \(1\/2\) /);
      assert.match(menuNews[1], /^Tessal generator: help \(2\/2\) /);
      assert.equal(menuNews[2], await text.textContent());
      start = (await announcements(page)).length;

      await press(page, ['3']);
      const board = reference('\\F1xx3');
      await expectCanvas(page, board, 'the board as text');
      const counts = countsOf(positionOf(board));
      const grid = page.getByRole('grid');
      // 8 rows of 8 cells, rank 8 first, each its square's name and count.
      const cells = await grid.getByRole('gridcell').allTextContents();
      const expected = [];
      for (let y = 1; y <= 8; ++y) {
        for (let x = 1; x <= 8; ++x) expected.push(`${squareName(x, y)} ${counts[y - 1][x - 1]}`);
      }
      assert.deepEqual(cells, expected);
      assert.deepEqual(await grid.getByRole('rowheader').allTextContents(), ['8', '7', '6', '5', '4', '3', '2', '1']);
      assert.deepEqual(await grid.getByRole('columnheader').allTextContents(), ['Rank', ...'ABCDEFGH']);
      const prompt = 'Select piece (1-5) and place (A-H, 1-8).';
      const pieceStage = 'Type a piece, 1 to 5 (1 King, 2 Queen, 3 Bishop, 4 Knight, 5 Rook).';
      assert.equal(await text.textContent(), `${prompt} ${pieceStage}`);
      const link = `Puzzle ${board.puzzle} (${board.grade})`;
      assert.deepEqual((await announcements(page)).slice(start),
                       [`${link}. ${prompt} The counts are in the grid below. ${pieceStage}`]);

      // Each key that changes what the game shows: one announcement, and what it says.
      const [kx, ky] = positionOf(board)[0];
      const file = 'abcdefgh'[kx - 1];
      const steps = [
        ['x', null],
        ['1', 'The King: type its file, A to H, or press Space on its square in the grid.'],
        [file.toUpperCase(), `The King on file ${file.toUpperCase()}: type its rank, 1 to 8.`],
        [String(9 - ky), `King placed on ${squareName(kx, ky)}. ${pieceStage}`],
        ['F1', null],
        // The help's second page, then the board again.
        ['w', /^Tessal generator: help \(2\/2\) Place a piece: digit 1-5, file A-H, rank 1-8/],
        ['q', `Back to the board. ${pieceStage}`],
        ['Enter', 'The hidden pieces: ' + positionOf(board).map(([x, y], k) => `${PIECES[k]} ${squareName(x, y)}`)
          .join(', ') + '.'],
      ];
      let typed = '\\F1xx3';
      const keyOf = { F1: '\\F1', Enter: '\\r' };
      for (const [key, said] of steps) {
        const before = (await announcements(page)).length;
        await press(page, [key]);
        typed += keyOf[key] ?? key;
        await expectCanvas(page, reference(typed), `after ${key}`);
        const news = (await announcements(page)).slice(before);
        if (key === 'F1') {
          assert.equal(news.length, 1, 'the help is announced once');
          assert.match(news[0], /^Tessal generator: help \(1\/2\) On the board: puzzle \d+ \(\w+\)\. Five pieces hide on the board/);
          assert.match(await page.locator('#reader-panel').textContent(), /^Shown over the picture: Tessal generator: help/);
        } else if (said instanceof RegExp) {
          assert.equal(news.length, 1, `after ${key}`);
          assert.match(news[0], said);
        } else {
          assert.deepEqual(news, said === null ? [] : [said], `after ${key}`);
        }
      }
      // The placed King and the hidden pieces in the grid's cells.
      const kingCell = grid.getByRole('gridcell', { name: new RegExp(`^${squareName(kx, ky)} `) });
      assert.equal(await kingCell.textContent(), `${squareName(kx, ky)} 0, your King, hidden King`);
      assert.equal(await page.locator('#reader-placed').textContent(),
                   `Placed: King ${squareName(kx, ky)}. Still to place: Queen, Bishop, Knight, Rook.`);

      // Keys typed at once: one announcement for them, not one each.
      const before = (await announcements(page)).length;
      const rest = solutionKeys(board.hidden).slice(3);
      await page.keyboard.type(rest);
      typed += rest;
      const verdict = reference(typed);
      await expectCanvas(page, verdict, 'the verdict as text');
      const news = (await announcements(page)).slice(before);
      assert.ok(news.length >= 1 && news.length <= rest.length, `${news.length} announcements for ${rest.length} keys`);
      assert.equal(news.at(-1), 'Congratulation !!! Any key goes on.');
      assert.match(await text.textContent(), /Congratulation !!! Any key goes on\.$/);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('the keyboard alone: every control in order, the focus visible, a whole game played', async () => {
    const { context, page, problems } = await openPage(`?seed=${SEED}`);
    try {
      await expectCanvas(page, reference(''), 'the menu for the keyboard');
      await press(page, ['2']);
      let typed = '2';
      const board = reference(typed);
      await expectCanvas(page, board, 'the board for the keyboard');
      // The screen has the focus from the start; Tab goes on to the grid, the buttons, the links.
      const focused = () => page.evaluate(() => {
        const element = document.activeElement;
        const style = getComputedStyle(element);
        return {
          name: element.id || (element.dataset.x ? `cell ${element.dataset.x},${element.dataset.y}` : element.tagName),
          visible: element.matches(':focus-visible') && style.outlineStyle !== 'none' &&
                   parseFloat(style.outlineWidth) >= 2,
          shown: element.getBoundingClientRect().width > 0,
        };
      });
      const order = [await focused()];
      for (let i = 0; i < 12; ++i) {
        await press(page, ['Tab']);
        order.push(await focused());
      }
      assert.deepEqual(order.map((f) => f.name), ['view', 'cell 1,1', 'help-button', 'hint-button',
        'answer-button', 'mark-button', 'stats-button', 'puzzle-link', 'daily-link', 'grade-easy',
        'grade-medium', 'grade-hard', 'grade-expert']);
      for (const focus of order) assert.ok(focus.visible && focus.shown, `the focus on ${focus.name} is seen`);
      // And back with Shift+Tab; none of it reached the game.
      await press(page, Array(7).fill('Shift+Tab'));
      assert.equal((await focused()).name, 'mark-button');
      await expectCanvas(page, board, 'the board after Tab');

      // Enter on the Help button is the button's: the help, and no answer shown.
      await page.locator('#help-button').focus();
      await press(page, ['Enter']);
      typed += '\\F1';
      await expectCanvas(page, reference(typed), 'the help from its button');
      await press(page, ['Escape', 'Escape']);  // its second page, then the board
      typed += '\\e\\e';
      await expectCanvas(page, board, 'the board after the help');

      // In the grid: the arrows move among the squares, Space on one is a click on it.
      await page.getByRole('gridcell', { name: /^a8 / }).focus();
      const hidden = positionOf(board);
      for (let k = 0; k < 5; ++k) {
        await press(page, [String(k + 1)]);
        typed += String(k + 1);
        const [x, y] = hidden[k];
        const at = await page.evaluate(() => [Number(document.activeElement.dataset.x),
                                              Number(document.activeElement.dataset.y)]);
        const moves = [];
        for (let dx = at[0]; dx < x; ++dx) moves.push('ArrowRight');
        for (let dx = at[0]; dx > x; --dx) moves.push('ArrowLeft');
        for (let dy = at[1]; dy < y; ++dy) moves.push('ArrowDown');
        for (let dy = at[1]; dy > y; --dy) moves.push('ArrowUp');
        await press(page, [...moves, ' ']);
        typed += `\\m(${90 + 17 * x},${34 + 17 * y})`;
        assert.equal(await page.evaluate(() => document.activeElement.textContent.slice(0, 2)), squareName(x, y));
        await expectCanvas(page, reference(typed), `piece ${k + 1} placed from the grid`);
      }
      const verdict = reference(typed);
      assert.equal(verdict.text[3], '   C o n g r a t u l a t i o n  ! ! !   ');
      assert.ok(verdict.pixels.equals(reference('2' + solutionKeys(board.hidden)).pixels));
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a puzzle solved from the accessibility tree alone, the answer typed with keys', async () => {
    const { context, page, problems } = await openPage(`?seed=${SEED + 7}`);
    try {
      const tree = async () => page.locator('body').ariaSnapshot();
      // The menu, read from the tree: its adapter groups.
      await page.waitForFunction(() => document.getElementById('reader-text').textContent !== '');
      const menu = await tree();
      assert.match(menu, /2: EGA, MCGA, VGA; AX, 8514/);
      await press(page, ['2']);
      await page.getByRole('grid').waitFor();
      const snapshot = await tree();
      const counts = Array.from({ length: 8 }, () => new Array(8).fill(null));
      for (const m of snapshot.matchAll(/gridcell "([a-h])([1-8]) ([0-5])"/g)) {
        counts[8 - Number(m[2])]['abcdefgh'.indexOf(m[1])] = Number(m[3]);
      }
      assert.ok(counts.flat().every((c) => c !== null), `64 counts in the tree:\n${snapshot}`);
      const found = positionsShowing(counts);
      assert.equal(found.length, 1, 'one position shows these counts');
      let answer = '';
      found[0].forEach(([x, y], k) => {
        answer += String(k + 1) + 'abcdefgh'[x - 1] + String(9 - y);
      });
      await page.keyboard.type(answer);
      await page.waitForFunction(() => /Congratulation/.test(document.getElementById('reader-text').textContent));
      assert.match(await tree(), /Congratulation !!! Any key goes on\./);
      assert.match(await tree(), new RegExp(`Placed: ${found[0].map(([x, y], k) => `${PIECES[k]} ${squareName(x, y)}`).join(', ')}\\.`));
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
