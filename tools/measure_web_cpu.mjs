// SPDX-License-Identifier: GPL-2.0-or-later
// Measures the page against its floors, each in a browser of its own in the
// same run, and prints the table:
//
//   first frame  the game's first frame, and the first paint of the page
//                itself, with the processor throttled four times, against
//                the first paint of a static page of the same size
//   idle         the game waiting at its main menu (after a key during the
//                title tune, so that the audio starts as for a player, and
//                after its silence has run out) against the static page
//   tune         the game while its title tune plays (after a click on the
//                screen, which starts the sound but is no key) against a
//                page that plays a square wave
//
// The CPU figure is the time of every thread of the browser's processes
// (from /proc/PID/task/*/schedstat) as a percentage of one core; the browser
// does housekeeping of its own some 25-40 s after a page loads, so a long
// --seconds (60) measures the page at rest, a short one (CI) its first
// seconds, both against the static page measured the same way.
//
//   node tools/measure_web_cpu.mjs [--seconds N] [--max PERCENT]
//                                  [--max-ratio R] [--max-tune-ratio R] [--max-first-frame R]
//   node tools/measure_web_cpu.mjs --long [N]
//
// --long measures only the rest, over N seconds from the load (default 90,
// at least 60): the game and the static page load at the same moment, each
// in its own browser, and both are read every 10 s, so that the table shows
// where the browser's housekeeping falls for each; the figure at rest is
// taken past it (from 50 s on), the other from the game's menu on. It takes
// N + 10 s or so; it is for a person to read, not for CI.
//
// The page must be built (tools/build_web.sh); playwright-core comes from
// tests/web (npm ci there). --max bounds the idle figure itself; the ratio
// options bound the idle, tune and first-frame ratios to their floors (a
// difference of less than a tenth of a percent of one core counts as the floor).
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(path.join(root, 'tests', 'web', 'package.json'));
const { launchBrowser, startServer } = await import(path.join(root, 'tests', 'web', 'page_driver.mjs'));
require.resolve('playwright-core');

let seconds = 10;
let max = null;
let maxRatio = null;
let maxTuneRatio = null;
let maxFirstFrame = null;
let longSeconds = null;
const tuneSeconds = 8;   // the title tune plays some fifteen seconds after the logo
for (let i = 2; i < process.argv.length; i++) {
  const option = process.argv[i];
  const value = () => Number(process.argv[++i]);
  if (option === '--seconds') seconds = value();
  else if (option === '--max') max = value();
  else if (option === '--max-ratio') maxRatio = value();
  else if (option === '--max-tune-ratio') maxTuneRatio = value();
  else if (option === '--max-first-frame') maxFirstFrame = value();
  else if (option === '--long') longSeconds = /^\d+$/.test(process.argv[i + 1] || '') ? value() : 90;
  else {
    console.error(`measure_web_cpu: unknown option ${option}`);
    process.exit(2);
  }
}

if (longSeconds !== null && !(longSeconds >= 60)) {
  console.error('measure_web_cpu: --long needs at least 60 seconds');
  process.exit(2);
}

// A process and all below it.
function processTree(top) {
  const children = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(name));
    } catch {
      // gone meanwhile
    }
  }
  const all = [];
  const queue = [top];
  while (queue.length) {
    const pid = queue.shift();
    all.push(pid);
    queue.push(...(children.get(pid) || []));
  }
  return all;
}

// CPU time of every thread of the processes, in nanoseconds, by thread.
function cpuNs(pids) {
  const times = new Map();
  for (const pid of pids) {
    let tasks = [];
    try {
      tasks = fs.readdirSync(`/proc/${pid}/task`);
    } catch {
      continue;   // ended
    }
    for (const task of tasks) {
      try {
        times.set(`${pid}/${task}`, Number(fs.readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]));
      } catch {
        // ended
      }
    }
  }
  return times;
}

// The time the threads spent between two readings; a thread that ended
// meanwhile is lost (its last time cannot be read), one that started counts whole.
function spent(before, after) {
  let total = 0;
  for (const [task, ns] of after) total += ns - (before.get(task) || 0);
  return total;
}

