// Whatever goes wrong while the game loads or runs, the page shows what and offers a retry;
// a lost WebGL context comes back. Screenshots of each panel go to build/web-shots/.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  buttonCentre, canvasColours, gameFolder, loadGame, openPage, phone, shoot, startBrowser, state,
  tapInFrames, waitForState, waitFrames,
} from './browser.mjs';

let session;

before(async () => {
  session = await startBrowser();
});

after(async () => {
  await session?.close();
});

const sceneText = readFileSync(join(gameFolder, 'scene.json'), 'utf8');

/** The scene with change made to its first object's first component's fields. */
function sceneWith(change) {
  const scene = JSON.parse(sceneText);
  change(scene.objects[0].components[0].fields);
  return JSON.stringify(scene);
}

function noWebGl2() {
  const original = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
  };
}

// The details are the desktop build's own one-line errors for the same files.
const failures = [
  { name: 'a missing scene file', file: 'scene.json', status: 404,
    title: 'The game could not be downloaded', detail: /^scene\.json: HTTP 404$/ },
  // Cut at a line's end, never inside a string, so the parse runs out of input.
  { name: 'a truncated scene file', file: 'scene.json',
    body: sceneText.slice(0, sceneText.lastIndexOf('\n', sceneText.length / 2)),
    title: 'The level file is broken',
    detail: /^scene\.json: malformed JSON: .*unexpected end of input/ },
  { name: 'an unknown field', file: 'scene.json',
    body: sceneWith((fields) => { fields.bogus = 1; }), title: 'The level file is broken',
    detail: /^scene\.json: objects\[0\]\.components\[0\]\.fields\.bogus: no such field on GameManager$/ },
  { name: 'a field of the wrong type', file: 'scene.json',
    body: sceneWith((fields) => { fields.skyLine = 5; }), title: 'The level file is broken',
    detail: /^scene\.json: objects\[0\]\.components\[0\]\.fields\.skyLine: expected a reference path/ },
  { name: 'a missing wasm file', file: 'hopstack.wasm', status: 404,
    title: 'The game could not be downloaded', detail: /wasm/ },
  { name: 'a missing script', file: 'hopstack.js', status: 404,
    title: 'The game could not be downloaded', detail: /^hopstack\.js: not found$/ },
  { name: 'a browser without WebGL 2', initScript: noWebGl2,
    title: 'This browser cannot draw the game', detail: /^this browser has no WebGL 2$/ },
];

for (const [index, failure] of failures.entries()) {
  test(`${failure.name} shows its panel and its one-line error, with a retry`, async () => {
      // The service worker would answer before the routes below.
      const { context, page, errors } = await openPage(session,
        { ...phone, serviceWorkers: 'block' });
      let broken = true;
      if (failure.file) {
        await page.route(`**/${failure.file}`, (route) => (broken ?
          route.fulfill({ status: failure.status ?? 200, body: failure.body ?? 'not found\n',
            contentType: 'application/json' }) :
          route.continue()));
      }
      if (failure.initScript) {
        await page.addInitScript(failure.initScript);
      }
      await page.goto(session.url);
      const panel = page.locator('#failure');
      await panel.waitFor({ state: 'visible', timeout: 15000 });
      assert.equal(await page.locator('#failure-title').textContent(), failure.title);
      const detail = await page.locator('#failure-detail').textContent();
      assert.match(detail, failure.detail);
      // The same line is in the console, for whoever looks there.
      assert.ok(errors.some((error) => error.includes(detail) || detail.includes(error)),
        JSON.stringify({ errors, detail }));
      assert.ok(await page.locator('#failure-retry').isVisible());
      await shoot(page, `20-failure-${index + 1}`);

      // Once the file is there, the retry loads the game.
      if (failure.file) {
        broken = false;
        await page.locator('#failure-retry').tap();
        await page.waitForFunction(() => window.hopFirstFrameMs !== undefined, null,
          { timeout: 15000 });
        assert.equal(await panel.isVisible(), false);
      }
      await context.close();
    });
}

test('a lost WebGL context comes back drawn, with the game as it was', async () => {
  const { context, page, errors } = await openPage(session);
  await loadGame(page, session.url);
  await tapInFrames(page, await buttonCentre(page, 'StartGame'));
  await waitForState(page, (now) => now.started);
  await tapInFrames(page, { x: 195, y: 380 });
  await waitFrames(page, 10);
  const drawn = await canvasColours(page);
  assert.ok(drawn > 20, `${drawn} colours before the loss`);

  await page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl2');
    window.hopLoseContext = gl.getExtension('WEBGL_lose_context');
    window.hopLoseContext.loseContext();
  });
  const lost = await state(page);
  await page.waitForTimeout(500);
  // No game time passes on a canvas nobody can see.
  assert.equal((await state(page)).time, lost.time);
  await shoot(page, '30-context-lost');

  await page.evaluate(() => window.hopLoseContext.restoreContext());
  await waitFrames(page, 20);
  const restored = await state(page);
  assert.equal(restored.stackCounter, lost.stackCounter);
  assert.equal(restored.started, true);
  const colours = await canvasColours(page);
  assert.ok(colours > 20, `${colours} colours after the restore`);
  await shoot(page, '31-context-restored');
  // And it still plays.
  await tapInFrames(page, { x: 195, y: 380 });
  await waitForState(page, (now) => now.stackCounter === lost.stackCounter + 1);
  assert.deepEqual(errors, []);
  await context.close();
});
