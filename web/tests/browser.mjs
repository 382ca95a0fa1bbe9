// What the browser tests share: the system's Chromium driven by playwright-core, the built
// game served on 127.0.0.1, a phone-sized touch page, and the game's debug hook.
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { inflateSync } from 'node:zlib';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveFolder } from '../serve.mjs';

const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
/** Where the built game is (scripts/build-web). */
export const gameFolder = process.env.HOPSTACK_WEB_DIR ?? join(repo, 'build', 'web');
/** Where each step's screenshot goes. */
export const shotFolder = join(repo, 'build', 'web-shots');

/** The Chromium to drive: HOPSTACK_CHROMIUM, else the first chromium on PATH. */
export function chromiumPath() {
  if (process.env.HOPSTACK_CHROMIUM) {
    return process.env.HOPSTACK_CHROMIUM;
  }
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // Not this name; try the next.
    }
  }
  throw new Error('no chromium on PATH; install Debian\'s chromium or set HOPSTACK_CHROMIUM');
}

/** Flags for a closed network and no GPU: WebGL runs on SwiftShader. */
export function chromiumFlags() {
  const flags = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ];
  if (process.getuid?.() === 0) {
    flags.push('--no-sandbox');
  }
  return flags;
}

/** Starts Chromium and the game's server; close() ends both. */
export async function startBrowser() {
  mkdirSync(shotFolder, { recursive: true });
  const server = await serveFolder(gameFolder, 0);
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: chromiumFlags(),
  });
  return {
    browser,
    url: `http://127.0.0.1:${server.address().port}/`,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

/** The phone the tests play on: 390 x 844 CSS pixels at three device pixels each, touch. */
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
  hasTouch: true, isMobile: true };

/** A new page in its own context (own localStorage), collecting console errors. */
export async function openPage(session, options = phone) {
  const context = await session.browser.newContext(options);
  const page = await context.newPage();
  const errors = [];
  const messages = [];
  page.on('console', (message) => {
    messages.push({ type: message.type(), text: message.text() });
    if (message.type() === 'error') {
      errors.push(message.text());
    }
  });
  page.on('pageerror', (error) => errors.push(error.message));
  return { context, page, errors, messages };
}

/** Loads address and waits until the game has drawn its first frame. The wait is a plain
 * DevTools evaluation: Playwright's own waits first inject its helper script into the page,
 * tens of milliseconds of the page's thread on the slow phone, right while the game starts. */
export async function loadGame(page, address) {
  await page.goto(address);
  const { exceptionDetails } = await (await protocol(page)).send('Runtime.evaluate', {
    expression: `new Promise((resolve, reject) => {
      const deadline = performance.now() + 15000;
      (function look() {
        if (window.hopFirstFrameMs !== undefined) {
          resolve();
        } else if (performance.now() > deadline) {
          reject(new Error('no first frame within 15 s'));
        } else {
          setTimeout(look, 20);
        }
      })();
    })`,
    awaitPromise: true,
  });
  if (exceptionDetails) {
    throw new Error(`${address}: ${exceptionDetails.exception?.description ?? 'failed'}`);
  }
}

/** The game's state from its debug hook. */
export function state(page) {
  return page.evaluate(() => window.hopDebug.state());
}

/** Waits until test(state) holds, polling the debug hook every interval ms. */
export async function waitForState(page, test, timeout = 10000, interval = 50) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const now = await state(page);
    if (test(now)) {
      return now;
    }
    if (Date.now() > deadline) {
      throw new Error(`timed out; last state ${JSON.stringify(now)}`);
    }
    await page.waitForTimeout(interval);
  }
}

/** Waits until the game has run frames more frames. */
export async function waitFrames(page, frames) {
  const start = (await state(page)).frame;
  await waitForState(page, (now) => now.frame >= start + frames);
}

/** The page point (CSS pixels) at fractions fx, fy of the canvas. */
export async function canvasPoint(page, fx, fy) {
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + fx * box.width, y: box.y + fy * box.height };
}

/** The centre of the active button bound to operation, in page CSS pixels. */
export async function buttonCentre(page, operation) {
  const button = (await state(page)).buttons.find((b) => b.operation === operation);
  if (!button) {
    throw new Error(`no active ${operation} button`);
  }
  return canvasPoint(page, button.x + button.width / 2, button.y + button.height / 2);
}

/** A point of the canvas that no active button covers, for taps meant for the tower. */
export async function openSpot(page) {
  const { buttons } = await state(page);
  for (const fy of [0.45, 0.35, 0.55, 0.25, 0.65]) {
    const inside = buttons.some((b) => b.width > 0 && 0.5 >= b.x && 0.5 <= b.x + b.width &&
      fy >= b.y && fy <= b.y + b.height);
    if (!inside) {
      return canvasPoint(page, 0.5, fy);
    }
  }
  throw new Error('buttons cover the middle of the screen');
}

/** Saves a screenshot of the page as build/web-shots/NAME.png. */
export function shoot(page, name) {
  return page.screenshot({ path: join(shotFolder, `${name}.png`) });
}

/** The page's DevTools protocol session, made once per page. */
const protocolSessions = new WeakMap();
export async function protocol(page) {
  if (!protocolSessions.has(page)) {
    protocolSessions.set(page, await page.context().newCDPSession(page));
  }
  return protocolSessions.get(page);
}

