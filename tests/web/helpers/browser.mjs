// One headless Chromium and one server of the page for a test file, and pages opened in fresh
// contexts of it, with the page's presents (putImageData calls) and timers counted from the start.
import { bundle, chromiumPath, playwright } from './environment.mjs';
import { serve } from './server.mjs';

let server;
let browser;
let address;

// Starts the server and the browser (a test file's `before`).
export async function startBrowser() {
  server = await serve(bundle);
  address = `http://127.0.0.1:${server.address().port}/`;
  browser = await playwright.chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    args: [
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
}

// Stops them again (its `after`).
export async function stopBrowser() {
  await browser?.close();
  await new Promise((resolve) => (server ? server.close(resolve) : resolve()));
}

async function countPresents(context) {
  await context.addInitScript(() => {
    window.tessalTestTimers = 0;
    const setTimer = window.setTimeout;
    window.setTimeout = function (...args) {
      ++window.tessalTestTimers;
      return setTimer.apply(this, args);
    };
    window.tessalTestPresents = 0;
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      ++window.tessalTestPresents;
      return put.apply(this, args);
    };
  });
}

// Opens the page with the address's query in a new context of the given viewport and device
// (deviceScaleFactor, hasTouch, isMobile), from the shared server or the one at `at`; collects
// the page's errors and error messages in `problems`. `prepare(context)` may add its own scripts
// to run before the page's.
export async function openPage(query, viewport = { width: 960, height: 720 }, device = {}, at = address,
                               prepare = null) {
  const context = await browser.newContext({ viewport, ...device });
  await countPresents(context);
  if (prepare) await prepare(context);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  await page.goto(at + query);
  return { context, page, problems };
}

// Calls of putImageData on the page, counted from the start.
export async function presents(page) {
  return page.evaluate(() => window.tessalTestPresents);
}

// Timers the page sets, counted from the start.
export async function timers(page) {
  return page.evaluate(() => window.tessalTestTimers);
}

// Presses the keys (Playwright's key names) one after the other.
export async function press(page, keys) {
  for (const key of keys) await page.keyboard.press(key);
}