// The browser's processes now: every one below this one but the web server's.
function browserPids() {
  return processTree(process.pid).filter((pid) => {
    if (pid === process.pid) return false;
    try {
      return !/^python/.test(fs.readFileSync(`/proc/${pid}/comm`, 'utf8'));
    } catch {
      return false;
    }
  });
}

async function measure(prepare, measureSeconds, settleMs = 5000) {
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 1000 } });
    const extra = await prepare(page);
    await page.waitForTimeout(settleMs);
    const before = cpuNs(browserPids());
    const start = process.hrtime.bigint();
    await page.waitForTimeout(measureSeconds * 1000);
    const after = cpuNs(browserPids());
    const ns = Number(process.hrtime.bigint() - start);
    return { percent: 100 * spent(before, after) / ns, extra: extra ? await extra() : null };
  } finally {
    await browser.close();
  }
}

// The time from navigation to a page's first frame, with the processor
// throttled four times (as a slow phone or laptop would be).
async function firstFrame(url, frameAt) {
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 1000 } });
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await routeFloors(page);
    await page.goto(url);
    return await page.waitForFunction(frameAt, null, { timeout: 60000, polling: 20 }).then((h) => h.jsonValue());
  } finally {
    await browser.close();
  }
}

const staticPage = '<!doctype html><body style="background:#000"><canvas width=320 height=200 ' +
  'style="width:960px;height:720px;background:#00a"></canvas></body>';
// The floor of the tune: a square wave of a quiet 440 Hz from a click on, as the page's own speaker makes it.
const squareWavePage = staticPage.replace('</body>', `<script>
  document.addEventListener('pointerdown', () => {
    if (window.floorAudio) return;
    const ctx = new AudioContext({ latencyHint: 'interactive' });
    const osc = ctx.createOscillator();
    osc.type = 'square';
    osc.frequency.value = 440;
    const gain = ctx.createGain();
    gain.gain.value = 0.05;
    osc.connect(gain).connect(ctx.destination);
    osc.start();
    window.floorAudio = ctx;
  });
</script></body>`);

let server = null;
async function routeFloors(page) {
  await page.route(`${server.url}/floor-static.html`, (r) => r.fulfill({ contentType: 'text/html', body: staticPage }));
  await page.route(`${server.url}/floor-square.html`, (r) => r.fulfill({ contentType: 'text/html', body: squareWavePage }));
}

const firstPaint = () => {
  const paint = performance.getEntriesByType('paint').find((e) => e.name === 'first-paint' ||
    e.name === 'first-contentful-paint');
  return paint ? paint.startTime : false;
};

// The browser's processes launched by launch(): the new children of this
// process (the browser itself) and all below them.
async function launchTracked() {
  const children = () => new Set(processTree(process.pid).filter((pid) => {
    try {
      return Number(fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[1]) === process.pid &&
        !/^python/.test(fs.readFileSync(`/proc/${pid}/comm`, 'utf8'));
    } catch {
      return false;
    }
  }));
  const before = children();
  const browser = await launchBrowser();
  const tops = [...children()].filter((pid) => !before.has(pid));
  return { browser, pids: () => tops.flatMap((top) => processTree(top)) };
}

// Every sliceSeconds from t0 (process.hrtime.bigint()) to totalSeconds: the
// seconds since t0 and the CPU time of the browser's threads then.
async function readings(pids, t0, totalSeconds, sliceSeconds) {
  const out = [];
  for (let t = 0; t <= totalSeconds; t += sliceSeconds) {
    const wait = Number(t0 + BigInt(t * 1e9) - process.hrtime.bigint()) / 1e6;
    if (wait > 0) await new Promise((resolve) => setTimeout(resolve, wait));
    out.push({ at: Number(process.hrtime.bigint() - t0) / 1e9, cpu: cpuNs(pids()) });
  }
  return out;
}

// The percentage of one core between the readings taken nearest to two times.
function between(list, from, to) {
  const near = (t) => list.reduce((a, b) => (Math.abs(b.at - t) < Math.abs(a.at - t) ? b : a));
  const a = near(from), b = near(to);
  return b.at > a.at ? 100 * spent(a.cpu, b.cpu) / ((b.at - a.at) * 1e9) : NaN;
}

