// The browser build on an emulated phone (390x844 CSS pixels, device pixel
// ratio 3, touch) in headless Chromium: the first launch goes into w1.0,
// the music arrives after the first frame and plays, hiding the page holds
// the sounds and saves, the game's own pinch zooms while the page does not,
// the solution is played with touch drags (quick ones, and full-length ones
// held down, each rolling once), the victory panel shows, the page fills
// the screen and follows a rotation, and a reload stops at the menu, where
// the music switch silences the music and the other switches click, with
// w1.1 unlocked and playable; and WebGL refuses no call on the way.
//
//   node play_phone.mjs BUILD_WEB_DIR MOVES SHOTS_DIR
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { field, installSoundMeter, launchPhone, loudest, setHidden, Trace } from './phone.mjs';
import { serve } from '../../scripts/web-serve.mjs';

const [buildDir, moves, shotsDir] = process.argv.slice(2);
if (!buildDir || !/^[UDLR]+$/.test(moves || '') || !shotsDir) {
  console.error('usage: play_phone.mjs BUILD_WEB_DIR MOVES SHOTS_DIR');
  process.exit(2);
}
await mkdir(shotsDir, { recursive: true });
const shot = (page, name) => page.screenshot({ path: path.join(shotsDir, name) });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// Loudest samples: music is well above HEARD, a held or silenced mixer sends nothing above SILENT.
const HEARD = 0.02;
const SILENT = 0.002;

