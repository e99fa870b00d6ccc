// What the browser test needs, from its environment: the page's folder (TESSAL_WEB_BUNDLE), the
// headless reference program (TESSAL_WEB_REFERENCE), Chromium and playwright-core. Every piece is
// part of the build: importing this module with one of them missing ends the test with status 1.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// This folder (import.meta.dirname is newer than Debian 12's Node.js 18).
const here = path.dirname(fileURLToPath(import.meta.url));

export const bundle = path.resolve(process.env.TESSAL_WEB_BUNDLE ?? '');
export const referenceProgram = process.env.TESSAL_WEB_REFERENCE ?? '';
export const sourceDir = process.env.TESSAL_SOURCE_DIR ?? path.resolve(here, '../../..');
export const outputDir = process.env.TESSAL_WEB_OUTPUT ?? path.join(here, '../output');

function findOnPath(names) {
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of names) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {
        // not here
      }
    }
  }
  return null;
}

export const chromiumPath = process.env.CHROMIUM ?? findOnPath(['chromium', 'chromium-browser']);

let driver = null;
try {
  driver = await import('playwright-core');
} catch {
  driver = null;
}
export const playwright = driver;

// The accessibility checker's script, to add to a page, and the PNG reader of screenshots.
const modules = path.join(here, '../node_modules');
const axeFile = path.join(modules, 'axe-core/axe.min.js');
export const axeSource = fs.existsSync(axeFile) ? fs.readFileSync(axeFile, 'utf8') : null;
let png = null;
try {
  png = (await import('pngjs')).PNG;
} catch {
  png = null;
}
export const PNG = png;

const missing = [];
for (const file of ['index.html', 'tessal.js', 'tessal.wasm', 'page.js', 'keys.js', 'address.js',
  'layout.js', 'reader.js', 'record.js', 'sw.js', 'manifest.webmanifest', 'icon.svg']) {
  if (!fs.existsSync(path.join(bundle, file))) missing.push(`${path.join(bundle, file)} (make web)`);
}
if (!fs.existsSync(referenceProgram)) missing.push(`the reference program ${referenceProgram}`);
if (chromiumPath === null) missing.push('chromium on PATH (Debian package chromium)');
if (playwright === null) missing.push('playwright-core (npm ci in tests/web)');
if (axeSource === null) missing.push('axe-core (npm ci in tests/web)');
if (PNG === null) missing.push('pngjs (npm ci in tests/web)');
if (missing.length > 0) {
  console.error(`browser test: missing ${missing.join(', ')}`);
  process.exit(1);
}
