// The page's canvas read back as the picture's RGBA pixels, compared with the program's own
// picture, and tapped at a picture pixel.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

import { outputDir } from './environment.mjs';

export const WIDTH = 320;
export const HEIGHT = 200;

export async function canvasPixels(page) {
  const shown = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return { width: canvas.width, height: canvas.height, rgba: btoa(binary) };
  });
  assert.equal(shown.width, WIDTH);
  assert.equal(shown.height, HEIGHT);
  return Buffer.from(shown.rgba, 'base64');
}

// How many pixels of rows y1..y2 differ between two pictures, and the box around them.
export function differingPixels(a, b, y1 = 0, y2 = HEIGHT - 1) {
  const found = { count: 0, x1: WIDTH, y1: HEIGHT, x2: -1, y2: -1 };
  for (let y = y1; y <= y2; ++y) {
    for (let x = 0; x < WIDTH; ++x) {
      const i = 4 * (y * WIDTH + x);
      if (a[i] === b[i] && a[i + 1] === b[i + 1] && a[i + 2] === b[i + 2] && a[i + 3] === b[i + 3]) {
        continue;
      }
      ++found.count;
      found.x1 = Math.min(found.x1, x);
      found.y1 = Math.min(found.y1, y);
      found.x2 = Math.max(found.x2, x);
      found.y2 = Math.max(found.y2, y);
    }
  }
  return found;
}

// How many pixels of rows y1..y2 are not black.
export function litPixels(pixels, y1, y2) {
  let lit = 0;
  for (let i = 4 * y1 * WIDTH; i < 4 * (y2 + 1) * WIDTH; i += 4) {
    if (pixels[i] !== 0 || pixels[i + 1] !== 0 || pixels[i + 2] !== 0) ++lit;
  }
  return lit;
}

export function distinctColours(pixels) {
  const colours = new Set();
  for (let i = 0; i < pixels.length; i += 4) colours.add(pixels.readUInt32BE(i));
  return colours.size;
}

// Waits until the canvas shows the expected picture (a reference run's result); fails with where
// it differs, and a screenshot of the canvas in the output folder.
export async function expectCanvas(page, expected, label) {
  const deadline = Date.now() + 15000;
  let shown;
  for (;;) {
    shown = await canvasPixels(page);
    if (shown.equals(expected.pixels)) return shown;
    if (Date.now() > deadline) break;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  fs.mkdirSync(outputDir, { recursive: true });
  const file = path.join(outputDir, `${label.replace(/[^a-z0-9]+/gi, '-')}.png`);
  await page.locator('#screen').screenshot({ path: file });
  const d = differingPixels(shown, expected.pixels);
  assert.fail(
    `${label}: the canvas differs from the program's picture in ${d.count} pixels, ` +
      `x ${d.x1}..${d.x2}, y ${d.y1}..${d.y2} (screenshot ${file})`,
  );
}

// Where the page shows picture pixel (x, y) now: the box (CSS pixels) of the game's canvas or of
// the part of the picture that holds it, and the region of the picture that box shows.
export async function whereShown(page, x, y) {
  const shown = await page.evaluate(([px, py]) => {
    const boxes = [];
    for (const element of document.querySelectorAll('#screen, #parts canvas')) {
      const box = element.getBoundingClientRect();
      if (box.width === 0 || getComputedStyle(element).display === 'none') continue;
      const region = element.id === 'screen'
        ? { x: 0, y: 0, width: 320, height: 200 }
        : { x: Number(element.dataset.x), y: Number(element.dataset.y),
            width: Number(element.dataset.width), height: Number(element.dataset.height) };
      if (px >= region.x && px < region.x + region.width && py >= region.y &&
          py < region.y + region.height) {
        boxes.push({ box: { x: box.x, y: box.y, width: box.width, height: box.height }, region });
      }
    }
    return boxes;
  }, [x, y]);
  assert.equal(shown.length, 1, `picture pixel ${x},${y} is shown once on the page`);
  return shown[0];
}

// The middle of picture pixel (x, y) on the page, wherever it is shown.
export async function pointOfPixel(page, x, y) {
  const { box, region } = await whereShown(page, x, y);
  return {
    x: box.x + ((x - region.x + 0.5) * box.width) / region.width,
    y: box.y + ((y - region.y + 0.5) * box.height) / region.height,
  };
}

// A tap at the middle of picture pixel (x, y), on the canvas or the part that shows it; returns
// the same click as --keys writes it.
export async function tapPicture(page, x, y) {
  const point = await pointOfPixel(page, x, y);
  await page.touchscreen.tap(point.x, point.y);
  return `\\m(${x},${y})`;
}

// A right click with the mouse at the middle of picture pixel (x, y), wherever it is shown;
// returns the same right click as --keys writes it.
export async function rightClickPicture(page, x, y) {
  const point = await pointOfPixel(page, x, y);
  await page.mouse.click(point.x, point.y, { button: 'right' });
  return `\\M(${x},${y})`;
}

// Where to tap, by the picture's layout: panel cell k is outlined (34, 11 + 30k)-(51, 28 + 30k),
// square (x, y) has its interior at (82 + 17x, 26 + 17y)-(97 + 17x, 41 + 17y).
export const panelCell = (piece) => [42, 20 + 30 * piece];
export const square = (x, y) => [90 + 17 * x, 34 + 17 * y];
