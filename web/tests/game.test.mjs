// The web game in headless Chromium, played with one finger. Screenshots of each step go to
// build/web-shots/.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { after, before, test } from 'node:test';
import {
  buttonCentre, countMouseEvents, loadGame, openPage, openSpot, phone, shoot, startBrowser, state,
  tapInFrames, waitForState, waitFrames,
} from './browser.mjs';

let session;

before(async () => {
  session = await startBrowser();
});

after(async () => {
  await session?.close();
});

// Records what the page asks of the browser's sound and vibration, so the tests can see it.
// Headless Chromium lets any page play sound, and the protocol's touches count as the user's
// from their start; here audio contexts keep to a phone's rule instead: they start suspended
// and resume only while the page handles a touch's end, a mouse press or release, or a key,
// never a touch's start (where the browser's own OpenAL library tries).
function watchSoundAndVibration() {
  window.hopAudioContexts = [];
  let gesture = null;
  for (const type of ['touchstart', 'touchend', 'mousedown', 'mouseup', 'keydown']) {
    window.addEventListener(type, () => {
      gesture = type;
    }, true);
    window.addEventListener(type, () => {
      gesture = null;
    });
  }
  const Original = window.AudioContext;
  window.AudioContext = class extends Original {
    constructor(...args) {
      super(...args);
      super.suspend();
      window.hopAudioContexts.push(this);
    }

    resume() {
      return gesture !== null && gesture !== 'touchstart' ? super.resume() : Promise.resolve();
    }
  };
  window.hopVibrations = [];
  navigator.vibrate = (pattern) => {
    window.hopVibrations.push(pattern);
    return true;
  };
}

test('the page loads without console errors, draws its first frame, and sizes the canvas',
  async () => {
    const { context, page, errors, messages } = await openPage(session);
    await loadGame(page, session.url);
    const firstFrameMs = await page.evaluate(() => window.hopFirstFrameMs);
    console.log(`first frame ${firstFrameMs.toFixed(0)} ms after navigation`);
    await waitFrames(page, 30);
    await shoot(page, '01-loaded');
    const canvas = await page.evaluate(() => {
      const element = document.getElementById('canvas');
      return { width: element.width, height: element.height, cssWidth: element.clientWidth,
        cssHeight: element.clientHeight };
    });
    // The phone has three device pixels per CSS pixel; the game draws at most two, fewer
    // while the render scale is down a step on a slow machine.
    const scale = [1, 0.875, 0.75, 0.625, 0.5].find((s) => Math.round(780 * s) === canvas.width);
    assert.ok(scale !== undefined, JSON.stringify(canvas));
    assert.deepEqual(canvas, { width: Math.round(780 * scale), height: Math.round(1688 * scale),
      cssWidth: 390, cssHeight: 844 });
    // Hidden while the game loads, shown from its first frame on.
    assert.ok(await page.locator('#canvas').isVisible());
    const shown = await state(page);
    assert.equal(shown.started, false);
    assert.ok(shown.buttons.some((button) => button.operation === 'StartGame'));
    // Headless Chromium draws WebGL with SwiftShader: the page makes that context without
    // multisampling, and the game's own one (the same context) has none either.
    const drawing = await page.evaluate(() => ({
      software: window.hopDrawsInSoftware === true,
      antialias: document.getElementById('canvas').getContext('webgl2')
        .getContextAttributes().antialias,
    }));
    assert.deepEqual(drawing, { software: true, antialias: false });
    // The scene's check record came with it and fitted, so the game built only the level it
    // plays instead of checking the whole scene itself (which it warns of).
    assert.ok(await page.evaluate(() => window.Module.sceneRecordBytes instanceof Uint8Array));
    assert.deepEqual(messages.filter((message) => message.text.includes('scene.check.txt')), []);
    assert.deepEqual(errors, []);
    await context.close();
  });

test('the options screen names the build: its release and the commit the page was built from',
  async () => {
    const { context, page, errors } = await openPage(session);
    await loadGame(page, session.url);
    await waitFrames(page, 10);
    const options = await buttonCentre(page, 'OpenOptionsScreen');
    await page.touchscreen.tap(options.x, options.y);
    const open = await waitForState(
      page, (now) => now.texts.some((text) => text.startsWith('hopstack ')));
    await shoot(page, 'options-version');
    const repo = new URL('../..', import.meta.url);
    const commit = execFileSync('git', ['-c', 'safe.directory=*', 'rev-parse', '--short', 'HEAD'],
      { cwd: repo, encoding: 'utf8' }).trim();
    const version = open.texts.find((text) => text.startsWith('hopstack '));
    assert.match(version, new RegExp(`^hopstack \\d+\\.\\d+\\.\\d+ \\(${commit}\\)$`));
    assert.deepEqual(errors, []);
    await context.close();
  });

