// Headless Chromium as a phone, and the game's --e2e-trace line as the page
// exposes it (window.voxelle.trace): positions in CSS pixels from the
// top-left, where touches land. Touches are CDP touch events, so the page
// sees real touches, not a mouse.
import puppeteer from 'puppeteer-core';

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const TIMEOUT_MS = Number(process.env.E2E_TIMEOUT_MS || 60000);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// WebGL 2 in headless Chromium needs ANGLE on SwiftShader.
export async function launchPhone() {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    dumpio: process.env.E2E_DUMPIO === '1',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
      '--autoplay-policy=no-user-gesture-required', '--disable-dev-shm-usage'],
  });
  const page = await browser.newPage();
  await page.setUserAgent(
    'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36');
  await page.setViewport(PHONE);
  page.on('pageerror', (e) => console.error(`page error: ${e.message}\n${e.stack || ''}`));
  // What the browser's WebGL refused: a refused draw call draws nothing.
  const glErrors = [];
  // The game's own log (stderr) always; its trace lines too with E2E_CONSOLE=1.
  page.on('console', (m) => {
    if (/GL_INVALID_|GL_OUT_OF_MEMORY|CONTEXT_LOST_WEBGL/.test(m.text())) glErrors.push(m.text());
    if (process.env.E2E_CONSOLE === '1' || (m.type() !== 'log' && !m.text().startsWith('e2e '))) console.error(`page: ${m.text()}`);
  });
  return { browser, page, glErrors };
}

// The game's sound as it leaves SDL's audio node, through a silent meter
// that keeps the loudest sample since it was last read. The node exists
// once the game has opened its sound device, after the first frame.
export async function installSoundMeter(page) {
  await page.waitForFunction(() => window.Module && Module.SDL2 && Module.SDL2.audio &&
    Module.SDL2.audio.scriptProcessorNode, { timeout: TIMEOUT_MS });
  await page.evaluate(() => {
    const ctx = Module.SDL2.audioContext;
    const meter = ctx.createScriptProcessor(1024, 2, 1);
    const mute = ctx.createGain();
    mute.gain.value = 0;
    window.e2eSoundPeak = 0;
    meter.onaudioprocess = (e) => {
      for (let c = 0; c < e.inputBuffer.numberOfChannels; c++) {
        for (const v of e.inputBuffer.getChannelData(c)) window.e2eSoundPeak = Math.max(window.e2eSoundPeak, Math.abs(v));
      }
    };
    Module.SDL2.audio.scriptProcessorNode.connect(meter);
    meter.connect(mute);
    mute.connect(ctx.destination);
    window.e2eSoundMeter = meter;  // kept from the collector
  });
}

// The loudest sample (0..1) the game sends out during the next `ms`, from
// whatever `during` does meanwhile.
export async function loudest(page, ms, during = async () => {}) {
  await page.evaluate(() => { window.e2eSoundPeak = 0; });
  await Promise.all([sleep(ms), during()]);
  return page.evaluate(() => window.e2eSoundPeak);
}

// Hides or shows the page as a phone does when another app comes up.
export async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// One field of a trace line ("player=270,431" -> "270,431").
export function field(line, name) {
  const m = new RegExp(` ${name}=([^ ]*)`).exec(line);
  return m ? m[1] : '';
}

const point = (text) => {
  const [x, y] = text.split(',').map(Number);
  return { x, y };
};

export class Trace {
  constructor(page) {
    this.page = page;
    this.line = '';
    this.cdp = null;
  }

  async now() {
    this.line = await this.page.evaluate(() => (window.voxelle ? window.voxelle.trace : '')).catch(() => '');
    return this.line;
  }

  // Waits until the latest line matches every pattern; returns it.
  async waitFor(patterns, what) {
    const deadline = Date.now() + TIMEOUT_MS;
    for (;;) {
      const line = await this.now();
      if (patterns.every((p) => new RegExp(p).test(line))) return line;
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
      await sleep(50);
    }
  }

  async waitUnfaded() {
    const deadline = Date.now() + TIMEOUT_MS;
    while (/panels=([^ ]*,)?Fade[, ]/.test(await this.now())) {
      if (Date.now() > deadline) throw new Error('the screen never finished fading');
      await sleep(50);
    }
  }

  // Until every write has reached IndexedDB.
  async waitSettled() {
    await this.page.waitForFunction(() => window.voxelle && window.voxelle.settled(), { timeout: TIMEOUT_MS });
  }

