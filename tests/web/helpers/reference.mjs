// The program's own picture after a list of keys, from the headless reference run
// (tessal_web_reference), and the keys that solve a puzzle.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';

import { HEIGHT, WIDTH } from './canvas.mjs';
import { referenceProgram } from './environment.mjs';

// The seed of the reference runs, and of the pages that are compared with them (?seed=SEED).
export const SEED = 1234;

// The keys are written as --keys takes them: \\m(X,Y) a click at a picture pixel, \\M(X,Y) a
// right click (a mark), \\F1 the help. With `touch`, the help is the one a touch screen gets.
// The result holds the picture's pixels (RGBA), the text rows, the hidden position, the puzzle's
// number and grade, the length of its hint chain and the last news for the screen reader.
export function reference(keys, firstPuzzle = 0, touch = false) {
  const args = [String(SEED), keys, String(firstPuzzle)];
  if (touch) args.push('touch');
  const run = spawnSync(referenceProgram, args, {
    encoding: 'utf8',
    maxBuffer: 1 << 24,
  });
  assert.equal(run.status, 0, `reference run failed: ${run.stderr}`);
  const result = JSON.parse(run.stdout);
  assert.equal(result.end, 'keys ran out', `reference run with keys ${JSON.stringify(keys)}`);
  result.pixels = Buffer.from(result.rgba, 'base64');
  assert.equal(result.pixels.length, WIDTH * HEIGHT * 4);
  return result;
}

// The keys that enter the hidden position: piece, file letter, rank digit for each piece. Files
// of the even pieces are typed in capitals, which the program takes as well.
export function solutionKeys(hidden) {
  let keys = '';
  for (let piece = 1; piece <= 5; ++piece) {
    const x = hidden[2 * (piece - 1)];
    const y = hidden[2 * (piece - 1) + 1];
    const file = 'abcdefgh'[x - 1];
    keys += String(piece) + (piece % 2 === 0 ? file.toUpperCase() : file) + String(9 - y);
  }
  return keys;
}
