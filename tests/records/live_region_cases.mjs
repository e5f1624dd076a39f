// SPDX-License-Identifier: GPL-2.0-or-later
// The page's live region (web/screen_messages.js) against the cases of
// live_region_cases.txt, the same ones the window's read-aloud is checked
// against: each case's events are handed to the page's code on a clock of
// its own, and what it announces must be the case's "say" lines.
//
//   node tests/records/live_region_cases.mjs [CASES_FILE]
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = fs.readFileSync(path.join(here, '..', '..', 'web', 'screen_messages.js'), 'utf8');
const casesFile = process.argv[2] || path.join(here, 'live_region_cases.txt');

function readCases(text) {
  const cases = [];
  for (const line of text.split('\n')) {
    if (line.startsWith('case ')) cases.push({ name: line.slice(5), events: [], said: [] });
    else if (line.startsWith('say ')) cases[cases.length - 1].said.push(line.slice(4));
    else if (/^\d+ /.test(line)) {
      const space = line.indexOf(' ');
      cases[cases.length - 1].events.push({ ms: Number(line.slice(0, space)) * 10, event: line.slice(space + 1) });
    }
  }
  return cases;
}

// The page's code with timers on a clock moved by hand.
function livePage() {
  let now = 0;
  let seq = 0;
  let timers = [];
  const context = {
    KorvPage: {},
    console,
    setTimeout: (fn, ms) => {
      const timer = { due: now + ms, seq: seq++, fn };
      timers.push(timer);
      return timer;
    },
    clearTimeout: (timer) => {
      timers = timers.filter((t) => t !== timer);
    },
  };
  vm.runInNewContext(source, context);
  const said = [];
  context.KorvPage.screenMessages.listeners.push((text) => said.push(text));
  function runUntil(t) {
    for (;;) {
      const due = timers.filter((x) => x.due <= t).sort((a, b) => a.due - b.due || a.seq - b.seq)[0];
      if (!due) break;
      timers = timers.filter((x) => x !== due);
      now = due.due;
      due.fn();
    }
    now = Math.max(now, t);
  }
  return {
    event(ms, line) {
      runUntil(ms);
      context.KorvPage.screenMessages.event(line);
    },
    finish() {
      runUntil(now + 60000);
      return said;
    },
  };
}

let failures = 0;
const cases = readCases(fs.readFileSync(casesFile, 'utf8'));
for (const c of cases) {
  const page = livePage();
  for (const e of c.events) page.event(e.ms, e.event);
  const said = page.finish();
  if (JSON.stringify(said) === JSON.stringify(c.said)) {
    console.log(`ok   ${c.name}`);
  } else {
    failures++;
    console.log(`FAIL ${c.name}\n  said:     ${JSON.stringify(said)}\n  expected: ${JSON.stringify(c.said)}`);
  }
}
if (cases.length === 0) {
  console.log(`no cases in ${casesFile}`);
  failures++;
}
process.exit(failures ? 1 : 0);
