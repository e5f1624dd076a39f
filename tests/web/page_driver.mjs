// SPDX-License-Identifier: GPL-2.0-or-later
// What the browser tests share: the page served on localhost, Debian's
// Chromium driven by playwright-core, the program's transcript as the page
// receives it, canvas pixels, screenshots kept as artefacts, and a record of
// the measurements.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { before, after } from 'node:test';
import { chromium } from 'playwright-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const artifacts = process.env.KORV_WEB_ARTIFACTS || path.join(root, 'build', 'web-artifacts');

// The Chromium on the PATH (no browser is downloaded).
export function chromiumPath() {
  if (process.env.KORV_CHROMIUM) return process.env.KORV_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on the PATH (apt-get install chromium)');
}

// The page's address: KORV_WEB_URL, or a server of our own on a free port;
// with a directory, always a server of our own for that copy of the page.
export async function startServer(directory) {
  if (process.env.KORV_WEB_URL && !directory) return { url: process.env.KORV_WEB_URL.replace(/\/$/, ''), stop() {} };
  const child = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', directory || path.join(root, 'web')],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  const port = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('the web server did not start')), 10000);
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /port (\d+)/.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve(Number(m[1]));
      }
    });
    child.on('exit', (code) => reject(new Error(`the web server ended (${code})`)));
  });
  return { url: `http://127.0.0.1:${port}`, stop() { child.kill(); } };
}

export async function launchBrowser() {
  // As root (CI) Chromium runs only without its sandbox; a container's small
  // /dev/shm would make it crash.
  const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  const args = ['--disable-dev-shm-usage'];
  if (asRoot) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumPath(), args });
}

// The page server and the browser a test file shares, started before its
// first test and stopped, with its measurements saved, after the last.
export function sharedPageAndBrowser() {
  const shared = { server: null, browser: null };
  before(async () => {
    shared.server = await startServer();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    saveMeasurements();
    if (shared.browser) await shared.browser.close();
    if (shared.server) shared.server.stop();
  });
  return shared;
}

// Measurements, added to measurements.json among the artefacts at the end
// (each test file adds its own).
export const measured = {};
export function saveMeasurements() {
  fs.mkdirSync(artifacts, { recursive: true });
  const file = path.join(artifacts, 'measurements.json');
  let all = {};
  try {
    all = JSON.parse(fs.readFileSync(file, 'utf8'));
  } catch {
    // the first file to write them
  }
  fs.writeFileSync(file, JSON.stringify({ ...all, ...measured }, null, 2) + '\n');
}