test('a tap on the start button starts the level; each touch or click adds exactly one block',
  async () => {
    const { context, page, errors } = await openPage(session);
    await page.addInitScript(watchSoundAndVibration);
    await page.addInitScript(countMouseEvents);
    await loadGame(page, session.url);
    await waitFrames(page, 10);
    assert.equal(await page.evaluate(() => window.hopAudioContexts[0].state), 'suspended');

    // Presses and releases reach the game in frames of their own, so anything the browser
    // sends after a touch on its behalf would be a press of its own, not merged into the
    // touch's: the start tap places no block.
    await tapInFrames(page, await buttonCentre(page, 'StartGame'));
    const started = await waitForState(page, (now) => now.started);
    await waitFrames(page, 20);
    assert.equal((await state(page)).stackCounter, 0);
    await shoot(page, '02-started');
    // Phones let sound start on a touch's end.
    await page.waitForFunction(() => window.hopAudioContexts[0].state === 'running');

    const before = started.stackCounter;
    const spot = await openSpot(page);
    await tapInFrames(page, spot);
    await waitForState(page, (now) => now.stackCounter !== before);
    await waitFrames(page, 20);
    assert.equal((await state(page)).stackCounter, before + 1);
    // The touches were cancelled, so the browser imitated no mouse press after them.
    assert.deepEqual(await page.evaluate(() => window.hopMouseEvents), { down: 0, up: 0 });
    await shoot(page, '03-one-touch');

    await page.mouse.move(spot.x, spot.y);
    await page.mouse.down();
    await waitFrames(page, 2);
    await page.mouse.up();
    await waitForState(page, (now) => now.stackCounter !== before + 1);
    await waitFrames(page, 20);
    assert.equal((await state(page)).stackCounter, before + 2);
    assert.deepEqual(await page.evaluate(() => window.hopMouseEvents), { down: 1, up: 1 });
    await shoot(page, '04-one-click');

    // Each placed block asks for a short selection tick.
    const vibrations = await page.evaluate(() => window.hopVibrations);
    assert.ok(vibrations.length >= 2, JSON.stringify(vibrations));
    for (const pattern of vibrations) {
      assert.ok(pattern.every((ms) => ms > 0 && ms <= 200), JSON.stringify(pattern));
    }
    assert.deepEqual(errors, []);
    await context.close();
  });

test('with ?bot=1 the first level is won, LevelCount is 2, and the reloaded HUD shows Level 2',
  async () => {
    const { context, page, errors } = await openPage(session);
    await loadGame(page, `${session.url}?bot=1`);
    await waitForState(page, (now) => now.started, 5000);
    await shoot(page, '05-bot-playing');
    const finished = await waitForState(page, (now) => now.finished, 90000);
    assert.equal(finished.won, true);
    await waitFrames(page, 90);
    await shoot(page, '06-bot-won');
    assert.equal(await page.evaluate(() => localStorage.getItem('LevelCount')), '2');

    await loadGame(page, session.url);
    await waitFrames(page, 10);
    const start = await buttonCentre(page, 'StartGame');
    await page.touchscreen.tap(start.x, start.y);
    const playing = await waitForState(page, (now) => now.started);
    await waitFrames(page, 20);
    await shoot(page, '07-reloaded-level-2');
    assert.ok(playing.texts.includes('Level 2'), JSON.stringify(playing.texts));
    assert.deepEqual(errors, []);
    await context.close();
  });

test('a stored value the browser fails to read is kept as it was, and the page says so',
  async () => {
    const { context, page, messages } = await openPage(session);
    await page.addInitScript(() => {
      localStorage.setItem('LevelCount', '3');
      localStorage.setItem('UI_LevelCount', '3');
      localStorage.setItem('DiamondCount', '40');
      const getItem = Storage.prototype.getItem;
      window.hopRealGetItem = (key) => getItem.call(localStorage, key);
      Storage.prototype.getItem = function (key) {
        if (key === 'DiamondCount') {
          throw new DOMException('the disk failed', 'UnknownError');
        }
        return getItem.call(this, key);
      };
    });
    await loadGame(page, `${session.url}?bot=1`);
    const finished = await waitForState(page, (now) => now.finished, 90000);
    assert.equal(finished.won, true);
    await waitFrames(page, 30);
    const stored = await page.evaluate(() =>
      ['LevelCount', 'DiamondCount'].map((key) => window.hopRealGetItem(key)));
    assert.deepEqual(stored, ['4', '40']);
    const told = messages.filter((message) =>
      message.text.includes('progress not read: could not read DiamondCount'));
    assert.equal(told.length, 1, JSON.stringify(messages));
    await context.close();
  });

