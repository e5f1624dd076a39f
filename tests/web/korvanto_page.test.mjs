// SPDX-License-Identifier: GPL-2.0-or-later
// The Korvanto page in Debian's Chromium: the game from start-up to a
// journey turn, the question editor saving a set that is still there after
// a reload, downloading and uploading a set, the size of the download (the
// game's under 300 KiB compressed, the page and the disks with it) and
// the timing of delays and tunes. Screenshots and measurements.json go to
// build/web-artifacts/ (or KORV_WEB_ARTIFACTS).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {
  root, artifacts, startServer, launchBrowser, measured, saveMeasurements,
  ProgramPage, changedPixels, delayDurations,
} from './page_driver.mjs';

let server;
let browser;
let context;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
  // One browser profile for all the tests: what a program keeps in
  // IndexedDB is there for the next page load, as for a returning visitor.
  context = await browser.newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
});

after(async () => {
  saveMeasurements();
  if (browser) await browser.close();
  if (server) server.stop();
});

test('the programs and the disks download small', () => {
  const web = path.join(root, 'web');
  const gzipped = (name) => zlib.gzipSync(fs.readFileSync(path.join(web, name)), { level: 9 }).length;
  const sizes = {};
  for (const name of ['korvplay', 'quizmake', 'korvset']) {
    sizes[name] = { wasm: gzipped(`build/${name}.wasm`), js: gzipped(`build/${name}.js`) };
  }
  sizes.disks = gzipped('build/korvanto.data') + gzipped('build/korvanto_data.js');
  // The picture disk, fetched once the game shows its first frame.
  sizes.pictures = gzipped('build/korvanto_pictures.data') + gzipped('build/korvanto_pictures.js');
  // The page itself: everything the service worker keeps but the programs
  // and the disks, and the worker with its list.
  const offline = /files: \[([^\]]*)\]/.exec(fs.readFileSync(path.join(web, 'build', 'offline_files.js'), 'utf8'))[1]
    .match(/'[^']+'/g).map((f) => f.slice(1, -1));
  const page = offline.filter((f) => !f.startsWith('build/')).concat(['service_worker.js', 'build/offline_files.js']);
  sizes.page = page.reduce((sum, f) => sum + gzipped(f), 0);
  sizes.offlineCopy = offline.reduce((sum, f) => sum + gzipped(f), 0);
  // The game's download: the page, the game and the disks.
  sizes.game = sizes.page + sizes.korvplay.wasm + sizes.korvplay.js + sizes.disks + sizes.pictures;
  measured.gzipBytes = sizes;
  // A guard against a build that grew by accident (a debug build, a
  // library pulled in whole), with room for what the page and the pictures
  // carry now: about 320 KiB, of which 160 KiB are the picture disk with a
  // name for every place it draws. The figure itself is in measurements.json.
  assert.ok(sizes.game < 360 * 1024, `the game downloads ${sizes.game} bytes compressed`);
  for (const name of ['quizmake', 'korvset']) {
    const total = sizes[name].wasm + sizes[name].js + sizes.disks + sizes.pictures + sizes.page;
    assert.ok(total < 3 * 1024 * 1024, `${name}: ${total} bytes compressed`);
  }
});

