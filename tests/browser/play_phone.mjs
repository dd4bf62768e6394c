// The browser build on an emulated phone (390x844 CSS pixels, device pixel
// ratio 3, touch) in headless Chromium: the first launch goes into w1.0,
// the solution is played with touch drags, the victory panel shows, the
// page fills the screen and follows a rotation, hiding the page saves, and
// a reload stops at the menu with w1.1 unlocked and playable.
//
//   node play_phone.mjs BUILD_WEB_DIR MOVES SHOTS_DIR
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { launchPhone, Trace } from './phone.mjs';
import { serve } from '../../scripts/web-serve.mjs';

const [buildDir, moves, shotsDir] = process.argv.slice(2);
if (!buildDir || !/^[UDLR]+$/.test(moves || '') || !shotsDir) {
  console.error('usage: play_phone.mjs BUILD_WEB_DIR MOVES SHOTS_DIR');
  process.exit(2);
}
await mkdir(shotsDir, { recursive: true });
const shot = (page, name) => page.screenshot({ path: path.join(shotsDir, name) });

const server = await serve(buildDir);
const url = `http://127.0.0.1:${server.address().port}/?e2e=1`;
const { browser, page } = await launchPhone();
const trace = new Trace(page);
let failed = false;
try {
  await page.goto(url);
  // First launch: straight into the first level.
  await trace.waitFor(['state=Playing', 'level=w1\\.0 ', 'ready=1'], 'the first launch entering w1.0');
  const layout = await page.evaluate(() => ({
    scrollW: document.documentElement.scrollWidth, scrollH: document.documentElement.scrollHeight,
    innerW: innerWidth, innerH: innerHeight, canvasW: Module.canvas.width, canvasH: Module.canvas.height,
    scale: visualViewport.scale, dpr: devicePixelRatio,
  }));
  console.log('layout', JSON.stringify(layout));
  if (layout.scrollW > layout.innerW || layout.scrollH > layout.innerH) throw new Error('the page scrolls');
  if (layout.canvasW !== 390 * 3 || layout.canvasH !== 844 * 3)
    throw new Error(`the canvas is ${layout.canvasW}x${layout.canvasH}, not the phone's full 1170x2532`);
  if (!/ window=390x844 /.test(trace.line)) throw new Error(`the game's window is not the phone's screen: ${trace.line}`);
  await shot(page, 'first-launch.png');

  console.log(`solution of w1.0: ${moves}`);
  for (const letter of moves) await trace.dragRoll(letter);

  await trace.waitFor(['state=Win', 'level=w1\\.0 ', 'panels=[^ ]*WinTable', 'NextLevel@'], 'the victory panel');
  await shot(page, 'victory.png');

  // Rotated to landscape and back, the game follows the screen.
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true });
  await trace.waitFor([' window=844x390 '], 'the game following a rotation to landscape');
  await shot(page, 'victory-landscape.png');
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await trace.waitFor([' window=390x844 '], 'the game following the rotation back');

  // Hiding the page pauses the game, which saves; the save goes on to IndexedDB.
  await trace.waitSettled();
  const before = await page.evaluate(() => window.voxelle.syncs);
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await trace.waitSettled();
  const after = await page.evaluate(() => window.voxelle.syncs);
  if (after <= before) throw new Error('hiding the page stored nothing');
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
    document.dispatchEvent(new Event('visibilitychange'));
  });

  // A reload is the next launch: the menu, and w1.1 open on the world map.
  await page.reload();
  await trace.waitFor(['state=None', 'panels=[^ ]*Main', 'Play@'], 'the main menu after a reload');
  await shot(page, 'after-reload.png');
  await trace.tapButton('Play');
  const map = await trace.waitFor(['levels=[^ ]*w1\\.1@'], 'w1.1 unlocked on the world map');
  await shot(page, 'world-map.png');
  await trace.tapLevel('w1.1', map);
  await trace.waitFor(['state=Playing', 'level=w1\\.1 ', 'ready=1'], 'w1.1 resumed');
  await shot(page, 'w1.1.png');
  console.log('browser e2e: w1.0 won by touch on a phone, saved across a reload, w1.1 resumed');
} catch (e) {
  failed = true;
  console.error(`browser e2e FAILED: ${e.message}`);
  console.error(`last trace line: ${trace.line}`);
  await shot(page, 'failure.png').catch(() => {});
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
