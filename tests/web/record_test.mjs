// The page's record in headless Chromium: a solved puzzle kept in the browser's storage and shown
// by the Stats button as the program's figures, the Share button's line (the system share sheet,
// else the clipboard), the record kept across a reload; storage full, refused and holding a
// damaged entry, each said once while the game plays on; ?grade= and the grade links.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';

import { openPage, press, startBrowser, stopBrowser } from './helpers/browser.mjs';
import { expectCanvas } from './helpers/canvas.mjs';
import { outputDir } from './helpers/environment.mjs';
import { reference, SEED, solutionKeys } from './helpers/reference.mjs';

before(startBrowser);
after(stopBrowser);

const PREFIX = 'tessal-record-1:';

// Class 2, then the first puzzle of the seed solved: the right verdict on the canvas.
async function solveFirst(page) {
  await expectCanvas(page, reference(''), 'menu');
  const board = reference('2');
  await press(page, ['2']);
  await expectCanvas(page, board, 'board');
  const keys = solutionKeys(board.hidden);
  await press(page, keys.split(''));
  await expectCanvas(page, reference('2' + keys), 'right verdict');
  return board;
}

// Reloads the page once its first load is done (a reload while the program still loads would
// abort that load, which the page reports as an error).
async function reloadLoaded(page) {
  await expectCanvas(page, reference(''), 'menu before the reload');
  await page.reload();
}

async function statsLines(page) {
  await page.locator('#stats-button').click();
  await page.locator('#stats').waitFor({ state: 'visible' });
  const lines = await page.locator('#stats p').allTextContents();
  const rows = await page.locator('#stats tbody tr').evaluateAll((trs) =>
    trs.map((tr) => Array.from(tr.children, (cell) => cell.textContent)));
  await page.locator('#stats-button').click();
  return { lines, rows };
}

async function storedEntries(page) {
  return page.evaluate((prefix) => {
    const found = [];
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (key.startsWith(prefix)) found.push(localStorage.getItem(key));
    }
    return found;
  }, PREFIX);
}