// The browser profiles of the layout tests: phones both ways, tablets both
// ways, a touch laptop (a touch screen, but a touchpad as its main pointer:
// Chromium's touch emulation would make touch the main pointer, so the
// laptop has its touch points without it) at three zoom factors of its
// system, and a desktop at 400 % zoom (1280x1024 seen as 320x256, WCAG
// 1.4.10). keys: the on-screen keys show by themselves; scrolls: the page
// may scroll to what does not fit; minScreen: the least screen (CSS px).
const touchLaptop = (dpr) => ({
  viewport: { width: 1366, height: 657 }, deviceScaleFactor: dpr, isMobile: false, hasTouch: false,
  touchPoints: 10, keys: false, minScreen: [640, 480],
});
export const touchDevices = {
  'phone-portrait': { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true, keys: true, minScreen: [380, 285] },
  'phone-landscape': { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true, keys: true, minScreen: [280, 210] },
  'small-phone-landscape': { viewport: { width: 667, height: 375 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, keys: true, minScreen: [220, 165] },
  'tablet-portrait': { viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, keys: true, minScreen: [800, 600] },
  'tablet-landscape': { viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, keys: true, minScreen: [600, 450] },
  'touch-laptop': touchLaptop(1),
  'touch-laptop-125': touchLaptop(1.25),
  'touch-laptop-150': touchLaptop(1.5),
  'zoom-400': { viewport: { width: 320, height: 256 }, deviceScaleFactor: 4, isMobile: false, hasTouch: false, keys: false, scrolls: true,
    showKeys: true, minScreen: [160, 120] },
};

// A browser context for one of the profiles above.
export async function deviceContext(browser, device, extra = {}) {
  const { keys, scrolls, minScreen, touchPoints, showKeys, ...options } = touchDevices[device];
  const context = await browser.newContext({ ...options, ...extra });
  if (touchPoints) {
    await context.addInitScript((n) => Object.defineProperty(Navigator.prototype, 'maxTouchPoints', { get: () => n }), touchPoints);
  }
  return context;
}

// One program in the page, with its transcript.
export class ProgramPage {
  constructor(page, name) {
    this.page = page;
    this.name = name;
    this.errors = [];
    this.seen = 0;   // transcript lines before this index have been looked at
    page.on('pageerror', (e) => this.errors.push(e.message));
    if (process.env.KORV_WEB_CONSOLE) page.on('console', (m) => console.log(`[${name}] ${m.text()}`));
  }

  async open(baseUrl, program) {
    await this.page.goto(`${baseUrl}/?program=${program}&transcript`);
    this.seen = 0;
    await this.page.waitForFunction(() => window.Module && Module.korv && Module.korv.screen.frames > 0,
      null, { timeout: 15000 });
  }

  // The first transcript line from the last one found on whose event (the
  // line without its stamp) matches; with the page's clock when it arrived.
  async waitFor(pattern, timeout = 30000) {
    const source = pattern instanceof RegExp ? pattern.source : pattern;
    let handle;
    try {
      handle = await this.page.waitForFunction(([src, from]) => {
        const lines = Module.korv.transcript;
        const re = new RegExp(src);
        for (let i = from; i < lines.length; i++) {
          const event = lines[i].line.replace(/^\d+ /, '');
          if (re.test(event)) return { index: i, at: lines[i].at, event };
        }
        return false;
      }, [source, this.seen], { timeout, polling: 20 });
    } catch (e) {
      // The transcript so far, for whoever reads the failure.
      const lines = await this.saveTranscript().catch(() => []);
      const tail = lines.slice(-8).map((l) => l.event).join(' | ');
      throw new Error(`${this.name}: no transcript line /${source}/ (last: ${tail}): ${e.message}`);
    }
    const found = await handle.jsonValue();
    this.seen = found.index + 1;
    return found;
  }

  // The transcript as the page received it (the page's clock in ms, then
  // the line), into <name>-transcript.txt among the artefacts.
  async saveTranscript() {
    const lines = await this.transcript();
    fs.mkdirSync(artifacts, { recursive: true });
    fs.writeFileSync(path.join(artifacts, `${this.name}-transcript.txt`),
      lines.map((l) => `${l.at.toFixed(1)} ${l.event}`).join('\n') + '\n');
    return lines;
  }

  // All transcript lines so far: { at, event }.
  async transcript() {
    return this.page.evaluate(() => Module.korv.transcript.map((x) => ({ at: x.at, event: x.line.replace(/^\d+ /, '') })));
  }

  // The canvas's pixels (exactly pc::render_rgb's output) as RGBA.
  async pixels() {
    // As base64: a long array of numbers would hold the page up while it is
    // serialised, and with it the program and its sound.
    const shot = await this.page.evaluate(() => {
      const c = document.getElementById('screen');
      const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let text = '';
      for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
      return { width: c.width, height: c.height, rgba: btoa(text) };
    });
    return { width: shot.width, height: shot.height, rgba: Buffer.from(shot.rgba, 'base64') };
  }

  // A screenshot of the page and the canvas's own pixels as PNG files.
  async shot(name) {
    fs.mkdirSync(artifacts, { recursive: true });
    await this.page.screenshot({ path: path.join(artifacts, `${name}.png`) });
    const dataUrl = await this.page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
    fs.writeFileSync(path.join(artifacts, `${name}-screen.png`), Buffer.from(dataUrl.split(',')[1], 'base64'));
  }

  // A key of the on-screen keyboard, by its name, tapped with a finger.
  async tapKey(name) {
    await this.page.getByRole('button', { name, exact: true }).tap();
  }

  // Text typed with taps on the on-screen keyboard (letters, spaces, and
  // the characters on its keys).
  async tapText(text) {
    for (const c of text) await this.tapKey(c === ' ' ? 'Space' : c.toUpperCase());
  }

  // A tap for a menu that empties the keyboard buffer before it reads.
  async menuTap(name) {
    await this.tapKey(name);
    await this.waitFor(/^key /);
  }

  async typeKeys(text) {
    await this.page.keyboard.type(text, { delay: 15 });
  }

  async press(key) {
    await this.page.keyboard.press(key);
  }

  // A key for a menu that empties the keyboard buffer before it reads: the
  // next key only once the program has read this one.
  async menuKey(key) {
    await this.page.keyboard.press(key);
    await this.waitFor(/^key /);
  }

  // Until the files the program wrote are in IndexedDB.
  async filesKept() {
    await this.page.waitForFunction(() => {
      const d = Module.korv.disks;
      return !d.syncing && d.timer === null;
    }, null, { timeout: 10000 });
  }
}

// The pixels that differ between two snapshots, within rows top..bottom.
export function changedPixels(a, b, top = 0, bottom = a.height) {
  if (a.width !== b.width || a.height !== b.height) return a.width * a.height;
  let n = 0;
  for (let y = top; y < bottom; y++) {
    for (let x = 0; x < a.width; x++) {
      const i = 4 * (y * a.width + x);
      if (a.rgba[i] !== b.rgba[i] || a.rgba[i + 1] !== b.rgba[i + 1] || a.rgba[i + 2] !== b.rgba[i + 2]) n++;
    }
  }
  return n;
}

// How long the waits of the transcript lasted: from each "delay N" line to the
// next line (the first thing the program did after it).
export function delayDurations(lines) {
  const out = [];
  for (let i = 0; i + 1 < lines.length; i++) {
    const m = /^delay (\d+)$/.exec(lines[i].event);
    if (m) out.push({ hundredths: Number(m[1]), ms: lines[i + 1].at - lines[i].at });
  }
  return out;
}

// The text of each page of a PDF, by poppler's pdftotext (Debian's poppler-utils).
export function pdfPages(file) {
  const count = Number(/^Pages:\s+(\d+)/m.exec(execFileSync('pdfinfo', [file], { encoding: 'utf8' }))[1]);
  const pages = [];
  for (let n = 1; n <= count; n++) {
    pages.push(execFileSync('pdftotext', ['-layout', '-f', String(n), '-l', String(n), file, '-'], { encoding: 'utf8' }));
  }
  return pages;
}
