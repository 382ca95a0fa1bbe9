// The game installs and plays offline, and a new version replaces the old one whole. Each test
// serves its own copy of the built game, so it can change the files under a running page.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';
import { makeOffline } from '../offline.mjs';
import { serveFolder } from '../serve.mjs';
import {
  buttonCentre, chromiumFlags, chromiumPath, gameFolder, loadGame, openPage, phone, protocol, shoot,
  startBrowser, tapInFrames, waitForState, waitFrames,
} from './browser.mjs';

let session;
let folder;
let server;
let url;

before(async () => {
  session = await startBrowser();
  folder = mkdtempSync(join(tmpdir(), 'hopstack-offline-'));
  cpSync(gameFolder, folder, { recursive: true });
  server = await serveFolder(folder, 0);
  url = `http://127.0.0.1:${server.address().port}/`;
});

after(async () => {
  await new Promise((done) => server?.close(done) ?? done());
  await session?.close();
  rmSync(folder, { recursive: true, force: true });
});

/** Waits until a service worker controls the page and returns its cache names. */
async function controlled(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
    { timeout: 15000 });
  return page.evaluate(() => caches.keys());
}

/** What the page gets for name now, through its service worker. */
function fetched(page, name) {
  return page.evaluate((file) => fetch(file).then((response) => response.text()), name);
}

test('installable, and after one visit the game plays with no network at all', async () => {
  // The browser's installability check refuses incognito contexts, so this one keeps a profile.
  const profile = mkdtempSync(join(tmpdir(), 'hopstack-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    ...phone, executablePath: chromiumPath(), headless: true, args: chromiumFlags() });
  const page = context.pages()[0] ?? await context.newPage();
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') {
      errors.push(message.text());
    }
  });
  page.on('pageerror', (error) => errors.push(error.message));
  await loadGame(page, url);
  const caches = await controlled(page);
  assert.equal(caches.length, 1, JSON.stringify(caches));
  const client = await protocol(page);
  const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await client.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const parsed = JSON.parse(manifest.data);
  assert.equal(parsed.display, 'standalone');
  assert.equal(parsed.orientation, 'portrait');

  await context.setOffline(true);
  await loadGame(page, url);
  await waitFrames(page, 30);
  await shoot(page, '50-offline');
  assert.equal(await page.locator('#failure').isVisible(), false);
  await tapInFrames(page, await buttonCentre(page, 'StartGame'));
  await waitForState(page, (now) => now.started);
  await waitFrames(page, 30);
  await shoot(page, '51-offline-playing');
  assert.deepEqual(errors, []);
  await context.close();
  rmSync(profile, { recursive: true, force: true });
});

test('a new version waits until no page of the old one is open, then replaces it whole',
  async () => {
    const { context, page } = await openPage(session);
    await loadGame(page, url);
    const [oldCache] = await controlled(page);
    const oldScene = await fetched(page, 'scene.json');
    const oldScript = await fetched(page, 'hopstack.js');

    // The next version: another scene and another script.
    writeFileSync(join(folder, 'scene.json'), `${oldScene}\n`);
    writeFileSync(join(folder, 'hopstack.js'), `${oldScript}\n`);
    makeOffline(folder);
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const next = registration.installing ?? registration.waiting;
      if (next && next.state !== 'installed') {
        await new Promise((done) => next.addEventListener('statechange', () => {
          if (next.state === 'installed') {
            done();
          }
        }));
      }
    });
    // The open page keeps every file of its own version, even on a reload.
    await loadGame(page, url);
    assert.equal(await fetched(page, 'scene.json'), oldScene);
    assert.equal(await fetched(page, 'hopstack.js'), oldScript);
    await page.close();

    const next = await context.newPage();
    await loadGame(next, url);
    await next.waitForFunction((old) => caches.keys().then((names) =>
      names.length === 1 && names[0] !== old), oldCache, { timeout: 15000 });
    // The next start of the game is the new version through and through.
    await loadGame(next, url);
    assert.equal(await fetched(next, 'scene.json'), `${oldScene}\n`);
    assert.equal(await fetched(next, 'hopstack.js'), `${oldScript}\n`);
    assert.equal(readFileSync(join(folder, 'scene.json'), 'utf8'), `${oldScene}\n`);
    await context.close();
  });

test('a version whose files do not match its hashes is never taken up', async () => {
  const { context, page } = await openPage(session);
  await loadGame(page, url);
  const caches = await controlled(page);
  const scene = await fetched(page, 'scene.json');
  makeOffline(folder);
  // The server sends the new service worker but, midway through an update, an old scene.
  const sw = readFileSync(join(folder, 'sw.js'), 'utf8');
  writeFileSync(join(folder, 'sw.js'), sw.replace(/"version"|'[0-9a-f]{16}'/, "'0123456789abcdef'")
    .replace(/"scene\.json": "[0-9a-f]+"/, `"scene.json": "${'0'.repeat(64)}"`));
  const outcome = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    const next = registration.installing;
    if (!next) {
      return 'nothing installing';
    }
    return new Promise((done) => next.addEventListener('statechange', () => {
      if (next.state === 'redundant' || next.state === 'installed') {
        done(next.state);
      }
    }));
  });
  assert.equal(outcome, 'redundant');
  assert.deepEqual(await page.evaluate(() => caches.keys()), caches);
  assert.equal(await fetched(page, 'scene.json'), scene);
  await context.close();
});
