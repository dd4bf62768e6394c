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
  // The game's own log (stderr) always; its trace lines too with E2E_CONSOLE=1.
  page.on('console', (m) => {
    if (process.env.E2E_CONSOLE === '1' || (m.type() !== 'log' && !m.text().startsWith('e2e '))) console.error(`page: ${m.text()}`);
  });
  return { browser, page };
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

  // One roll as a finger makes it: down on the cube, a quick drag five-eighths
  // of the way to where the trace says that roll's drag ends, lifted, then wait
  // until the turn is counted. A full-length drag held down can roll twice
  // now that a moving finger keeps rolling.
  async dragRoll(letter) {
    const line = await this.waitFor(['state=Playing', 'ready=1'], `a cube ready to roll ${letter}`);
    const steps = Number(field(line, 'steps'));
    const from = field(line, 'player');
    const to = field(line, letter);
    if (!from || !to) throw new Error(`the trace gives no drag for ${letter}: ${line}`);
    const a = point(from);
    const b = point(to);
    await this.touch('touchStart', a.x, a.y);
    for (let i = 1; i <= 10; i++) {
      await sleep(30);
      await this.touch('touchMove', a.x + ((b.x - a.x) * i) / 16, a.y + ((b.y - a.y) * i) / 16);
    }
    await this.touch('touchEnd');
    const deadline = Date.now() + TIMEOUT_MS;
    for (;;) {
      const now = await this.now();
      if (Number(field(now, 'steps')) > steps || !/state=Playing/.test(now)) break;
      if (Date.now() > deadline) throw new Error(`the drag for ${letter} rolled nothing`);
      await sleep(50);
    }
  }
}
