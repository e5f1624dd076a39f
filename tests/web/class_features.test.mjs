// SPDX-License-Identifier: GPL-2.0-or-later
// The page's features for the class and its teacher: the trip log after a
// journey played by taps (its record made inside the game from the same
// events as the desktop's results.csv), its CSV download and its print page;
// the worksheets as Chromium prints them to PDF (read back with poppler's
// pdftotext); the region chooser, assignment links, the colour-safe palette
// and read-aloud.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import jsQR from 'jsqr';
import fs from 'node:fs';
import path from 'node:path';
import { sharedPageAndBrowser, measured, ProgramPage, touchDevices, artifacts, root, pdfPages } from './page_driver.mjs';

const shared = sharedPageAndBrowser();

async function openOn(options, program, query = '') {
  const context = await shared.browser.newContext(options);
  const page = await context.newPage();
  const run = new ProgramPage(page, `${program}-class`);
  await page.goto(`${shared.server.url}/?program=${program}&transcript${query}`);
  await page.waitForFunction(() => window.Module && Module.korv && Module.korv.screen.frames > 0, null, { timeout: 15000 });
  return { context, page, run };
}

test('a journey played by taps leaves its record in the trip log', async () => {
  const { context, page, run } = await openOn({ ...touchDevices['phone-portrait'], acceptDownloads: true }, 'korvplay');
  assert.equal(await page.locator('#help').getAttribute('open'), '', '"How to play" opens on a first visit');
  await page.locator('#help summary').tap();
  await run.waitFor(/^tune "/);
  await run.menuTap('Space');                     // past the title tune
  await run.waitFor(/^picture "menu1" -> 1$/);
  await run.menuTap('Space');                     // journeys in state mode
  await run.menuTap('Enter');
  const start = /"(.*)"$/.exec((await run.waitFor(/^text 7 18 3 0 0 "(.*)"$/)).event)[1];
  const goal = /"(.*)"$/.exec((await run.waitFor(/^text 5 19 3 0 0 "(.*)"$/)).event)[1];
  await run.waitFor(/^text 0 23 3 0 0 "Which state comes next\?/);
  assert.equal(await page.locator('#hint').textContent(), 'Type the next state and press Enter. Type HELP to see the neighbours.');
  await run.tapText('help');
  await run.tapKey('Enter');
  await run.waitFor(/^text 0 23 3 0 0 "Which state comes next\?/, 30000);
  await run.tapText('zz');
  await run.tapKey('Enter');
  await run.waitFor(/^text 0 24 3 0 0 "Press any key to continue"$/);
  await run.menuTap('Space');
  await run.waitFor(/^text 0 23 3 0 0 "Which state comes next\?/);
  await run.tapKey('Esc');
  await run.waitFor(/^picture "menu1" -> 1$/);

  await page.locator('#trip-log summary').tap();
  const item = page.locator('#trip-list li').first();
  await item.waitFor();
  const text = await item.textContent();
  assert.match(text, new RegExp(`${start} to ${goal} \\(states, clock on, all 50 states\\): left with Esc, 0 moves \\(fewest \\d+\\); wrong: zz; HELP 1 time\\.$`));
  assert.equal(await page.locator('#trip-summary').textContent(), '1 journey, 0 arrived, 1 HELP');

  // The CSV has the desktop's columns, then the pupil's name.
  await page.locator('#pupil-name').fill('Ann');
  await page.locator('#pupil-name').dispatchEvent('change');
  const download = page.waitForEvent('download');
  await page.getByRole('button', { name: 'Download (CSV)' }).tap();
  const file = await download;
  const csv = await (await file.createReadStream()).toArray().then((parts) => Buffer.concat(parts).toString('utf8'));
  const lines = csv.trim().split('\r\n');
  assert.equal(lines[0], 'date,time,activity,names,clock,region,start,goal,result,game_time,moves,shortest,wrong_answers,misspellings,help,set,question,question_text,tries,answer,answers_given,pupil');
  assert.match(lines[1], new RegExp(`^\\d{4}-\\d\\d-\\d\\d,\\d\\d:\\d\\d:\\d\\d,journey,states,on,all,${start},${goal},left,,0,\\d+,zz,,1,,,,,,,$`));
  measured.tripLogRecord = lines[1];

  // Kept between visits.
  await page.reload();
  await page.waitForFunction(() => document.querySelectorAll('#trip-list li').length === 1);
  assert.equal(await page.locator('#help').getAttribute('open'), null, 'and only then');
  assert.deepEqual(run.errors, []);
  await context.close();
});

// The states each region choice sends journeys to (the state table's groups).
const regionStates = {
  northeast: ['Connecticut', 'Delaware', 'Maine', 'Maryland', 'Massachusetts', 'Minnesota', 'New Hampshire', 'New Jersey',
    'New York', 'Pennsylvania', 'Rhode Island', 'Texas', 'Vermont'],
  southeast: ['Alabama', 'Florida', 'Georgia', 'Indiana', 'Kentucky', 'Michigan', 'Mississippi', 'North Carolina', 'Ohio',
    'South Carolina', 'Tennessee', 'Virginia', 'West Virginia'],
  central: ['Arkansas', 'Illinois', 'Iowa', 'Kansas', 'Louisiana', 'Missouri', 'Nebraska', 'North Dakota', 'Oklahoma',
    'South Dakota', 'Wisconsin'],
  west: ['Arizona', 'California', 'Colorado', 'Idaho', 'Montana', 'Nevada', 'New Mexico', 'Oregon', 'Utah', 'Washington',
    'Wyoming', 'Alaska', 'Hawaii'],
  sample: ['Colorado', 'Connecticut', 'Florida', 'New York', 'North Carolina', 'Ohio', 'Washington', 'Hawaii'],
  all: null,
};
const regionValues = { all: 9, northeast: 0, southeast: 1, central: 2, west: 3, sample: 8 };

test('the region chooser writes region.byt, the journeys end inside it, and it is remembered', async () => {
  const { context, page, run } = await openOn({ viewport: { width: 1280, height: 900 } }, 'korvplay');
  await run.waitFor(/^tune "/);
  await run.menuKey(' ');                         // past the title tune
  await run.waitFor(/^picture "menu1" -> 1$/);
  await run.menuKey(' ');                         // the arrow on journeys in state mode
  measured.regionGoals = {};
  for (const [name, states] of Object.entries(regionStates)) {
    await page.locator('#class summary').click();
    await page.selectOption('#region', name);
    await page.waitForFunction((v) => {
      const bytes = Module.korv.disks.readPicture('region.byt');
      return bytes !== null && bytes[0] === v;
    }, regionValues[name]);
    await page.locator('#class summary').click();
    await page.locator('#screen').focus();
    await run.menuKey('Enter');
    await run.waitFor(/^load ".*region\.byt" 2 2 -> 1$/);
    const goal = /"(.*)"$/.exec((await run.waitFor(/^text 5 19 3 0 0 "(.*)"$/)).event)[1];
    measured.regionGoals[name] = goal;
    if (states) assert.ok(states.includes(goal), `${name}: a journey to ${goal}`);
    await run.waitFor(/^text 0 23 3 0 0 "Which state comes next\?/);
    await run.press('Escape');
    await run.waitFor(/^picture "menu1" -> 1$/);
  }
  await page.locator('#class summary').click();
  await page.selectOption('#region', 'west');
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.korv && Module.korv.disks && Module.korv.disks.picturesReady);
  assert.equal(await page.locator('#region').inputValue(), 'west');
  await page.waitForFunction(() => (Module.korv.disks.readPicture('region.byt') || [])[0] === 3);
  assert.deepEqual(run.errors, []);
  await context.close();
});

test('each kind of assignment link reaches its first prompt, then the keyboard is the child\'s', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 1280, height: 900 } });
  const open = async (hash) => {
    const page = await context.newPage();
    const run = new ProgramPage(page, 'korvplay-link');
    await page.goto(`${shared.server.url}/?transcript${hash}`);
    await page.waitForFunction(() => window.Module && Module.korv && Module.korv.screen.frames > 0, null, { timeout: 15000 });
    return { page, run };
  };

  // Journeys with capitals, no clock, in the West.
  let { page, run } = await open('#journeys=capitals&timer=off&region=west');
  await run.waitFor(/^text 0 23 3 0 0 "Which capital comes next\?/, 60000);
  assert.equal(await page.locator('#hint').textContent(), 'Type the next capital and press Enter. Type HELP to see the neighbours.');
  const events = (await run.transcript()).map((l) => l.event);
  assert.ok(!events.includes('text 0 20 2 3 0 "By:"'), 'the clock is off');
  const goal = /"(.*)"$/.exec(events.filter((e) => /^text 5 19 3 0 0 /.test(e)).pop())[1];
  assert.ok(['Phoenix', 'Sacramento', 'Denver', 'Boise', 'Helena', 'Carson City', 'Santa Fe', 'Salem', 'Salt Lake City',
    'Olympia', 'Cheyenne', 'Juneau', 'Honolulu'].includes(goal), `a journey to ${goal}`);
  await page.waitForTimeout(300);
  await run.typeKeys('help');
  await run.waitFor(/^text 3 24 3 0 0 "p"$/);
  await page.close();

  // A set of the question disk, by its name.
  ({ page, run } = await open('#play=CAPITALS'));
  await run.waitFor(/^text 5 \d+ 2 3 0 "CAPITALS"$/, 60000);
  await run.waitFor(/^text 0 23 3 0 0 "Which state has Boise as its capital\?"$/);
  assert.equal(await page.locator('#hint').textContent(), 'Drive with the arrow keys or N, S, E, W; press Enter on the state that answers.');
  const bytes = await page.evaluate(() => Array.from(Module.korv.disks.readSet('CAPITALS.QST')));
  const link = await page.evaluate((b) => KorvPage.sharedSets.linkFor('LINKED', new Uint8Array(b)), bytes);
  await page.close();

  // A set carried by the link, added, then played.
  ({ page, run } = await open(link.replace(/^[^#]*/, '') + '&play'));
  await page.getByRole('button', { name: 'Yes' }).click();
  await run.waitFor(/^text 5 \d+ 2 3 0 "LINKED"$/, 60000);
  await run.waitFor(/^text 0 23 3 0 0 "Which state has Boise as its capital\?"$/);
  await page.waitForTimeout(300);
  await run.press('Escape');
  await run.waitFor(/^key 0x1B$/);
  assert.deepEqual(run.errors, []);
  await context.close();
});

// What a QR code on a canvas of the page reads as (jsQR), or null.
async function readQr(page, selector) {
  await page.locator(`${selector}:not([hidden])`).waitFor();
  const shot = await page.evaluate((sel) => {
    const c = document.querySelector(sel);
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    const box = c.getBoundingClientRect();
    return { width: c.width, height: c.height, rgba: btoa(text), shownWidth: box.width, right: box.right };
  }, selector);
  const read = jsQR(new Uint8ClampedArray(Buffer.from(shot.rgba, 'base64')), shot.width, shot.height);
  return { text: read && read.data, version: read && read.version, shownWidth: shot.shownWidth, right: shot.right };
}

test('"Make a link" shows the QR code of the link it made, and a changed choice takes both away', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  const run = new ProgramPage(page, 'korvplay-link-qr');
  await page.goto(`${shared.server.url}/`);
  await page.waitForFunction(() => window.Module && Module.korv && Module.korv.disks.ready, null, { timeout: 15000 });
  await page.locator('#class summary').click();
  const made = [];
  for (const form of [
    { kind: 'journeys', names: 'capitals', timer: 'off', expect: /^[^#]*\/#journeys=capitals&timer=off&region=all$/ },
    { kind: 'play', set: 'CAPITALS.QST', carry: true, expect: /^[^#]*\/#qsz=CAPITALS:[A-Za-z0-9_-]+&play$/ },
    { kind: 'play', set: 'RIVERS.QST', carry: false, expect: /^[^#]*\/#play=RIVERS$/ },
  ]) {
    await page.locator('#link-kind').selectOption(form.kind);
    if (form.names) {
      await page.locator('#link-names').selectOption(form.names);
      await page.locator('#link-timer').selectOption(form.timer);
    } else {
      await page.locator('#link-set').selectOption(form.set);
      await page.locator('#link-carry').setChecked(form.carry);
    }
    await page.getByRole('button', { name: 'Make the link' }).click();
    await page.waitForFunction(() => document.getElementById('link-out').value !== '');
    const link = await page.locator('#link-out').inputValue();
    assert.match(link, form.expect);
    const qr = await readQr(page, '#link-qr');
    assert.equal(qr.text, link, 'the QR code reads as the link');
    assert.ok(qr.right <= 1280, 'the code stays on the page');
    made.push({ link: link.length, version: qr.version, shownWidth: qr.shownWidth });
  }
  measured.makeLinkQr = made;
  // Another choice: the link and its code go until the next is made.
  await page.locator('#link-kind').selectOption('journeys');
  assert.equal(await page.locator('#link-out').inputValue(), '');
  assert.equal(await page.locator('#link-qr').isHidden(), true);
  assert.deepEqual(run.errors, []);
  await context.close();
});

// Relative luminance under a deuteranopia simulation (Machado et al. 2009).
function deuteranopeLuminance(r, g, b) {
  const lin = (c) => { const v = c / 255; return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; };
  const [R, G, B] = [lin(r), lin(g), lin(b)];
  const clamp = (v) => Math.min(1, Math.max(0, v));
  const s = [clamp(0.367322 * R + 0.860646 * G - 0.227968 * B), clamp(0.280085 * R + 0.672501 * G + 0.047413 * B),
    clamp(-0.011820 * R + 0.042940 * G + 0.968881 * B)];
  return 0.2126 * s[0] + 0.7152 * s[1] + 0.0722 * s[2];
}

test('the colour-safe switch keeps the map\'s colours apart, measured on the screen\'s pixels', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  const run = new ProgramPage(page, 'korvplay-palette');
  await page.goto(`${shared.server.url}/?transcript#journeys=states&timer=on&region=all`);
  await run.waitFor(/^text 0 23 3 0 0 "Which state comes next\?/, 60000);
  await page.waitForTimeout(300);
  // The map's colours: those of the pixels above the summary lines.
  const colours = async () => {
    const shot = await run.pixels();
    const seen = new Map();
    for (let i = 0; i < shot.width * 140 * 4; i += 4) {
      const key = (shot.rgba[i] << 16) | (shot.rgba[i + 1] << 8) | shot.rgba[i + 2];
      seen.set(key, (seen.get(key) || 0) + 1);
    }
    return seen;
  };
  const classic = await colours();
  assert.ok(classic.has(0x55FF55), 'the classic map is green');
  await page.locator('#class summary').click();
  await page.locator('#colour-safe').check();
  await page.waitForFunction(() => {
    const c = document.getElementById('screen').getContext('2d').getImageData(0, 0, 320, 140).data;
    for (let i = 0; i < c.length; i += 4) if (c[i] === 0x00 && c[i + 1] === 0x72 && c[i + 2] === 0xB2) return true;
    return false;
  });
  const safe = await colours();
  assert.ok(!safe.has(0x55FF55) && !safe.has(0xFFFF55) && !safe.has(0xFF5555), 'no green, yellow or red left');
  const [unvisited, visited] = [0x0072B2, 0xE69F00].map((c) => deuteranopeLuminance(c >> 16, (c >> 8) & 255, c & 255));
  assert.ok(safe.has(0xE69F00), 'the start state is visited');
  const ratio = (Math.max(unvisited, visited) + 0.05) / (Math.min(unvisited, visited) + 0.05);
  measured.colourSafeVisitedContrast = Number(ratio.toFixed(2));
  assert.ok(ratio >= 2, `visited and unvisited states ${ratio.toFixed(2)} : 1 apart`);
  await page.reload();
  assert.equal(await page.locator('#colour-safe').isChecked(), true, 'the switch is remembered');
  assert.deepEqual(run.errors, []);
  await context.close();
});

// A move of the car to whichever neighbour the first of the arrows finds:
// the transcript line of the name drawn there.
async function driveOneState(run) {
  for (const key of ['ArrowRight', 'ArrowUp', 'ArrowLeft', 'ArrowDown']) {
    await run.menuKey(key);
    try {
      return await run.waitFor(/^text \d+ 0 2 3 0 "[A-Z]/, 1500);
    } catch {
      // no state that way
    }
  }
  throw new Error('the car found no neighbour');
}

// Read aloud, case by case: how a page is opened and played, then what must
// have been spoken (the same announcements the window's read-aloud makes:
// tests/records/live_region_cases.txt).
const readAloudCases = [
  {
    what: 'a journey turn: the question, not the clock row or the letters typed',
    on: true,
    hash: '#journeys=states&timer=on&region=all',
    async play(run) {
      await run.waitFor(/^text 0 23 3 0 0 "Which state comes next\?/, 60000);
      await run.page.waitForTimeout(300);
      await run.typeKeys('help');
      await run.waitFor(/^text 3 24 3 0 0 "p"$/);
    },
    check(spoken) {
      assert.ok(spoken.some((t) => /Which state comes next\?$/.test(t)), 'the journey\'s question is spoken');
      // The running clock (its row, "Time: DAY n ...") is never said, nor a letter typed.
      assert.ok(!spoken.some((t) => /Time:|DAY +\d+ +\d/.test(t)), 'no clock');
      assert.ok(!spoken.some((t) => t.length < 2), 'no typed letters');
    },
    measure: 'readAloudJourneyTurn',
  },
  {
    what: 'a question: said with the state under the car, then the next state the car reaches',
    on: true,
    hash: '#play=CAPITALS',
    async play(run) {
      await run.waitFor(/^text 0 23 3 0 0 "Which state has Boise as its capital\?"$/, 60000);
      const under = await run.waitFor(/^text \d+ 0 2 3 0 "[A-Z]/);
      await run.page.waitForTimeout(400);
      const next = await driveOneState(run);
      await run.page.waitForTimeout(400);
      return [/"(.*)"$/.exec(under.event)[1], /"(.*)"$/.exec(next.event)[1]];
    },
    check(spoken, [under, next]) {
      // (The link's keys come quickly: the chooser's screen may be in the same announcement.)
      assert.ok(spoken.some((t) => t.endsWith(`Which state has Boise as its capital? ${under}`)), 'the question with the state');
      assert.equal(spoken[spoken.length - 1], next, 'the state moved to');
    },
    measure: 'readAloudQuestion',
  },
  {
    what: 'a map walk step: the name of the state the car reaches',
    on: true,
    hash: '',
    async play(run) {
      await run.waitFor(/^tune "/, 60000);
      await run.menuKey('Space');                  // past the title
      await run.waitFor(/^picture "menu1" -> 1$/);
      await run.page.waitForTimeout(400);
      await run.menuKey('Enter');                  // the map walk with states
      const first = await run.waitFor(/^text \d+ 0 2 3 0 "[A-Z]/);
      await run.page.waitForTimeout(400);
      const next = await driveOneState(run);
      await run.page.waitForTimeout(400);
      return [/"(.*)"$/.exec(first.event)[1], /"(.*)"$/.exec(next.event)[1]];
    },
    check(spoken, [first, next]) {
      assert.ok(spoken.includes('Main menu: Explore the map: states. Space moves the arrow, Return chooses.'), 'the menu');
      assert.deepEqual(spoken.slice(-2), [first, next], 'each state the car reaches');
    },
    measure: 'readAloudWalkStep',
  },
  {
    what: 'nothing when it is off',
    on: false,
    hash: '#journeys=states&timer=on&region=all',
    async play(run) {
      await run.waitFor(/^text 0 23 3 0 0 "Which state comes next\?/, 60000);
      await run.page.waitForTimeout(500);
    },
    check(spoken) {
      assert.deepEqual(spoken, [], 'nothing is spoken when it is off');
    },
  },
];

test('read aloud speaks what the live region announces, and nothing when it is off', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 1280, height: 900 } });
  // speechSynthesis replaced by a recorder of what it is asked to say.
  await context.addInitScript(() => {
    window.spoken = [];
    Object.defineProperty(window, 'speechSynthesis', {
      value: { speak: (u) => window.spoken.push(u.text), cancel: () => {} },
    });
  });
  for (const c of readAloudCases) {
    const page = await context.newPage();
    const run = new ProgramPage(page, 'korvplay-speech');
    await page.addInitScript((v) => localStorage.setItem('korvanto.readAloud', v ? '1' : '0'), c.on);
    await page.goto(`${shared.server.url}/?transcript${c.hash}`);
    const found = await c.play(run);
    const spoken = await page.evaluate(() => window.spoken);
    try {
      c.check(spoken, found);
    } catch (e) {
      e.message = `${c.what}: ${e.message} (spoken: ${JSON.stringify(spoken)})`;
      throw e;
    }
    if (c.measure) measured[c.measure] = spoken;
    assert.deepEqual(run.errors, []);
    await page.close();
  }
  await context.close();
});

// A question's text as the game shows it on its two screen lines, from the .QST bytes.
function questionsOf(bytes) {
  const out = [];
  for (let at = 0; at + 256 <= bytes.length; at += 256) {
    const field = bytes.subarray(at + 9, at + 89);
    const zero = field.indexOf(0);
    const text = field.subarray(0, zero < 0 ? 80 : zero).toString('latin1');
    out.push([text.slice(0, 40).trim(), text.slice(40).trim()].filter(Boolean).join(' '));
  }
  return out;
}

// What the page's controls say: none of it is printed.
const pageChrome = /Print this set|Print a blank map|For the class|Trip log|Question sets|How to play|Keyboard|Sound off/;

const worksheetCases = [
  // A set of three: the questions fit on page 1, the key is page 2; capitals are named with their state.
  { label: 'three capitals on A4', set: 'THREE.QST', from: 'CAPCITY', questions: 3, paper: 'A4', questionPages: 1,
    via: 'panel', answers: ['Columbus (Ohio)', 'Denver (Colorado)', 'Annapolis (Maryland)'] },
  // Twenty questions go on to page 2; the key starts on a page of its own.
  { label: 'CAPITALS on Letter, from the sets list', set: 'CAPITALS.QST', from: 'CAPITALS', questions: 20,
    paper: 'Letter', questionPages: 2, via: 'list', answers: ['Idaho', 'Florida', 'Maine'], last: 'Montana' },
  { label: 'CAPITALS on A4', set: 'CAPITALS.QST', from: 'CAPITALS', questions: 20, paper: 'A4', questionPages: 2,
    via: 'panel', answers: ['Idaho'], last: 'Montana' },
  { label: 'the blank map on A4', map: true, paper: 'A4' },
  { label: 'the blank map on Letter', map: true, paper: 'Letter' },
];

test('"Print this set" and "Print a blank map": the pages Chromium prints, and their text', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  const run = new ProgramPage(page, 'korvplay-worksheets');
  await page.goto(`${shared.server.url}/?transcript`);
  await page.waitForFunction(() => window.Module && Module.korv && Module.korv.disks.ready && Module.korv.screen.frames > 0,
    null, { timeout: 15000 });
  // The print dialogue is not opened: the test prints to PDF what the page put to print.
  await page.evaluate(() => { window.printCalls = 0; window.print = () => { window.printCalls++; }; });
  const bundled = (name) => fs.readFileSync(path.join(root, 'data', 'questions', `${name}.QST`));
  const three = Buffer.from(bundled('CAPCITY').subarray(0, 3 * 256));
  three[0] = 3;
  assert.equal(await page.evaluate((b) => Module.korv.disks.writeSet('THREE.QST', new Uint8Array(b)), [...three]), null);
  fs.mkdirSync(artifacts, { recursive: true });
  measured.worksheetPages = {};

  for (const c of worksheetCases) {
    const calls = await page.evaluate(() => window.printCalls);
    if (c.map) {
      await page.locator('#class summary').click();
      await page.getByRole('button', { name: 'Print a blank map' }).click();
    } else if (c.via === 'list') {
      await page.locator('#sets summary').click();
      await page.locator('#set-list li', { hasText: c.set.replace('.QST', '') }).getByRole('button', { name: 'Print', exact: true }).click();
    } else {
      await page.locator('#class summary').click();
      await page.locator('#sheet-set').selectOption(c.set);
      await page.getByRole('button', { name: 'Print this set' }).click();
    }
    assert.equal(await page.evaluate(() => window.printCalls), calls + 1, `${c.label}: the print dialogue is asked for`);
    // (Each panel is closed again: the next case opens its own.)
    await page.evaluate(() => document.querySelectorAll('details[open]').forEach((d) => { d.open = false; }));
    const file = path.join(artifacts, `worksheet-${c.label.replace(/[^A-Za-z0-9]+/g, '-')}.pdf`);
    fs.writeFileSync(file, await page.pdf({ format: c.paper }));
    const pages = pdfPages(file);
    measured.worksheetPages[c.label] = pages.length;
    for (const text of pages) assert.doesNotMatch(text, pageChrome, `${c.label}: nothing of the page's controls is printed`);

    if (c.map) {
      assert.equal(pages.length, 2, `${c.label}: the blank map and its key, a page each`);
      assert.match(pages[0], /^\s*The United States\s*\n\s*Name:/);
      for (let n = 1; n <= 48; n++) {
        assert.match(pages[0], new RegExp(`(^|\\s)${n}\\.(\\s|$)`), `${c.label}: line ${n} of the list`);
      }
      assert.match(pages[1], /^\s*The United States: answers/);
      for (const [n, name] of [[1, 'Alabama'], [5, 'Colorado'], [41, 'Texas'], [48, 'Wyoming']]) {
        assert.match(pages[1], new RegExp(`(^|\\s)${n}\\.\\s+${name}\\b`), `${c.label}: ${n}. ${name} in the key`);
        assert.doesNotMatch(pages[0], new RegExp(name), `${c.label}: no names on the blank map`);
      }
      assert.doesNotMatch(pages[1], /Alaska|Hawaii/, 'only the 48 states of the main map');
      continue;
    }
    const name = c.set.replace('.QST', '');
    const questions = questionsOf(c.set === 'THREE.QST' ? three : bundled(c.from));
    assert.equal(questions.length, c.questions);
    assert.equal(pages.length, c.questionPages + 1, `${c.label}: ${c.questionPages} page(s) of questions and the key`);
    const questionText = pages.slice(0, c.questionPages).join('\n').replace(/\s+/g, ' ');
    const keyText = pages[c.questionPages];
    assert.match(pages[0], new RegExp(`^\\s*${name}\\s*\\n\\s*Name:`), `${c.label}: the set's name, then a line for the pupil's`);
    let at = 0;
    questions.forEach((q, i) => {
      const found = questionText.indexOf(`${i + 1}. ${q}`, at);
      assert.ok(found >= at, `${c.label}: question ${i + 1} "${q}" in its place`);
      at = found;
      assert.ok(!keyText.replace(/\s+/g, ' ').includes(q), `${c.label}: no question on the key's page`);
    });
    if (c.questionPages > 1) {
      assert.ok(pages[c.questionPages - 1].includes(`${c.questions}.`), 'the last question ends the questions\' pages');
    }
    assert.match(keyText, new RegExp(`^\\s*${name}: answers`), `${c.label}: the key starts its own page`);
    c.answers.forEach((a, i) => assert.match(keyText, new RegExp(`(^|\\n)\\s*${i + 1}\\.\\s+${a.replace(/[()]/g, '\\$&')}\\s*\\n`)));
    if (c.last) assert.match(keyText, new RegExp(`(^|\\n)\\s*${c.questions}\\.\\s+${c.last}\\s*(\\n|$)`));
    c.answers.forEach((a, i) => assert.ok(!questionText.includes(`${i + 1}. ${a} `), `${c.label}: no answer among the questions`));
  }
  assert.deepEqual(run.errors, []);
  await context.close();
});