async function measureLong() {
  const slice = 10;
  const game = await launchTracked();
  const floor = await launchTracked();
  try {
    const gamePage = await game.browser.newPage({ viewport: { width: 1280, height: 1000 } });
    const floorPage = await floor.browser.newPage({ viewport: { width: 1280, height: 1000 } });
    await routeFloors(floorPage);
    const t0 = process.hrtime.bigint();
    const gameReadings = readings(game.pids, t0, longSeconds, slice);
    const floorReadings = readings(floor.pids, t0, longSeconds, slice);
    await Promise.all([gamePage.goto(`${server.url}/?program=korvplay&transcript`), floorPage.goto(`${server.url}/floor-static.html`)]);
    // To the main menu, as a player gets there: a key during the title tune.
    await gamePage.waitForFunction(() => window.Module && Module.korv && Module.korv.screen.frames > 0, null, { timeout: 20000 });
    const seen = (re) => gamePage.waitForFunction((src) => Module.korv.transcript.some((l) => new RegExp(src).test(l.line)),
      re.source, { timeout: 30000, polling: 50 });
    await seen(/ tune "/);
    await gamePage.locator('#screen').press('x');
    await seen(/ picture "menu1" -> 1$/);
    const idleAfter = await gamePage.evaluate(() => Module.korv.speaker.idleSeconds || 0);
    const restFrom = Number(process.hrtime.bigint() - t0) / 1e9 + Math.ceil(idleAfter) + 1;
    const [g, f] = await Promise.all([gameReadings, floorReadings]);
    const audio = await gamePage.evaluate(() => ({
      state: Module.korv.speaker.context ? Module.korv.speaker.context.state : 'none',
      suspends: Module.korv.speaker.stats.suspends,
    }));
    console.log(`idle over ${longSeconds} s from the load, the game and the static page side by side (% of one core)`);
    console.log(`${'seconds'.padEnd(10)} ${'game'.padStart(8)} ${'static'.padStart(8)}`);
    for (let t = 0; t + slice <= longSeconds; t += slice)
      console.log(`${`${t}-${t + slice}`.padEnd(10)} ${between(g, t, t + slice).toFixed(2).padStart(8)} ${between(f, t, t + slice).toFixed(2).padStart(8)}`);
    const menuFrom = Math.min(Math.ceil(restFrom / slice) * slice, longSeconds - slice);
    const rows = [
      [`at rest (50-${longSeconds} s)`, 50],
      [`from the menu (${menuFrom}-${longSeconds} s)`, menuFrom],
    ];
    console.log(`${''.padEnd(34)} ${'game'.padStart(8)} ${'static'.padStart(8)} ${'ratio'.padStart(6)}`);
    const ratio = (a, b) => (a - b < 0.1 ? Math.min(1, b > 0 ? a / b : 1) : a / b);
    for (const [label, from] of rows) {
      const a = between(g, from, longSeconds), b = between(f, from, longSeconds);
      console.log(`${label.padEnd(34)} ${a.toFixed(2).padStart(8)} ${b.toFixed(2).padStart(8)} ${ratio(a, b).toFixed(2).padStart(6)}`);
    }
    console.log(`(the game at its menu from ${restFrom.toFixed(1)} s, its silence over; audio at rest: ${audio.state}, ` +
      `suspended ${audio.suspends} times; each span from the readings nearest its ends)`);
  } finally {
    await game.browser.close();
    await floor.browser.close();
  }
}

server = await startServer();
if (longSeconds !== null) {
  try {
    await measureLong();
  } finally {
    server.stop();
  }
  process.exit(process.exitCode || 0);
}
try {
  // First frames.
  const game = await firstFrame(`${server.url}/?program=korvplay`, () => {
    const screen = window.Module && Module.korv && Module.korv.screen;
    if (!screen || screen.firstFrameAt === null) return false;
    const paint = performance.getEntriesByType('paint').find((e) => e.name === 'first-paint');
    return { frame: screen.firstFrameAt, paint: paint ? paint.startTime : null };
  });
  const floorPaint = await firstFrame(`${server.url}/floor-static.html`, firstPaint);

  // At rest at the main menu.
  let audio = null;
  const idle = await measure(async (page) => {
    await page.goto(`${server.url}/?program=korvplay&transcript`);
    await page.waitForFunction(() => window.Module && Module.korv && Module.korv.screen.frames > 0, null, { timeout: 20000 });
    const seen = (re) => page.waitForFunction((src) => Module.korv.transcript.some((l) => new RegExp(src).test(l.line)),
      re.source, { timeout: 30000, polling: 50 });
    await seen(/ tune "/);
    await page.locator('#screen').press('x');
    await seen(/ picture "menu1" -> 1$/);
    // The audio's silence runs out before the measurement begins.
    const idleAfter = await page.evaluate(() => Module.korv.speaker.idleSeconds || 0);
    await page.waitForTimeout(1000 * (Math.ceil(idleAfter) + 1));
    return () => page.evaluate(() => ({
      state: Module.korv.speaker.context ? Module.korv.speaker.context.state : 'none',
      suspends: Module.korv.speaker.stats.suspends,
    }));
  }, seconds);
  audio = idle.extra;
  const idleFloor = await measure(async (page) => {
    await routeFloors(page);
    await page.goto(`${server.url}/floor-static.html`);
  }, seconds);

  // The title tune, sounding.
  const tune = await measure(async (page) => {
    await page.goto(`${server.url}/?program=korvplay&transcript`);
    await page.waitForFunction(() => window.Module && Module.korv && Module.korv.screen.frames > 0, null, { timeout: 20000 });
    await page.mouse.click(640, 400);
    await page.waitForFunction(() => Module.korv.transcript.some((l) => / tune "/.test(l.line)), null,
      { timeout: 30000, polling: 50 });
    return () => page.evaluate(() => ({
      state: Module.korv.speaker.context ? Module.korv.speaker.context.state : 'none',
      playing: !Module.korv.transcript.some((l) => / stop$/.test(l.line) || / picture "menu1"/.test(l.line)),
    }));
  }, tuneSeconds, 1000);
  const tuneFloor = await measure(async (page) => {
    await routeFloors(page);
    await page.goto(`${server.url}/floor-square.html`);
    await page.mouse.click(640, 400);
  }, tuneSeconds, 1000);

  const ratio = (a, b) => (a - b < 0.1 ? Math.min(1, b > 0 ? a / b : 1) : a / b);
  const rows = [
    ['first frame (ms, 4 x throttle)', game.frame, floorPaint, 'static page, first paint'],
    ['  the page\'s own first paint', game.paint === null ? NaN : game.paint, floorPaint, 'static page, first paint'],
    [`idle at the menu (% over ${seconds} s)`, idle.percent, idleFloor.percent, 'static page'],
    [`title tune (% over ${tuneSeconds} s)`, tune.percent, tuneFloor.percent, 'square-wave page'],
  ];
  console.log(`${'the page'.padEnd(34)} ${'figure'.padStart(8)} ${'floor'.padStart(8)} ${'ratio'.padStart(6)}  floor`);
  for (const [label, a, b, floor] of rows) {
    const r = label.startsWith('first') || label.startsWith(' ') ? a / b : ratio(a, b);
    console.log(`${label.padEnd(34)} ${a.toFixed(2).padStart(8)} ${b.toFixed(2).padStart(8)} ${r.toFixed(2).padStart(6)}  ${floor}`);
  }
  console.log(`(audio at rest: ${audio.state}, suspended ${audio.suspends} times; during the tune: ` +
    `${tune.extra.state}${tune.extra.playing ? '' : ', THE TUNE HAD ENDED'})`);
  const failures = [];
  if (max !== null && !(idle.percent < max)) failures.push(`idle ${idle.percent.toFixed(2)} % is not below ${max} %`);
  if (maxRatio !== null && !(ratio(idle.percent, idleFloor.percent) < maxRatio))
    failures.push(`idle is not below ${maxRatio} x the static page`);
  if (maxTuneRatio !== null && !(ratio(tune.percent, tuneFloor.percent) < maxTuneRatio))
    failures.push(`the tune is not below ${maxTuneRatio} x the square-wave page`);
  if (maxFirstFrame !== null && !(game.frame / floorPaint < maxFirstFrame))
    failures.push(`the first frame is not below ${maxFirstFrame} x the static page's first paint`);
  for (const f of failures) console.error(`measure_web_cpu: ${f}`);
  if (failures.length) process.exitCode = 1;
} finally {
  server.stop();
}
