// Measures the web game's budgets: the gzip size of everything the page downloads, the time
// from navigation to the first drawn frame in headless Chromium (median of several loads, on
// the test phone and on a slow phone: 360 x 640, the CPU four times slower), the level-10
// battle's frames on the slow phone, and the physics benchmark's crush scene run in the
// browser. Each figure with a budget says whether it keeps it; the command fails when one is
// over. `node web/budgets.mjs` after scripts/build-web.
import { copyFileSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import {
  gameFolder, loadGame, measureBattle, openPage, openSlowPhone, phone, slowPhoneThrottle,
  startBrowser,
} from './tests/browser.mjs';
import { serveFolder } from './serve.mjs';

const loads = 7;
const budgets = {
  downloadKiB: 400,
  slowFirstFrameMs: 250,
  slowBattleWorkP95Ms: 12,
  slowBattleWithin17: 0.9,
};
const over = [];

/** Prints figure against its budget (at most, or at least with atLeast) and notes a miss. */
function judge(label, value, budget, atLeast = false) {
  const kept = atLeast ? value >= budget : value <= budget;
  if (!kept) {
    over.push(label);
  }
  return `${kept ? 'within' : 'OVER'} budget (${atLeast ? 'at least' : 'at most'} ${budget})`;
}
const buildFolder = join(gameFolder, '..', 'web-cmake');
const benchFolder = join(gameFolder, '..', 'web-bench');

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function downloadSizes() {
  let raw = 0;
  let gzip = 0;
  for (const name of readdirSync(gameFolder).sort()) {
    const bytes = readFileSync(join(gameFolder, name));
    const packed = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzip += packed;
    console.log(`  ${name.padEnd(14)} ${String(bytes.length).padStart(8)} B, gzip ${packed} B`);
  }
  const kib = gzip / 1024;
  console.log(`download: ${raw} B, gzip ${gzip} B = ${kib.toFixed(1)} KiB, ` +
    judge('download', kib, budgets.downloadKiB));
}

async function firstFrames(session) {
  const times = [];
  const slowTimes = [];
  for (let i = 0; i < loads; ++i) {
    const { context, page } = await openPage(session, { ...phone, serviceWorkers: 'block' });
    await loadGame(page, session.url);
    times.push(await page.evaluate(() => window.hopFirstFrameMs));
    await context.close();
    const slow = await openSlowPhone(session, session.url);
    slowTimes.push(await slow.page.evaluate(() => window.hopFirstFrameMs));
    await slow.context.close();
  }
  const shown = (list) => list.map((ms) => ms.toFixed(0)).join(', ');
  console.log(`first frame after navigation: median ${median(times).toFixed(0)} ms ` +
    `(${shown(times)})`);
  const slowMedian = median(slowTimes);
  console.log(`first frame on the slow phone (${slowPhoneThrottle}x): median ` +
    `${slowMedian.toFixed(0)} ms (${shown(slowTimes)}), ` +
    judge('slow first frame', slowMedian, budgets.slowFirstFrameMs));
}

async function slowBattle(session) {
  const battle = await measureBattle(session);
  console.log(`level 10 battle on the slow phone (${slowPhoneThrottle}x), ${battle.frames} ` +
    `display frames, render scales ${battle.scales.join(', ')}:`);
  console.log(`  frame work median ${battle.workMedian.toFixed(1)} ms, p95 ` +
    `${battle.workP95.toFixed(1)} ms, ` +
    judge('slow battle frame work p95', battle.workP95, budgets.slowBattleWorkP95Ms));
  const gameFrames = Object.entries(battle.gameFrames)
    .map(([count, frames]) => `${count}: ${frames}`).join(', ');
  console.log(`  of which game frames median ${battle.gameMedian.toFixed(1)} ms, drawing median ` +
    `${battle.drawMedian.toFixed(1)} ms; display frames by game frames run (${gameFrames})`);
  console.log(`  frame gap median ${battle.gapMedian.toFixed(1)} ms, ` +
    `${(battle.within17 * 100).toFixed(0)} % within 17 ms, ` +
    judge('slow battle frames within 17 ms', battle.within17, budgets.slowBattleWithin17, true));
}

async function crushInBrowser(session) {
  mkdirSync(benchFolder, { recursive: true });
  for (const name of ['PhysicsBench.js', 'PhysicsBench.wasm']) {
    copyFileSync(join(buildFolder, name), join(benchFolder, name));
  }
  writeFileSync(join(benchFolder, 'index.html'),
    '<!doctype html><meta charset="utf-8"><link rel="icon" href="data:,">' +
    '<script src="PhysicsBench.js"></script>\n');
  // A cross-origin isolated page gets a 5 us clock instead of a 100 us one.
  const server = await serveFolder(benchFolder, 0, {
    'Cross-Origin-Opener-Policy': 'same-origin',
    'Cross-Origin-Embedder-Policy': 'require-corp',
  });
  const page = await session.browser.newPage();
  const lines = [];
  const done = new Promise((finish) => {
    page.on('console', (message) => {
      lines.push(message.text());
      if (message.text().startsWith('largest final position')) {
        finish();
      }
    });
  });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await done;
  await page.close();
  await new Promise((finish) => server.close(finish));
  console.log('crush scene in the browser:');
  for (const line of lines) {
    console.log(`  ${line}`);
  }
}

downloadSizes();
const session = await startBrowser();
try {
  await firstFrames(session);
  await slowBattle(session);
  await crushInBrowser(session);
} finally {
  await session.close();
}
if (over.length > 0) {
  console.log(`over budget: ${over.join(', ')}`);
  process.exitCode = 1;
}