/** Puts one finger down at point, as a phone's touch screen does. */
export async function touchDown(page, point) {
  await (await protocol(page)).send('Input.dispatchTouchEvent',
    { type: 'touchStart', touchPoints: [{ x: point.x, y: point.y, id: 1 }] });
}

/** Lifts the finger. */
export async function touchUp(page) {
  await (await protocol(page)).send('Input.dispatchTouchEvent',
    { type: 'touchEnd', touchPoints: [] });
}

/** Waits until the page has drawn frames more animation frames (game frames or not). */
export function waitDisplayFrames(page, frames) {
  return page.evaluate((count) => new Promise((done) => {
    const next = (left) => (left === 0 ? done() : requestAnimationFrame(() => next(left - 1)));
    next(count);
  }), frames);
}

/** A tap whose press and release reach the game in game frames of their own, as a finger's do:
 * nothing the browser sends on behalf of either can merge with the other in one frame. While
 * the game is paused (paused: true) it counts the page's frames instead. */
export async function tapInFrames(page, point, { paused = false } = {}) {
  const wait = () => (paused ? waitDisplayFrames(page, 3) : waitFrames(page, 2));
  await touchDown(page, point);
  await wait();
  await touchUp(page);
  await wait();
}

/** Counts the mouse presses and releases that reach the page (init script). */
export function countMouseEvents() {
  window.hopMouseEvents = { down: 0, up: 0 };
  for (const [type, key] of [['mousedown', 'down'], ['mouseup', 'up']]) {
    window.addEventListener(type, () => {
      window.hopMouseEvents[key] += 1;
    }, true);
  }
}

/** The red, green, blue of every pixel of a screenshot (8-bit, non-interlaced PNG). */
export function decodePng(png) {
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('ascii', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) {
        throw new Error('decodePng reads 8-bit RGB or RGBA PNGs without interlacing only');
      }
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const corner = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) {
        predicted = left;
      } else if (filter === 2) {
        predicted = up;
      } else if (filter === 3) {
        predicted = (left + up) >> 1;
      } else if (filter === 4) {
        const p = left + up - corner;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - corner)];
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      pixels[y * stride + x] = (value + predicted) & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

/** How many different colours (to 4 bits a channel) a screenshot of the canvas shows: a blank
 * canvas shows one. */
export async function canvasColours(page) {
  const image = decodePng(await page.locator('#canvas').screenshot());
  const colours = new Set();
  for (let i = 0; i < image.pixels.length; i += image.channels * 7) {
    colours.add((image.pixels[i] >> 4) << 8 | (image.pixels[i + 1] >> 4) << 4 |
      image.pixels[i + 2] >> 4);
  }
  return colours.size;
}

/** A slow phone: 360 x 640 CSS pixels at three device pixels each, its CPU four times slower
 * than this machine's (through the DevTools protocol). */
export const slowPhone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3,
  hasTouch: true, isMobile: true };
export const slowPhoneThrottle = 4;

/** The value below which share of values lie. */
export function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}

/** Loads the page on a slow phone; resolves to the page once the first frame is drawn. */
export async function openSlowPhone(session, address, setup = () => {}) {
  const opened = await openPage(session, slowPhone);
  await opened.page.addInitScript(setup);
  await (await protocol(opened.page)).send('Emulation.setCPUThrottlingRate',
    { rate: slowPhoneThrottle });
  await loadGame(opened.page, address);
  return opened;
}

/** The bot plays level 10 on a slow phone; returns figures of its battle's display frames: the
 * time between frames (the animation frames' own times) and the game's own work in each (ms),
 * split into its game frames and its drawing, how many display frames ran each number of game
 * frames and what one game frame takes, and the render scales it drew at. afterBattle(opened page) runs once the level has
 * ended, before the page closes. */
export async function measureBattle(session, afterBattle = async () => {}) {
  const opened = await openSlowPhone(session, `${session.url}?bot=1`, () => {
    localStorage.setItem('LevelCount', '10');
    localStorage.setItem('UI_LevelCount', '10');
    window.hopFrames = [];
  });
  const { page } = opened;
  await waitForState(page, (now) => now.started && !now.stacking, 120000);
  const first = await page.evaluate(() => window.hopFrames.length);
  // Looked at seldom: each look runs on the page's main thread, in among the frames measured.
  await waitForState(page, (now) => now.finished, 180000, 1000);
  const frames = await page.evaluate((from) => window.hopFrames.slice(from), first);
  await afterBattle(opened);
  await opened.context.close();
  // The first frame's gap includes the bot's last stacking frame; the figures start after it.
  const battle = frames.slice(1);
  const work = battle.map((frame) => frame[1]);
  const gaps = battle.map((frame) => frame[0]);
  const gameFrames = {};
  for (const frame of battle) {
    gameFrames[frame[3]] = (gameFrames[frame[3]] ?? 0) + 1;
  }
  return {
    frames: battle.length,
    workMedian: percentile(work, 0.5),
    workP95: percentile(work, 0.95),
    gameMedian: percentile(battle.map((frame) => frame[4]), 0.5),
    drawMedian: percentile(battle.map((frame) => frame[5]), 0.5),
    gameFrames,
    gameFrameMedian: percentile(battle.filter((frame) => frame[3] > 0)
      .map((frame) => frame[4] / frame[3]), 0.5),
    gapMedian: percentile(gaps, 0.5),
    within17: gaps.filter((gap) => gap <= 17).length / gaps.length,
    scales: [...new Set(battle.map((frame) => frame[2]))].sort(),
    errors: opened.errors,
  };
}
