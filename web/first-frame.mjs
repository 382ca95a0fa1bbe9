// Where the slow phone's first frame goes, for one build or several compared: each load marks
// when the game's code is instantiated, when main starts and returns (the scene parsed and
// built, the renderer made) and when the first frame is drawn, all after navigation. With
// several builds the loads take turns (one of each, then again), so a machine whose load drifts
// weighs on all of them alike. `node web/first-frame.mjs [FOLDER...]` (default build/web);
// FIRST_FRAME_LOADS sets the loads of each build (default 9). The folder `floor` stands for the
// floor under the game's first frame: the game's page with its styles but nothing of the game.
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { chromiumFlags, chromiumPath, gameFolder, openSlowPhone } from './tests/browser.mjs';
import { serveFolder } from './serve.mjs';

/** A folder with the floor page: the game's head (its styles) without the icons and manifest,
 * and a body that makes the same WebGL context, draws one clear in an animation frame and
 * marks the moment as the game does. */
function floorFolder() {
  const page = readFileSync(join(gameFolder, 'index.html'), 'utf8');
  const head = page.slice(0, page.indexOf('<body'))
    .replace(/^<link rel="(icon|apple-touch-icon|manifest)".*\n/gm, '');
  const folder = mkdtempSync(join(tmpdir(), 'hopstack-floor-'));
  writeFileSync(join(folder, 'index.html'), `${head}<body>
<canvas id="canvas"></canvas>
<script>
  var canvas = document.getElementById('canvas');
  var box = canvas.getBoundingClientRect();
  var ratio = Math.min(window.devicePixelRatio || 1, 2);
  canvas.width = Math.max(1, Math.round(box.width * ratio));
  canvas.height = Math.max(1, Math.round(box.height * ratio));
  var gl = canvas.getContext('webgl2', { alpha: false, depth: true, stencil: false, antialias: false });
  requestAnimationFrame(function () {
    gl.clearColor(0.5, 0.7, 0.9, 1);
    gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
    window.hopFirstFrameMs = performance.now();
  });
</script>
</body>
</html>
`);
  return folder;
}

const named = process.argv.length > 2 ? process.argv.slice(2) : [gameFolder];
const folders = named.map((folder) => (folder === 'floor' ? floorFolder() : folder));
const loads = Number(process.env.FIRST_FRAME_LOADS ?? 9);
const steps = ['instantiated', 'main starts', 'main returned', 'first frame'];

/** Runs in the page before its own scripts: marks the steps in window.hopSteps. */
function markSteps() {
  window.hopSteps = {};
  const mark = (name) => {
    if (!(name in window.hopSteps)) {
      window.hopSteps[name] = performance.now();
    }
  };
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const original = WebAssembly[name];
    WebAssembly[name] = function (...args) {
      return original.apply(this, args).then((result) => {
        mark('instantiated');
        return result;
      });
    };
  }
  // The page's `var Module = {...}` lands here, so its start and end can be hooked.
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      module.onRuntimeInitialized = () => mark('main starts');
      module.postRun = [() => mark('main returned')];
    },
  });
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const servers = await Promise.all(folders.map((folder) => serveFolder(folder, 0)));
const browser = await chromium.launch({
  executablePath: chromiumPath(), headless: true, args: chromiumFlags(),
});
const marks = folders.map(() => []);
try {
  for (let load = 0; load < loads; ++load) {
    for (let i = 0; i < folders.length; ++i) {
      const address = `http://127.0.0.1:${servers[i].address().port}/`;
      const { context, page } = await openSlowPhone({ browser }, address, markSteps);
      marks[i].push(await page.evaluate(
        () => ({ ...window.hopSteps, 'first frame': window.hopFirstFrameMs })));
      await context.close();
    }
  }
} finally {
  await browser.close();
  await Promise.all(servers.map((server) => new Promise((done) => server.close(done))));
}
// A page without the game's steps (one that only draws a frame) shows them as "-".
const ms = (value) => (Number.isFinite(value) ? value.toFixed(0) : '-');
console.log(`slow phone, median of ${loads} loads, ms after navigation:`);
named.forEach((name, i) => {
  const figures = steps.map((step) => `${step} ${ms(median(marks[i].map((m) => m[step])))}`);
  const main = median(marks[i].map((m) => m['main returned'] - m['main starts']));
  console.log(`${name}: ${figures.join(', ')}; main took ${ms(main)}`);
  console.log(`  first frames: ${marks[i].map((m) => ms(m['first frame'])).join(', ')}`);
});