test('a landscape screen letterboxes the portrait canvas in the middle', async () => {
  const { context, page, errors } = await openPage(session, {
    ...phone, viewport: { width: 844, height: 390 }, deviceScaleFactor: 1 });
  await loadGame(page, session.url);
  await waitFrames(page, 10);
  await shoot(page, '08-landscape');
  const box = await page.locator('#canvas').boundingBox();
  assert.ok(Math.abs(box.height - 390) < 1, JSON.stringify(box));
  assert.ok(Math.abs(box.width - 390 * 9 / 16) < 1, JSON.stringify(box));
  assert.ok(Math.abs(box.x + box.width / 2 - 422) < 1, JSON.stringify(box));
  const size = await page.evaluate(() => {
    const element = document.getElementById('canvas');
    return [element.width, element.height];
  });
  assert.deepEqual(size, [Math.round(390 * 9 / 16), 390]);
  assert.deepEqual(errors, []);
  await context.close();
});

test('without localStorage the game runs on a memory store and says so once', async () => {
  const { context, page, errors, messages } = await openPage(session);
  await page.addInitScript(() => {
    Object.defineProperty(window, 'localStorage', {
      get() {
        throw new DOMException('storage is blocked', 'SecurityError');
      },
    });
  });
  await loadGame(page, `${session.url}?bot=1`);
  await waitForState(page, (now) => now.stackCounter >= 2, 15000);
  const notices = messages.filter((message) => message.text.includes('localStorage'));
  assert.equal(notices.length, 1, JSON.stringify(notices));
  assert.deepEqual(errors, []);
  await context.close();
});

test('while the page is hidden no game time passes; shown again, it waits for a tap that ' +
  'stacks nothing', async () => {
  const { context, page, errors } = await openPage(session);
  await page.addInitScript(watchSoundAndVibration);
  await page.addInitScript(countMouseEvents);
  await loadGame(page, session.url);
  await tapInFrames(page, await buttonCentre(page, 'StartGame'));
  await page.waitForFunction(() => window.hopAudioContexts[0].state === 'running');
  await waitFrames(page, 10);

  const setHidden = (hidden) => page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { value, configurable: true });
    Object.defineProperty(document, 'visibilityState',
      { value: value ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const hidden = await state(page);
  await page.waitForTimeout(600);
  assert.equal((await state(page)).time, hidden.time);
  assert.equal(await page.evaluate(() => window.hopAudioContexts[0].state), 'suspended');

  await setHidden(false);
  const overlay = page.locator('#continue');
  await overlay.waitFor({ state: 'visible' });
  await page.waitForTimeout(600);
  // Nothing moved while the overlay waited, and the sound waits with it.
  const waiting = await state(page);
  assert.equal(waiting.time, hidden.time);
  assert.equal(await page.evaluate(() => window.hopAudioContexts[0].state), 'suspended');
  await shoot(page, '09-tap-to-continue');

  const box = await overlay.boundingBox();
  await tapInFrames(page, { x: box.x + box.width / 2, y: box.y + box.height * 0.45 },
    { paused: true });
  await overlay.waitFor({ state: 'hidden' });
  const goneOn = await waitForState(page, (now) => now.time > hidden.time + 0.2);
  assert.equal(goneOn.stackCounter, hidden.stackCounter);
  assert.deepEqual(await page.evaluate(() => window.hopMouseEvents), { down: 0, up: 0 });
  await page.waitForFunction(() => window.hopAudioContexts[0].state === 'running');
  assert.deepEqual(errors, []);
  await context.close();
});

test('on a tall phone the camera shows every unit of the army and the top block while stacking',
  async () => {
    const { context, page, errors } = await openPage(session);
    await loadGame(page, `${session.url}?bot=1`);
    await waitForState(page, (now) => now.started, 5000);
    let looks = 0;
    for (let i = 0; i < 20; ++i) {
      const now = await state(page);
      if (!now.stacking) {
        break;
      }
      assert.ok(Math.abs(now.framing.aspect - 390 / 844) < 0.01, JSON.stringify(now.framing));
      assert.ok(now.framing.framed > 1, JSON.stringify(now.framing));
      assert.equal(now.framing.shown, now.framing.framed, `frame ${now.frame}`);
      looks += 1;
      await page.waitForTimeout(150);
    }
    assert.ok(looks >= 5, `looked at ${looks} stacking frames`);
    await shoot(page, '08-tall-phone-stacking');
    assert.deepEqual(errors, []);
    await context.close();
  });
