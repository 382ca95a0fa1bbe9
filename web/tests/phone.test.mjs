// The game as a phone plays it: inside the safe area, a whole level by touch, turned on its side
// and back mid-level, and a touch the browser takes away. Screenshots go to build/web-shots/.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  buttonCentre, canvasPoint, loadGame, openPage, openSpot, phone, protocol, shoot, startBrowser,
  state, tapInFrames, touchDown, waitForState, waitFrames,
} from './browser.mjs';

let session;

before(async () => {
  session = await startBrowser();
});

after(async () => {
  await session?.close();
});

test('a notch and a home bar cover nothing of the game', async () => {
  const { context, page, errors } = await openPage(session);
  await (await protocol(page)).send('Emulation.setSafeAreaInsetsOverride',
    { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
  await loadGame(page, session.url);
  await waitFrames(page, 10);
  const box = await page.locator('#canvas').boundingBox();
  assert.deepEqual(box, { x: 0, y: 47, width: 390, height: 844 - 47 - 34 });
  await shoot(page, '40-safe-area');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a touch the browser takes away is let go, and the game plays on', async () => {
  const { context, page, errors } = await openPage(session);
  await loadGame(page, session.url);
  await tapInFrames(page, await buttonCentre(page, 'StartGame'));
  const started = await waitForState(page, (now) => now.started);
  const client = await protocol(page);
  await touchDown(page, await openSpot(page));
  await waitFrames(page, 2);
  await client.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
  await waitFrames(page, 10);
  const cancelled = await state(page);
  await tapInFrames(page, await openSpot(page));
  await waitForState(page, (now) => now.stackCounter === cancelled.stackCounter + 1);
  assert.ok(cancelled.stackCounter >= started.stackCounter);
  // A cancel cannot be cancelled: trying logs an error.
  assert.deepEqual(errors, []);
  await context.close();
});

test('a whole level played with touch taps: each tap while stacking adds one block, and the ' +
  'level ends', async () => {
  const { context, page, errors } = await openPage(session);
  await loadGame(page, session.url);
  await tapInFrames(page, await buttonCentre(page, 'StartGame'));
  await waitForState(page, (now) => now.started);
  const spot = await openSpot(page);
  let taps = 0;
  let now = await state(page);
  const deadline = Date.now() + 90000;
  while (now.stacking && Date.now() < deadline) {
    const before = now.stackCounter;
    await tapInFrames(page, spot);
    now = await waitForState(page, (next) => next.stackCounter !== before || !next.stacking);
    if (now.stacking || now.stackCounter !== before) {
      assert.equal(now.stackCounter, before + 1, `tap ${taps + 1}`);
    }
    taps += 1;
    if (taps === 3) {
      await shoot(page, '41-touch-stacking');
    }
    await page.waitForTimeout(150 + (taps * 97) % 300);
    now = await state(page);
  }
  assert.ok(taps >= 2, `${taps} taps`);
  await shoot(page, '42-touch-battle');
  const finished = await waitForState(page, (next) => next.finished, 90000);
  await waitFrames(page, 90);
  await shoot(page, '43-touch-finished');
  console.log(`level played with ${taps} taps, ${finished.won ? 'won' : 'lost'}`);
  // The end screen offers the way on.
  const ended = await state(page);
  assert.ok(ended.buttons.length > 0, JSON.stringify(ended));
  assert.deepEqual(errors, []);
  await context.close();
});

test('turned on its side mid-level and back, the game fits each screen and plays on',
  async () => {
    const { context, page, errors } = await openPage(session);
    await loadGame(page, session.url);
    await tapInFrames(page, await buttonCentre(page, 'StartGame'));
    await waitForState(page, (now) => now.started);
    await tapInFrames(page, await openSpot(page));
    const upright = await waitForState(page, (now) => now.stackCounter >= 1);

    await page.setViewportSize({ width: 844, height: 390 });
    await waitFrames(page, 10);
    const sideways = await state(page);
    assert.ok(Math.abs(sideways.framing.aspect - 9 / 16) < 0.01, JSON.stringify(sideways));
    assert.equal(sideways.stacking, true);
    assert.ok(sideways.stackCounter >= upright.stackCounter);
    const box = await page.locator('#canvas').boundingBox();
    assert.ok(Math.abs(box.height - 390) < 1 && Math.abs(box.width - 390 * 9 / 16) < 1,
      JSON.stringify(box));
    await shoot(page, '44-turned-sideways');
    const before = sideways.stackCounter;
    await tapInFrames(page, await canvasPoint(page, 0.5, 0.45));
    await waitForState(page, (now) => now.stackCounter === before + 1 || !now.stacking);

    await page.setViewportSize(phone.viewport);
    await waitFrames(page, 10);
    const back = await state(page);
    assert.ok(Math.abs(back.framing.aspect - 390 / 844) < 0.01, JSON.stringify(back.framing));
    assert.equal(back.framing.shown, back.framing.framed);
    await shoot(page, '45-turned-back');
    assert.deepEqual(errors, []);
    await context.close();
  });
