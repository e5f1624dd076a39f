// SPDX-License-Identifier: GPL-2.0-or-later
// Measures how much CPU the browser spends on the page while the game waits
// at its main menu, side by side with the floor: a static page of the same
// size. The figure is the CPU time of every thread of the browser's
// processes (from /proc/PID/task/*/schedstat) over the measurement, as a percentage of one core; the page
// gets a key during the title tune (so the audio starts, as for a player)
// and then waits at the menu.
//
//   node tools/measure_web_cpu.mjs [--seconds N] [--max PERCENT]
//
// The page must be built (tools/build_web.sh); playwright-core comes from
// tests/web (npm ci there). With --max the script fails when the page's
// figure is not below PERCENT.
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
for (let i = 2; i < process.argv.length; i++) {
  if (process.argv[i] === '--seconds') seconds = Number(process.argv[++i]);
  else if (process.argv[i] === '--max') max = Number(process.argv[++i]);
  else {
    console.error(`measure_web_cpu: unknown option ${process.argv[i]}`);
    process.exit(2);
  }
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

// CPU time of every thread of the processes, in nanoseconds.
function cpuNs(pids) {
  let total = 0;
  for (const pid of pids) {
    let tasks = [];
    try {
      tasks = fs.readdirSync(`/proc/${pid}/task`);
    } catch {
      continue;   // ended
    }
    for (const task of tasks) {
      try {
        total += Number(fs.readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
      } catch {
        // ended
      }
    }
  }
  return total;
}

async function measure(label, prepare) {
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 1000 } });
    await prepare(page);
    await page.waitForTimeout(5000);   // settle
    // Every process below this one but the web server's: the browser's.
    const pids = processTree(process.pid).filter((pid) => {
      if (pid === process.pid) return false;
      try {
        return !/^python/.test(fs.readFileSync(`/proc/${pid}/comm`, 'utf8'));
      } catch {
        return false;
      }
    });
    const before = cpuNs(pids);
    const start = process.hrtime.bigint();
    await page.waitForTimeout(seconds * 1000);
    const after = cpuNs(pids);
    const ns = Number(process.hrtime.bigint() - start);
    return 100 * (after - before) / ns;
  } finally {
    await browser.close();
  }
}

const server = await startServer();
try {
  let audio = null;
  const figure = await measure('main menu', async (page) => {
    await page.goto(`${server.url}/?program=korvplay&transcript`);
    await page.waitForFunction(() => window.Module && Module.korv && Module.korv.screen.frames > 0, null, { timeout: 20000 });
    const seen = (re) => page.waitForFunction((src) => Module.korv.transcript.some((l) => new RegExp(src).test(l.line)),
      re.source, { timeout: 30000, polling: 50 });
    await seen(/ tune "/);
    await page.locator('#screen').press('x');
    await seen(/ picture "menu1" -> 1$/);
    // The audio's silence runs out before the measurement begins.
    const idle = await page.evaluate(() => Module.korv.speaker.idleSeconds || 0);
    await page.waitForTimeout(1000 * (Math.ceil(idle) + 1));
    audio = await page.evaluate(() => ({
      state: Module.korv.speaker.context ? Module.korv.speaker.context.state : 'none',
      suspends: Module.korv.speaker.stats.suspends,
    }));
  });
  const floor = await measure('static page', async (page) => {
    await page.setContent('<!doctype html><body style="background:#000"><canvas width=320 height=200 ' +
      'style="width:960px;height:720px;background:#00a"></canvas></body>');
  });
  const line = `web page at the main menu: ${figure.toFixed(2)} % of one core over ${seconds} s; ` +
    `a static page ${floor.toFixed(2)} % (audio ${audio.state}, suspended ${audio.suspends} times)`;
  console.log(line);
  if (max !== null && !(figure < max)) {
    console.error(`measure_web_cpu: above the limit of ${max} %`);
    process.exitCode = 1;
  }
} finally {
  server.stop();
}