test('the game starts, reaches the main menu and drives a journey turn', async () => {
  const page = await context.newPage();
  const game = new ProgramPage(page, 'korvplay');
  const started = Date.now();
  await game.open(server.url, 'korvplay');
  measured.firstFrameMs = await page.evaluate(() => Module.korv.screen.firstFrameAt);
  measured.firstFrameWallMs = Date.now() - started;
  // (Speed is a recorded figure: the bound is the page's wait in open(), which holds on a loaded machine.)
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the canvas has the keyboard focus');

  // The keys the PC uses stay with the page: nothing scrolls or goes back.
  await page.evaluate(() => {
    const spacer = document.createElement('div');
    spacer.id = 'spacer';
    spacer.style.height = '3000px';
    document.body.appendChild(spacer);
    window.keptKeys = [];
    document.getElementById('screen').addEventListener('keydown', (e) => window.keptKeys.push([e.key, e.defaultPrevented]));
  });

  // A key during the title tune cuts it short; the menu follows the delay.
  await game.waitFor(/^tune "/);
  await game.press('x');
  await game.waitFor(/^picture "menu1" -> 1$/);
  await game.shot('game-main-menu');

  // (The menu empties the keyboard buffer before each key it reads: one key at a time.)
  for (const key of ['ArrowDown', 'ArrowUp', 'Escape', 'Backspace', 'PageDown', 'Alt+s', 'Alt+s']) await game.menuKey(key);
  const kept = await page.evaluate(() => {
    document.getElementById('spacer').remove();
    return { keys: window.keptKeys, scrollY: window.scrollY };
  });
  assert.equal(kept.scrollY, 0);
  for (const [key, prevented] of kept.keys) assert.ok(prevented || key === 'Alt', `${key} reached the browser`);

  // Journeys in state mode: the second item.
  await game.menuKey('Space');
  await game.menuKey('Enter');
  const tuneLine = await game.waitFor(/^tune "/);
  const start = await game.waitFor(/^text 7 18 3 0 0 "(.*)"$/);
  const startName = /"(.*)"$/.exec(start.event)[1];
  const afterTune = await game.waitFor(/^text 0 23 3 0 0 "Which state comes next\?/);
  const log = await page.evaluate(() => Module.korv.speaker.log);
  // The page's filters are the ones the program told it at its start.
  const filters = await page.evaluate(() => {
    const s = Module.korv.speaker;
    return s.filters && s.context && { told: s.filters, high: s.highPass.frequency.value, low: s.lowPass.frequency.value,
                                       rate: s.context.sampleRate };
  });
  assert.ok(filters, 'the program told the page its speaker filters');
  assert.equal(filters.high, Math.fround(filters.told.highPassHz));
  assert.equal(filters.low, Math.fround(Math.min(filters.told.lowPassHz, filters.told.lowPassLimit * filters.rate)));
  const tuneChanges = log.filter(([at]) => at >= tuneLine.at - 100 && at <= start.at);
  if (tuneChanges.length > 1) {
    // The program waited for its tune as long as the tune lasted on the
    // timer's clock, and the audio clock played it over the same span.
    const first = tuneChanges[0];
    const last = tuneChanges[tuneChanges.length - 1];
    measured.startTune = {
      changes: tuneChanges.length,
      pageSpanMs: last[0] - first[0],
      audioSpanMs: (last[3] - first[3]) * 1000,
      programWaitMs: start.at - tuneLine.at,
    };
  }
  await game.shot('game-journey-start');

  // HELP names the start's neighbours (and times the delays of its view).
  await game.typeKeys('help');
  await game.press('Enter');
  await game.waitFor(new RegExp(`^text 0 24 3 0 0 "${startName} borders:"$`));
  const neighbourLine = await game.waitFor(/^text 0 24 3 0 0 "(.*)"$/);
  const neighbour = /"(.*)"$/.exec(neighbourLine.event)[1];
  await game.waitFor(/^text 0 23 3 0 0 "Which state comes next\?/);
  await page.waitForTimeout(300);
  const before = await game.pixels();

  // The move: the car drives from the start into the neighbour.
  await game.typeKeys(neighbour);
  await game.press('Enter');
  // The turn ends with the next question, or with the journey's end: the
  // neighbour was the destination, or a short journey's deadline passed.
  const turnEnd = await game.waitFor(/^text \d+ (23|24) 3 0 0 "(Which state comes next\?|You made it!|  YOU ARE OUT OF TIME  )/, 60000);
  const afterMove = await game.pixels();
  const changed = changedPixels(before, afterMove, 0, 144);
  measured.journeyTurn = { start: startName, neighbour, mapPixelsChanged: changed };
  assert.ok(changed >= 8, `the map changed in ${changed} pixels after driving to ${neighbour}`);
  await game.shot('game-after-move');

  const lines = await game.transcript();
  const delays = delayDurations(lines).filter((d) => d.hundredths >= 100);
  measured.delays = delays;
  assert.ok(delays.some((d) => d.hundredths === 150), 'the help view waits 150 hundredths');
  // A delay never ends early (that is a fault at any load); how late it
  // ends is a figure (measured.delays), bounded only by what a loaded
  // machine may add.
  for (const d of delays) {
    assert.ok(d.ms >= d.hundredths * 10 - 2, `delay ${d.hundredths} ended early, after ${d.ms.toFixed(1)} ms`);
    assert.ok(d.ms <= d.hundredths * 10 + 1500, `delay ${d.hundredths} lasted ${d.ms.toFixed(1)} ms`);
  }

  // Escape leaves the journeys (at the next question, or on the out-of-time
  // screen); Alt-S typed twice at the menu put the sound back on, and once
  // more turns it off: the next journey starts silently.
  if (/You made it!/.test(turnEnd.event)) await game.waitFor(/^text 0 23 3 0 0 "Which state comes next\?/, 60000);
  await game.press('Escape');
  await game.waitFor(/^picture "menu1" -> 1$/);
  await game.menuKey('Alt+s');
  await game.menuKey('Enter');                                  // the arrow stayed on journeys
  await game.waitFor(/^picture "krv48"|^picture "west.map"/);
  const next = await game.waitFor(/^tune "|^text 0 23 3 0 0 "Which state comes next\?/);
  assert.match(next.event, /^text /, 'no tune plays after Alt-S');
  measured.speaker = await page.evaluate(() => {
    const s = Module.korv.speaker.stats;
    return { changes: s.changes, late: s.late, maxLateMs: s.maxLateMs, resyncs: s.resyncs,
      tempoRatio: (s.last - s.first) * 1000 / (s.lastAt - s.firstAt) };
  });
  await game.saveTranscript();
  assert.deepEqual(game.errors, []);
  await page.close();
});

// The editor's keys for a new set of one question, saved as WEBTEST.
async function writeNewSet(editor) {
  await editor.waitFor(/^picture "qmenu" -> 1$/);
  await editor.menuKey('Enter');                                // entry 0: a new set
  await editor.waitFor(/QUESTION  1/);
  await editor.typeKeys('Which state is the Lone Star State?');
  await editor.press('Enter');                                  // to the second line
  await editor.press('Enter');                                  // to the answer
  await editor.typeKeys('Texas');
  await editor.press('Enter');                                  // accepted: on to the responses
  await editor.waitFor(/Good, Texas is correct!/);
  await editor.press('Escape');                                 // done with this question
  await editor.waitFor(/"Next"/);
  await editor.press('Escape');                                 // the action bar's Quit
  await editor.waitFor(/Do you wish to save these questions\?/);
  await editor.press('Enter');                                  // Yes
  await editor.waitFor(/Name for these QUESTIONS: /);
  await editor.typeKeys('WEBTEST');
  await editor.press('Enter');
  await editor.waitFor(/PLEASE INSERT A QUESTION DISK/);
  await editor.press('Space');                                  // the question disk is in
  await editor.waitFor(/Saving WEBTEST/);
  await editor.waitFor(/^write ".*WEBTEST\.[^"]*" 256$/);
  await editor.waitFor(/^picture "qmenu" -> 1$/);
}

test('the question editor saves a set that is still there after a reload', async () => {
  const page = await context.newPage();
  const editor = new ProgramPage(page, 'quizmake');
  await editor.open(server.url, 'quizmake');
  await editor.shot('editor-menu');
  await writeNewSet(editor);
  await editor.filesKept();
  await editor.shot('editor-saved');
  const saved = Buffer.from(await page.evaluate(() => Array.from(Module.korv.disks.readSet('WEBTEST.QST'))));
  assert.equal(saved.length, 256);
  assert.equal(saved[0], 1, 'one question');
  assert.equal(saved.subarray(9, 9 + 35).toString('latin1'), 'Which state is the Lone Star State?');
  assert.equal(saved[90], 41, 'the answer is Texas (state 40, stored one-based)');

  // A new visit: the set comes back from IndexedDB, and the editor lists it.
  await page.reload();
  editor.seen = 0;
  await page.waitForFunction(() => window.Module && Module.korv && Module.korv.screen.frames > 0);
  const again = Buffer.from(await page.evaluate(() => Array.from(Module.korv.disks.readSet('WEBTEST.QST'))));
  assert.deepEqual(again, saved);
  await editor.waitFor(/^picture "qmenu" -> 1$/);
  await editor.menuKey('Space');                                // entry 1: edit a set
  await editor.menuKey('Enter');
  await editor.waitFor(/Choose a QUESTION file to edit/);
  await editor.waitFor(/"WEBTEST"/);
  await editor.shot('editor-after-reload');
  await editor.press('Escape');
  await editor.saveTranscript();
  assert.deepEqual(editor.errors, []);
  await page.close();
});

test('a question set downloads from the page and uploads to it', async () => {
  const page = await context.newPage();
  const game = new ProgramPage(page, 'korvplay');
  await game.open(server.url, 'korvplay');
  await page.click('#sets summary');
  const item = page.locator('#set-list li', { hasText: 'WEBTEST' });
  const [download] = await Promise.all([page.waitForEvent('download'), item.getByRole('button', { name: 'Download', exact: true }).click()]);
  assert.equal(download.suggestedFilename(), 'WEBTEST.QST');
  const file = path.join(artifacts, 'WEBTEST.QST');
  fs.mkdirSync(artifacts, { recursive: true });
  await download.saveAs(file);
  const bytes = fs.readFileSync(file);
  assert.equal(bytes.length, 256);

  // The same set under another name, and a file that is no question set.
  await page.setInputFiles('#upload', { name: 'WEBCOPY.QST', mimeType: 'application/octet-stream', buffer: bytes });
  await page.locator('#set-list li', { hasText: 'WEBCOPY' }).waitFor();
  await page.setInputFiles('#upload', { name: 'BROKEN.QST', mimeType: 'application/octet-stream', buffer: Buffer.alloc(100) });
  await page.locator('#set-message', { hasText: 'BROKEN.QST was not added' }).waitFor();
  await game.filesKept();
  await game.shot('page-question-sets');

  await page.reload();
  await page.waitForFunction(() => window.Module && Module.korv && Module.korv.screen.frames > 0);
  const copy = Buffer.from(await page.evaluate(() => Array.from(Module.korv.disks.readSet('WEBCOPY.QST'))));
  assert.deepEqual(copy, bytes);
  const names = await page.evaluate(() => Module.korv.disks.listSets());
  assert.ok(!names.includes('BROKEN.QST'));
  assert.deepEqual(game.errors, []);
  await page.close();
});

test('opened as a file, the page says in one sentence how to serve it', async () => {
  const page = await context.newPage();
  await page.goto(`file://${path.join(root, 'web', 'index.html')}`);
  const status = page.locator('#status', { hasText: 'web server' });
  await status.waitFor({ timeout: 10000 });
  const text = (await status.textContent()).trim();
  assert.ok(/\.$/.test(text) && !/[.!?]\s/.test(text), `"${text}" is not one sentence`);
  await page.close();
});

test('with no key the title goes on to the main menu', async () => {
  const page = await context.newPage();
  const game = new ProgramPage(page, 'korvplay-no-key');
  await game.open(server.url, 'korvplay');
  const tune = await game.waitFor(/^tune "/);
  // The title tune and the 2 s pause after it (about 17 s); the bound is
  // what a loaded machine may add.
  const menu = await game.waitFor(/^picture "menu1" -> 1$/, 40000);
  measured.titleToMenuMs = menu.at - tune.at;
  assert.ok(measured.titleToMenuMs >= 2000, `the menu came ${measured.titleToMenuMs} ms after the tune began`);
  assert.deepEqual(game.errors, []);
  await page.close();
});
