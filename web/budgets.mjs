// Measures the web game's budgets: the gzip size of everything the page downloads, the time
// from navigation to the first drawn frame in headless Chromium (median of several loads), and
// the physics benchmark's crush scene run in the browser. `node web/budgets.mjs` after
// scripts/build-web.
import { copyFileSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { gameFolder, loadGame, openPage, phone, startBrowser } from './tests/browser.mjs';
import { serveFolder } from './serve.mjs';

const loads = 7;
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
  console.log(`download: ${raw} B, gzip ${gzip} B = ${(gzip / 1024).toFixed(1)} KiB`);
}

async function firstFrames(session) {
  const times = [];
  for (let i = 0; i < loads; ++i) {
    const { context, page } = await openPage(session, phone);
    await loadGame(page, session.url);
    times.push(await page.evaluate(() => window.hopFirstFrameMs));
    await context.close();
  }
  const shown = times.map((ms) => ms.toFixed(0)).join(', ');
  console.log(`first frame after navigation: median ${median(times).toFixed(0)} ms (${shown})`);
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
  await crushInBrowser(session);
} finally {
  await session.close();
}
