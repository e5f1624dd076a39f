// SPDX-License-Identifier: GPL-2.0-or-later
// The page in Debian's Firefox ESR, driven through WebDriver BiDi (which
// Firefox speaks itself) by puppeteer-core: with no key the title goes on to
// the main menu, the live region names the menu's item under the arrow, the
// page's program link starts the editor, and the worksheets print on the
// pages they print on in Chromium.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';
import { artifacts, startServer, measured, saveMeasurements, pdfPages } from './page_driver.mjs';

let server;
let firefox;

function firefoxPath() {
  if (process.env.KORV_FIREFOX) return process.env.KORV_FIREFOX;
  for (const name of ['firefox-esr', 'firefox']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no firefox-esr on the PATH (apt-get install firefox-esr)');
}

before(async () => {
  server = await startServer();
  firefox = await puppeteer.launch({ browser: 'firefox', executablePath: firefoxPath(), headless: true });
  measured.firefoxVersion = await firefox.version();
});

after(async () => {
  saveMeasurements();
  if (firefox) await firefox.close();
  if (server) server.stop();
});

// Until the program of this name draws and its transcript has a line like
// the pattern: the page's clock at that line.
async function programShows(page, program, pattern, timeout) {
  const handle = await page.waitForFunction((p, src) => {
    const named = new URLSearchParams(location.search).get('program') || 'korvplay';
    if (named !== p || !window.Module || !Module.korv || !Module.korv.screen.frames) return false;
    const re = new RegExp(src);
    const line = Module.korv.transcript.find((l) => re.test(l.line.replace(/^\d+ /, '')));
    return line ? line.at : false;
  }, { timeout, polling: 100 }, program, pattern.source);
  return handle.jsonValue();
}

test('Firefox: with no key the title goes on to the main menu, and the live region names the item under the arrow', async () => {
  const page = await firefox.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`${server.url}/?program=korvplay&transcript`);
  const tune = await programShows(page, 'korvplay', /^tune "/, 30000);
  const menu = await programShows(page, 'korvplay', /^picture "menu1" -> 1$/, 40000);
  measured.firefoxTitleToMenuMs = menu - tune;
  await page.waitForFunction(() => /^Main menu: Explore the map: states\./.test(document.getElementById('messages').textContent),
    { timeout: 10000 });
  await page.focus('#screen');
  await page.keyboard.press(' ');
  await page.waitForFunction(() => document.getElementById('messages').textContent === 'Road trip: states', { timeout: 10000 });
  await page.screenshot({ path: path.join(artifacts, 'firefox-main-menu.png') });
  assert.deepEqual(errors, []);
  await page.close();
});

test('Firefox: the page\'s link to the editor starts it', async () => {
  const page = await firefox.newPage();
  await page.goto(`${server.url}/?program=korvplay&transcript`);
  await programShows(page, 'korvplay', /^tune "/, 30000);
  await page.evaluate(() => document.querySelectorAll('#programs a').forEach((a) => { a.href += '&transcript'; }));
  await Promise.all([page.waitForNavigation(), page.click('#programs a[data-program="quizmake"]')]);
  await programShows(page, 'quizmake', /^picture "qmenu" -> 1$/, 30000);
  assert.equal(await page.title(), 'Question editor - Korvanto');
  await page.close();
});

test('Firefox: "Print a blank map" and "Print this set" print the pages Chromium prints', async () => {
  // (A first visit of its own: the bundled sets are on its question disk.)
  const context = await firefox.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`${server.url}/?program=korvplay`);
  await page.waitForFunction(() => window.Module && Module.korv && Module.korv.disks.ready && Module.korv.screen.frames > 0,
    { timeout: 30000 });
  // (The print dialogue is not opened: the page's print pages go to PDF.)
  await page.evaluate(() => { window.print = () => { window.printCalls = (window.printCalls || 0) + 1; }; });
  await page.click('#class summary');
  const printed = async (name, paper) => {
    const file = path.join(artifacts, `firefox-${name}.pdf`);
    fs.writeFileSync(file, await page.pdf({ format: paper }));
    return pdfPages(file);
  };
  await page.click('#print-map');
  const map = await printed('blank-map', 'A4');
  assert.equal(map.length, 2, 'the blank map and its key, a page each');
  assert.match(map[0], /^\s*The United States\s*\n\s*Name:/);
  assert.match(map[0], /(^|\s)48\.(\s|$)/);
  assert.doesNotMatch(map[0], /Wyoming/);
  assert.match(map[1], /(^|\s)48\.\s+Wyoming\b/);
  // (Opened, the panel lists the sets to print.)
  await page.waitForSelector('#sheet-set option[value="CAPITALS.QST"]', { timeout: 10000 });
  await page.select('#sheet-set', 'CAPITALS.QST');
  await page.click('#print-set');
  const set = await printed('CAPITALS', 'Letter');
  assert.equal(set.length, 3, 'twenty questions on two pages, the key on the third');
  assert.match(set[0], /^\s*CAPITALS\s*\n\s*Name:/);
  assert.match(set[0], /1\.\s+Which state has Boise as its capital\?/);
  assert.match(set[1], /20\.\s+Which state has Helena as its capital\?/);
  assert.match(set[2], /^\s*CAPITALS: answers/);
  assert.match(set[2], /20\.\s+Montana/);
  assert.doesNotMatch(set[2], /Which state/);
  assert.equal(await page.evaluate(() => window.printCalls), 2);
  measured.firefoxWorksheetPages = { blankMap: map.length, capitals: set.length };
  assert.deepEqual(errors, []);
  await context.close();
});