  async touch(type, x, y) {
    if (!this.cdp) this.cdp = await this.page.createCDPSession();
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
    });
  }

  async tapAt(x, y) {
    await this.touch('touchStart', x, y);
    await sleep(120);
    await this.touch('touchEnd');
  }

  async tapButton(name) {
    const pattern = `buttons=[^ ]*(^|[=/;])${name}@`;
    await this.waitFor([pattern], `the button ${name}`);
    await this.waitUnfaded();
    const line = await this.waitFor([pattern], `the button ${name}`);
    const entry = field(line, 'buttons').split(';').find((b) => new RegExp(`(^|/)${name}@`).test(b));
    const at = point(entry.split('@')[1]);
    await this.tapAt(at.x, at.y);
  }

  async tapLevel(level, line) {
    await this.waitUnfaded();
    const entry = field(line, 'levels').split(';').find((b) => b.startsWith(`${level}@`));
    if (!entry) throw new Error(`no button for ${level} on the map`);
    const at = point(entry.split('@')[1]);
    await this.tapAt(at.x, at.y);
  }

  // A roll's drag as the trace gives it: from the cube toward `letter`'s
  // end, `share` of the way, in ten moves 30 ms apart; the finger stays down.
  async dragToward(letter, share) {
    const line = await this.waitFor(['state=Playing', 'ready=1'], `a cube ready to roll ${letter}`);
    const from = field(line, 'player');
    const to = field(line, letter);
    if (!from || !to) throw new Error(`the trace gives no drag for ${letter}: ${line}`);
    const a = point(from);
    const b = point(to);
    await this.touch('touchStart', a.x, a.y);
    for (let i = 1; i <= 10; i++) {
      await sleep(30);
      await this.touch('touchMove', a.x + ((b.x - a.x) * i * share) / 10, a.y + ((b.y - a.y) * i * share) / 10);
    }
    return { steps: Number(field(line, 'steps')), end: { x: a.x + (b.x - a.x) * share, y: a.y + (b.y - a.y) * share } };
  }

  // Until the step count passes `steps` (or the level is over).
  async waitForStep(steps, what) {
    const deadline = Date.now() + TIMEOUT_MS;
    for (;;) {
      const now = await this.now();
      if (Number(field(now, 'steps')) > steps || !/state=Playing/.test(now)) return now;
      if (Date.now() > deadline) throw new Error(`${what} rolled nothing`);
      await sleep(50);
    }
  }

  // One roll as a quick finger makes it: five-eighths of the trace's drag,
  // lifted at once, then wait until the turn is counted.
  async dragRoll(letter) {
    const { steps } = await this.dragToward(letter, 5 / 8);
    await this.touch('touchEnd');
    await this.waitForStep(steps, `the drag for ${letter}`);
  }

  // One roll as a lingering finger makes it: the trace's whole drag (one and
  // a half rolls' length), held down through the turn and a while after,
  // a twitch of the resting finger, then lifted. It rolls once: only fresh
  // movement of half a roll's length after the turn would roll again.
  async heldRoll(letter) {
    const { steps, end } = await this.dragToward(letter, 1);
    await this.waitForStep(steps, `the held drag for ${letter}`);
    await sleep(300);
    await this.touch('touchMove', end.x + 1, end.y + 1);
    await sleep(600);
    await this.touch('touchEnd');
    const line = await this.waitFor(['ready=1|state=(?!Playing)'], `the cube ready again after the held drag for ${letter}`);
    const rolled = Number(field(line, 'steps')) - steps;
    if (rolled !== 1) throw new Error(`a held full-length drag for ${letter} rolled ${rolled} times, not once`);
  }

  // Two fingers on a horizontal line through (x, y), `from` to `to` CSS
  // pixels apart over ten moves, then lifted: the game's own pinch.
  async pinch(x, y, from, to) {
    const points = (d) => [{ x: x - d / 2, y, id: 1 }, { x: x + d / 2, y, id: 2 }]
      .map((p) => ({ ...p, radiusX: 4, radiusY: 4, force: 1 }));
    if (!this.cdp) this.cdp = await this.page.createCDPSession();
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(from) });
    for (let i = 1; i <= 10; i++) {
      await sleep(40);
      await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(from + ((to - from) * i) / 10) });
    }
    await sleep(100);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
}
