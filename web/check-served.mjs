// Plays the web game from an address something else serves (`scripts/play web`), as a phone in
// headless Chromium: the page loads, the bot wins the first level. `node web/check-served.mjs URL`.
import { chromiumFlags, chromiumPath, loadGame, openPage, shoot, waitForState } from
  './tests/browser.mjs';
import { chromium } from 'playwright-core';

const address = process.argv[2];
if (!address) {
  console.error('usage: node web/check-served.mjs URL');
  process.exit(2);
}
const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true,
  args: chromiumFlags() });
try {
  const { page, errors } = await openPage({ browser });
  await loadGame(page, `${address}?bot=1`);
  const end = await waitForState(page, (now) => now.finished, 120000);
  await shoot(page, 'served-level-end');
  if (errors.length > 0) {
    throw new Error(`console errors: ${errors.join(' | ')}`);
  }
  console.log(`check-served: ${address} played a level to its end in ${end.frame} frames`);
} finally {
  await browser.close();
}
