// Figures of the browser build in headless Chromium on an emulated phone
// (390x844, device pixel ratio 3): the first frame after navigation on a
// cold browser (new profile, nothing cached) and warm (a reload), and the
// frame time of a level. Prints one JSON object.
//
//   node figures.mjs BUILD_WEB_DIR [LEVEL] [RUNS]
import { launchPhone } from '../../tests/browser/phone.mjs';
import { serve } from '../../scripts/web-serve.mjs';

const [buildDir, level = 'w3.9', runsText = '5'] = process.argv.slice(2);
const runs = Number(runsText);
const server = await serve(buildDir);
const base = `http://127.0.0.1:${server.address().port}/`;
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

const ready = [];
// Where each start-up went: the page's own marks and when each file had
// arrived, in ms since navigation, by the kind of start ('cold', 'warm').
const phases = { cold: [], warm: [] };
async function firstFrame(page, kind) {
  await page.waitForFunction(() => window.voxelle && window.voxelle.firstFrameMs !== null, { timeout: 120000 });
  const t = await page.evaluate(() => {
    const arrived = {};
    for (const r of performance.getEntriesByType('resource')) arrived[r.name.replace(/.*\//, '')] = r.responseEnd;
    return [window.voxelle.firstFrameMs, window.voxelle.runtimeReadyMs, window.voxelle.marks || {}, arrived];
  });
  ready.push(Math.round(t[1]));
  if (kind) phases[kind].push({ ...t[3], ...t[2] });
  return Math.round(t[0]);
}
const PHASES = ['index.js', 'script', 'index.wasm', 'index.data', 'compiled', 'saves', 'main', 'frame'];
const phaseMedians = (runs) => Object.fromEntries(PHASES.filter((p) => runs.some((r) => p in r))
  .map((p) => [p, Math.round(median(runs.filter((r) => p in r).map((r) => r[p])))]));

const cold = [];
const warm = [];
for (let i = 0; i < runs; i++) {
  const { browser, page } = await launchPhone();
  await page.goto(base);
  cold.push(await firstFrame(page, 'cold'));
  await page.reload();
  warm.push(await firstFrame(page, 'warm'));
  await browser.close();
}

// Frame time: the interval between animation frames once the level is up,
// and the part of it the game's own frame takes on the page's thread.
const { browser, page } = await launchPhone();
await page.goto(`${base}?level=${encodeURIComponent(level)}`);
await firstFrame(page);
await new Promise((r) => setTimeout(r, 4000));
const frames = await page.evaluate(() => new Promise((resolve) => {
  const intervals = [];
  let last = performance.now();
  function tick() {
    const now = performance.now();
    intervals.push(now - last);
    last = now;
    if (intervals.length < 121) requestAnimationFrame(tick);
    else resolve(intervals.slice(1));
  }
  requestAnimationFrame(tick);
}));
await browser.close();
server.close();
console.log(JSON.stringify({
  firstFrameColdMs: { median: median(cold), runs: cold },
  firstFrameWarmMs: { median: median(warm), runs: warm },
  runtimeReadyMs: ready,  // cold, warm, cold, warm...: files in and compiled, before main
  phasesColdMs: phaseMedians(phases.cold), phasesWarmMs: phaseMedians(phases.warm),
  level, frameIntervalMs: { median: median(frames), mean: frames.reduce((a, b) => a + b, 0) / frames.length },
}));
