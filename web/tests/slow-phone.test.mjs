// The game on a slow phone (360 x 640, the CPU four times slower): the level-10 battle's frame
// figures, printed for the budgets, the battle never making up for long frames with more game
// frames in the next, and the render scale dropping while frames run long and coming back once
// they are short again. web/budgets.mjs holds the figures to their budgets.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { measureBattle, protocol, startBrowser, waitFrames } from './browser.mjs';

/** RenderScale's bound of a short frame, and the run of them that raises the scale a step. */
const RenderScaleShortMs = 17.5;
const RenderScaleShortFramesToRaise = 120;
/** The web game's budget for the game frames of one display frame (WebGame.cpp). */
const GameWorkBudgetMs = 8;

let session;

before(async () => {
  session = await startBrowser();
});

after(async () => {
  await session?.close();
});

test('on a slow phone the battle of level 10 draws at a lower scale, which comes back after',
  async () => {
    let recovered = null;
    const battle = await measureBattle(session, async ({ page }) => {
      // The phone is fast again: frames run short, and the scale climbs back step by step.
      await (await protocol(page)).send('Emulation.setCPUThrottlingRate', { rate: 1 });
      const { lowest, from } = await page.evaluate(() => ({
        lowest: window.hopFrames.at(-1)[2], from: window.hopFrames.length }));
      await page.waitForFunction((low) => window.hopFrames.at(-1)[2] > low, lowest,
        { timeout: 60000 }).catch(() => {});
      await waitFrames(page, 2);
      recovered = await page.evaluate(({ start, shortMs }) => {
        let run = 0;
        let longestShortRun = 0;
        for (const [gap] of window.hopFrames.slice(start)) {
          run = gap <= shortMs ? run + 1 : 0;
          longestShortRun = Math.max(longestShortRun, run);
        }
        return { scale: window.hopFrames.at(-1)[2], longestShortRun };
      }, { start: from, shortMs: RenderScaleShortMs });
      recovered.lowest = lowest;
    });
    console.log(`level 10 battle at 4x throttle: ${battle.frames} frames, frame work median ` +
      `${battle.workMedian.toFixed(1)} ms, p95 ${battle.workP95.toFixed(1)} ms; frame gap ` +
      `median ${battle.gapMedian.toFixed(1)} ms, ${(battle.within17 * 100).toFixed(0)} % ` +
      `within 17 ms; render scales ${battle.scales.join(', ')}; display frames by game frames ` +
      `run ${JSON.stringify(battle.gameFrames)}, ${battle.gameFrameMedian.toFixed(1)} ms each; ` +
      `unthrottled after ${JSON.stringify(recovered)}`);
    assert.ok(battle.frames > 60, `${battle.frames} frames`);
    // Long display frames are not made up for with more game frames than the work budget
    // holds (two at the least): those would make the next frame later still, and that one run
    // more again.
    const most = Math.max(2, Math.floor(GameWorkBudgetMs / battle.gameFrameMedian));
    const beyond = Object.entries(battle.gameFrames)
      .filter(([count]) => Number(count) > most).reduce((sum, [, frames]) => sum + frames, 0);
    assert.ok(beyond <= 0.05 * battle.frames,
      `${JSON.stringify(battle.gameFrames)} at ${battle.gameFrameMedian.toFixed(1)} ms a frame`);
    // Frames running long lower the scale.
    if (battle.gapMedian > 20) {
      assert.ok(Math.min(...battle.scales) < 1, JSON.stringify(battle));
    }
    // Frames back to a display's pace raise the scale again: a step takes two seconds of them
    // without one missed, which a busy machine may never give the page.
    assert.ok(recovered.scale > recovered.lowest ||
      recovered.longestShortRun < RenderScaleShortFramesToRaise, JSON.stringify(recovered));
    assert.deepEqual(battle.errors, []);
  });
