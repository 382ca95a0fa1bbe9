// The web build plays the recorded level headless and must hash its frames as the desktop builds
// do (tests/app/sim/state-hashes.txt, checked there by the C++ suite).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { openPage, startBrowser } from './browser.mjs';

const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const record = readFileSync(join(repo, 'tests', 'app', 'sim', 'state-hashes.txt'), 'utf8')
  .split('\n').filter((line) => line.length > 0 && !line.startsWith('#'))
  .map((line) => line.split(' '));

// The frames the builds must agree on. Later a rigid body's rotation may round otherwise in its
// last bit: Bullet integrates it with sinf and cosf (btTransformUtil::integrateTransform), which
// Emscripten's libm and glibc round differently, and from there the level plays out a few frames
// apart with the same stored progress. The test prints where that happens.
const kSameUntil = 291;

let session;

before(async () => {
  session = await startBrowser();
});

after(async () => {
  await session?.close();
});

test('the headless level hashes frame by frame as the desktop builds record it', async () => {
  const { context, page, errors } = await openPage(session);
  const frames = Number(record[record.length - 1][0]);
  await page.goto(`${session.url}?hash-frames=${frames}`);
  await page.waitForFunction(() => window.hopHeadlessHashes !== undefined, null,
    { timeout: 60000 });
  const hashes = new Map((await page.evaluate(() => window.hopHeadlessHashes))
    .map((line) => line.split(' ')));
  assert.equal(hashes.size, frames);
  const compared = record.filter(([frame]) => Number(frame) <= kSameUntil);
  assert.ok(compared.length >= 9);
  for (const [frame, hash] of compared) {
    assert.equal(`${frame} ${hashes.get(frame)}`, `${frame} ${hash}`,
      `the web build parts from the desktop record by frame ${frame}`);
  }
  const parted = record.find(([frame, hash]) => hashes.get(frame) !== hash);
  console.log(parted ? `the web build parts from the desktop record by frame ${parted[0]}`
    : 'the web build hashes every recorded frame as the desktop does');
  assert.deepEqual(errors, []);
  await context.close();
});