describe('the page keeps a record', () => {
  test('a solved puzzle is kept, shown by Stats and shared from an empty storage', async () => {
    const { context, page, problems } = await openPage(`?seed=${SEED}`);
    await context.addInitScript(() => {
      window.tessalShared = [];
      navigator.share = (data) => {
        window.tessalShared.push(data);
        return Promise.resolve();
      };
    });
    try {
      await reloadLoaded(page);
      assert.equal(await page.locator('#share-button').isVisible(), false, 'nothing to share yet');
      const board = await solveFirst(page);
      const grade = board.grade;
      // The title says the time and the hints of the puzzle just solved.
      const title = await page.title();
      assert.match(title, new RegExp(`puzzle ${board.puzzle} \\(${grade}\\) — solved in \\d+:\\d\\d, 0 hints$`));

      const entries = await storedEntries(page);
      assert.equal(entries.length, 1);
      assert.match(entries[0], new RegExp(`^1 ${board.puzzle} ${grade} - \\d{4}-\\d\\d-\\d\\d \\d+ [01] \\d+ 0 0 0 0 solved$`));

      const { lines, rows } = await statsLines(page);
      assert.equal(lines[0], 'Puzzles played: 1 (1 solved, 0 solved after showing the answer, 0 left)');
      assert.equal(lines[1], 'Per solved puzzle: 0.00 wrong verdicts, 0.00 hints');
      assert.equal(rows.length, 4);
      for (const row of rows) {
        assert.equal(row[1], row[0] === grade ? '1' : '0', `solved ${row[0]}`);
        if (row[0] !== grade) assert.equal(row[2], '–');
      }
      assert.match(rows.find((row) => row[0] === grade)[2], /^\d+:\d\d$/);
      // Read by a screen reader as a table with its headings.
      assert.deepEqual(await page.locator('#stats thead th').allTextContents(),
        ['Grade', 'Solved', 'Median time', 'Best time']);

      await page.locator('#share-button').click();
      const shared = await page.evaluate(() => window.tessalShared);
      assert.equal(shared.length, 1);
      assert.match(shared[0].text, new RegExp(
        `^Tessal \\d{4}-\\d\\d-\\d\\d · puzzle ${board.puzzle} \\(${grade}\\) · solved in \\d+:\\d\\d · 0 hints · 0 wrong$`));
      const address = new URL(page.url());
      assert.equal(shared[0].url, `${address.origin}${address.pathname}?puzzle=${board.puzzle}`);
      assert.equal(await page.locator('#share-text').textContent(), `${shared[0].text}\n${shared[0].url}`);
      await page.screenshot({ path: path.join(outputDir, 'record-stats.png'), fullPage: true });

      // Kept across a reload.
      await page.reload();
      await page.locator('#stats-button').waitFor();
      assert.equal((await statsLines(page)).lines[0],
        'Puzzles played: 1 (1 solved, 0 solved after showing the answer, 0 left)');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  // As on the desktop, the puzzle on the board when the program ends is kept as left, with the
  // hint asked on it.
  test('the puzzle on the board when Esc ends the program is kept as left', async () => {
    const { context, page, problems } = await openPage(`?seed=${SEED}`);
    try {
      await reloadLoaded(page);
      const first = await solveFirst(page);
      let typed = '2' + solutionKeys(first.hidden) + 'x';
      await press(page, ['x']);
      const next = reference(typed);
      await expectCanvas(page, next, 'next puzzle');
      await press(page, ['F2']);
      typed += '\\F2';
      await expectCanvas(page, reference(typed), 'a hint');
      await press(page, ['x']);
      typed += 'x';
      await expectCanvas(page, reference(typed), 'the board after the hint');
      await press(page, ['Escape']);
      await page.locator('#ended').waitFor({ state: 'visible' });

      const entries = await storedEntries(page);
      assert.equal(entries.length, 2);
      const left = entries.find((entry) => entry.endsWith(' left'));
      assert.ok(left, `a left entry among ${entries.join(' | ')}`);
      assert.match(left, new RegExp(`^1 ${next.puzzle} ${next.grade} - \\d{4}-\\d\\d-\\d\\d \\d+ [01] \\d+ 0 1 1 0 left$`));
      assert.equal((await statsLines(page)).lines[0],
        'Puzzles played: 2 (1 solved, 0 solved after showing the answer, 1 left)');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('where the browser has no share sheet, Share copies the line to the clipboard', async () => {
    const { context, page } = await openPage(`?seed=${SEED}`);
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await context.addInitScript(() => {
      delete Navigator.prototype.share;
    });
    try {
      await reloadLoaded(page);
      const board = await solveFirst(page);
      await page.locator('#share-button').click();
      await page.locator('#status').filter({ hasText: 'copied' }).waitFor();
      const copied = await page.evaluate(() => navigator.clipboard.readText());
      const [line, link] = copied.split('\n');
      assert.match(line, new RegExp(`^Tessal .* · puzzle ${board.puzzle} `));
      assert.ok(link.endsWith(`?puzzle=${board.puzzle}`), link);
    } finally {
      await context.close();
    }
  });

  test('a full storage is said once and the game plays on', async () => {
    const { context, page, problems } = await openPage(`?seed=${SEED}`);
    try {
      // Filled to the last byte the browser allows the page.
      await page.evaluate(() => {
        let chunk = 'x'.repeat(1 << 20);
        for (let i = 0; chunk.length > 0; ++i) {
          try {
            localStorage.setItem(`filler-${i}`, chunk);
          } catch {
            chunk = chunk.slice(0, chunk.length >> 1);
          }
        }
      });
      await reloadLoaded(page);
      await solveFirst(page);
      assert.equal(await page.locator('#status').textContent(),
        'The browser’s storage is full: this puzzle is not kept in the record; the game plays on.');
      assert.deepEqual(await storedEntries(page), []);
      // The next puzzle comes as always, and the figures of this visit are there.
      const keys = solutionKeys(reference('2').hidden);
      await press(page, ['x']);
      await expectCanvas(page, reference('2' + keys + 'x'), 'next puzzle');
      assert.equal((await statsLines(page)).lines[0],
        'Puzzles played: 1 (1 solved, 0 solved after showing the answer, 0 left)');
      assert.deepEqual(problems, []);
      await page.evaluate(() => localStorage.clear());
    } finally {
      await context.close();
    }
  });

  test('refused storage is said once and the game plays without a record', async () => {
    const { context, page, problems } = await openPage(`?seed=${SEED}`);
    await context.addInitScript(() => {
      Object.defineProperty(window, 'localStorage', {
        get() {
          throw new DOMException('The operation is insecure.', 'SecurityError');
        },
      });
    });
    try {
      await reloadLoaded(page);
      await page.locator('#status').filter({ hasText: 'storage' }).waitFor();
      assert.equal(await page.locator('#status').textContent(),
        'This browser keeps no storage for the page: the game plays on without a record.');
      await solveFirst(page);
      assert.equal((await statsLines(page)).lines[0],
        'Puzzles played: 1 (1 solved, 0 solved after showing the answer, 0 left)');
      assert.equal(await page.locator('#share-button').isVisible(), true);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a damaged entry is left out, said once, and left as it is', async () => {
    const { context, page, problems } = await openPage(`?seed=${SEED}`);
    try {
      await page.evaluate((prefix) => {
        localStorage.setItem(`${prefix}000000000000001-a`,
          '1 3003 easy - 2026-12-25 1798192810 1 161 0 1 1 0 solved');
        localStorage.setItem(`${prefix}000000000000002-b`, '1 3003 easy - 2026-13-45 x');
      }, PREFIX);
      await reloadLoaded(page);
      await page.locator('#status').filter({ hasText: 'entry' }).waitFor();
      assert.equal(await page.locator('#status').textContent(),
        'One entry of the record could not be read and is left out.');
      const { lines, rows } = await statsLines(page);
      assert.equal(lines[0], 'Puzzles played: 1 (1 solved, 0 solved after showing the answer, 0 left)');
      assert.deepEqual(rows[0], ['easy', '1', '2:41', '2:41']);
      assert.equal(lines[1], 'Per solved puzzle: 0.00 wrong verdicts, 1.00 hints');
      assert.equal(await page.evaluate((key) => localStorage.getItem(key), `${PREFIX}000000000000002-b`),
        '1 3003 easy - 2026-13-45 x');
      // The game starts as always.
      await expectCanvas(page, reference(''), 'menu');
      await press(page, ['2']);
      await expectCanvas(page, reference('2'), 'board');
      assert.deepEqual(problems, []);
      await page.evaluate(() => localStorage.clear());
    } finally {
      await context.close();
    }
  });
});

describe('a first puzzle of a grade', () => {
  test('?grade= starts with the seed\'s first puzzle of that grade; the links offer all four', async () => {
    const { context, page, problems } = await openPage(`?seed=${SEED}&grade=hard`);
    try {
      await expectCanvas(page, reference(''), 'menu');
      await press(page, ['2']);
      await page.waitForFunction(() => /\(hard\)/.test(document.title));
      const links = await page.locator('#grade-links a').evaluateAll((as) =>
        as.map((a) => [a.textContent, a.getAttribute('href')]));
      assert.deepEqual(links, [['easy', '?grade=easy'], ['medium', '?grade=medium'],
        ['hard', '?grade=hard'], ['expert', '?grade=expert']]);
      await page.goto(page.url().replace('grade=hard', 'grade=ultra'));
      await page.locator('#notice').waitFor();
      assert.equal(await page.locator('#notice').textContent(),
        'The grade “ultra” in the address is not one of easy, medium, hard, expert, so a ' +
        'new puzzle was started instead.');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