// Until the trace's field `name` satisfies `ok`; returns its value.
async function waitForField(trace, name, ok, what) {
  const deadline = Date.now() + 60000;
  for (;;) {
    const value = field(await trace.now(), name);
    if (ok(value)) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what} (${name}=${value})`);
    await sleep(50);
  }
}

// Hides the page, checks that it goes quiet and its files reach IndexedDB,
// and shows it again; `playing` says whether sound is expected before.
async function hideAndShow(page, trace, playing) {
  await trace.waitSettled();
  const before = await page.evaluate(() => window.voxelle.syncs);
  await setHidden(page, true);
  await sleep(300);  // what the mixer had already handed out plays to its end
  const hidden = await loudest(page, 800);
  if (hidden > SILENT) throw new Error(`the hidden page still sounds (loudest ${hidden})`);
  await trace.waitSettled();
  const after = await page.evaluate(() => window.voxelle.syncs);
  if (after <= before) throw new Error('hiding the page stored nothing');
  await setHidden(page, false);
  if (playing) {
    const shown = await loudest(page, 1500);
    if (shown < HEARD) throw new Error(`the music did not come back when the page showed (loudest ${shown})`);
  }
}

// Taps a switch of the options panel and waits until it shows `state`.
async function flip(trace, name, state) {
  const pattern = `toggles=[^ ]*/${name}@[^ ;]*,${state === 'on' ? 'off' : 'on'}`;
  const line = await trace.waitFor([pattern], `the ${name} switch`);
  const entry = field(line, 'toggles').split(';').find((t) => t.includes(`/${name}@`));
  const [x, y] = entry.split('@')[1].split(',').map(Number);
  await trace.tapAt(x, y);
  await trace.waitFor([`toggles=[^ ]*/${name}@[^ ;]*,${state}`], `the ${name} switch ${state}`);
}

const server = await serve(buildDir);
const url = `http://127.0.0.1:${server.address().port}/?e2e=1`;
const { browser, page, glErrors } = await launchPhone();
const trace = new Trace(page);
// Every draw reached the screen: WebGL refused none.
const noGlErrors = (where) => {
  if (glErrors.length) throw new Error(`WebGL refused ${glErrors.length} calls ${where}, first: ${glErrors[0]}`);
};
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

  // The music comes after the first frame, every file the build listed, and plays.
  const listed = (await (await fetch(new URL('music/index.json', url))).json()).files.length;
  await page.waitForFunction((n) => window.voxelle.late.arrived + window.voxelle.late.rejected.length >= n,
    { timeout: 60000 }, listed);
  const late = await page.evaluate(() => window.voxelle.late);
  if (late.rejected.length) throw new Error(`music files refused: ${late.rejected.join(', ')}`);
  await installSoundMeter(page);
  const music = await loudest(page, 1500);
  if (music < HEARD) throw new Error(`no music is heard (loudest ${music})`);
  console.log(`music: ${late.arrived} tracks arrived after the first frame, loudest sample ${music.toFixed(3)}`);

  // Hidden, the game holds its sounds and saves; shown, the music goes on.
  await hideAndShow(page, trace, true);
  console.log('hidden: silent and stored; shown: the music again');

  // Two fingers zoom the game's view, not the page; nothing rolls.
  const steps = field(await trace.now(), 'steps');
  const fov = Number(field(trace.line, 'fov'));
  await trace.pinch(195, 600, 60, 260);
  const nearer = Number(await waitForField(trace, 'fov', (v) => Number(v) < fov - 1, 'a pinch apart to zoom in'));
  await trace.pinch(195, 600, 260, 60);
  await waitForField(trace, 'fov', (v) => Number(v) > nearer + 1, 'a pinch together to zoom out');
  const scale = await page.evaluate(() => visualViewport.scale);
  if (scale !== 1) throw new Error(`the page zoomed (scale ${scale})`);
  if (field(await trace.now(), 'steps') !== steps) throw new Error('a pinch rolled the cube');
  console.log(`pinch: field of view ${fov} -> ${nearer} and back out, the page unzoomed`);

  // Every other roll a full-length drag held down: still one roll each.
  console.log(`solution of w1.0: ${moves}`);
  for (const [i, letter] of [...moves].entries()) await (i % 2 ? trace.dragRoll(letter) : trace.heldRoll(letter));

  await trace.waitFor(['state=Win', 'level=w1\\.0 ', 'panels=[^ ]*WinTable', 'NextLevel@'], 'the victory panel');
  await shot(page, 'victory.png');
  noGlErrors('while w1.0 was played');

  // Rotated to landscape and back, the game follows the screen.
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true });
  await trace.waitFor([' window=844x390 '], 'the game following a rotation to landscape');
  await shot(page, 'victory-landscape.png');
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await trace.waitFor([' window=390x844 '], 'the game following the rotation back');

  // Hidden after the win, the game saves it; the save goes on to IndexedDB.
  await hideAndShow(page, trace, false);

  // A reload is the next launch: the menu, and w1.1 open on the world map.
  await page.reload();
  await trace.waitFor(['state=None', 'panels=[^ ]*Main', 'Play@'], 'the main menu after a reload');
  await shot(page, 'after-reload.png');

  // The options as a player uses them: the music switch silences the music,
  // and the other switches still click (the effects play).
  await installSoundMeter(page);
  await trace.tapButton('Options');
  await flip(trace, 'Music', 'off');
  await sleep(300);
  const quiet = await loudest(page, 800);
  if (quiet > SILENT) throw new Error(`the music switched off still sounds (loudest ${quiet})`);
  const click = await loudest(page, 1200, () => flip(trace, 'Weather', 'off'));
  if (click < HEARD) throw new Error(`a switch made no sound (loudest ${click})`);
  await flip(trace, 'Weather', 'on');
  await shot(page, 'options.png');
  await trace.tapButton('Back');
  console.log(`options: music off is silent, a switch clicks (loudest ${click.toFixed(3)})`);
  await trace.tapButton('Play');
  const map = await trace.waitFor(['levels=[^ ]*w1\\.1@'], 'w1.1 unlocked on the world map');
  await shot(page, 'world-map.png');
  await trace.tapLevel('w1.1', map);
  await trace.waitFor(['state=Playing', 'level=w1\\.1 ', 'ready=1'], 'w1.1 resumed');
  await shot(page, 'w1.1.png');
  noGlErrors('after the reload');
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
