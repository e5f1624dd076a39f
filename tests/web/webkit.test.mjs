// SPDX-License-Identifier: GPL-2.0-or-later
// The page in WebKitGTK (the engine of every browser on an iPad), driven
// through WebKitWebDriver: the page's own program links lead to a program
// that starts, again and again (a sync left open by the page before must
// never hold the next one at "Downloading data"), and with no key the title
// goes on to the main menu; the worksheets are made for printing and a made
// link's QR code reads back as the link (WebKitWebDriver cannot print to
// PDF: the pages themselves are checked in Chromium and Firefox). Needs a
// display (tools/web_ci.sh runs it under xvfb-run).
import { test, before, after } from 'node:test';
import jsQR from 'jsqr';
import assert from 'node:assert/strict';
import path from 'node:path';
import { artifacts, startServer, measured, saveMeasurements } from './page_driver.mjs';
import { WebDriverSession } from './webdriver_client.mjs';

let server;
let webkit;

before(async () => {
  server = await startServer();
  webkit = await WebDriverSession.startWebKit();
  measured.webkitVersion = webkit.version;
});

after(async () => {
  saveMeasurements();
  if (webkit) await webkit.close();
  if (server) server.stop();
});

// Until the program of this name draws, and its transcript has a line like
// the pattern; the page's clock at that line.
async function programShows(program, pattern, timeoutMs) {
  return webkit.until(`
    const p = new URLSearchParams(location.search).get('program') || 'korvplay';
    if (p !== ${JSON.stringify(program)} || !window.Module || !Module.korv || !Module.korv.screen.frames) return false;
    const line = Module.korv.transcript.find((l) => ${pattern}.test(l.line.replace(/^\\d+ /, '')));
    return line ? { at: line.at, status: document.getElementById('status').textContent } : false;`,
  timeoutMs, `${program}: ${pattern}`);
}

// A click on the page's link to the program. (The link keeps the address's
// own words: the transcript the tests read is added to it first.)
async function follow(program) {
  await webkit.run(`document.querySelectorAll('#programs a').forEach((a) => { a.href += '&transcript'; }); return true;`);
  await webkit.click(`#programs a[data-program="${program}"]`);
}

test('WebKit: the page\'s program links start their programs, one after another', async () => {
  await webkit.go(`${server.url}/?program=korvplay&transcript`);
  await programShows('korvplay', /^tune "/, 30000);
  const started = Date.now();
  await follow('quizmake');
  await programShows('quizmake', /^picture "qmenu" -> 1$/, 30000);
  await follow('korvset');
  await programShows('korvset', /^text 29 2 /, 30000);
  await follow('korvplay');
  const shown = await programShows('korvplay', /^tune "/, 30000);
  measured.webkitThreeLinksMs = Date.now() - started;
  assert.doesNotMatch(shown.status, /did not come/, 'the kept files came');
  await webkit.screenshot(path.join(artifacts, 'webkit-after-links.png'));
});

test('WebKit: with no key the title goes on to the main menu', async () => {
  await webkit.go(`${server.url}/?program=korvplay&transcript`);
  const tune = await programShows('korvplay', /^tune "/, 30000);
  const menu = await programShows('korvplay', /^picture "menu1" -> 1$/, 40000);
  measured.webkitTitleToMenuMs = menu.at - tune.at;
  await webkit.screenshot(path.join(artifacts, 'webkit-main-menu.png'));
});

test('WebKit: the worksheets are put to print, and a made link\'s QR code reads as the link', async () => {
  await webkit.go(`${server.url}/?program=korvplay`);
  await webkit.until('return window.Module && Module.korv && Module.korv.disks.ready && Module.korv.screen.frames > 0',
    30000, 'the game starts');
  await webkit.run(`
    window.print = () => { window.printCalls = (window.printCalls || 0) + 1; };
    document.getElementById('class').open = true;
    return true;`);
  // (Opened, the panel lists the sets to print.)
  await webkit.until('return document.querySelector("#sheet-set option[value=\'CAPITALS.QST\']")', 10000, 'the sets to print');
  const sheets = await webkit.run(`
    const area = () => document.getElementById('print-area');
    document.getElementById('print-map').click();
    const map = { pages: area().querySelectorAll('.print-page').length, numbers: area().querySelectorAll('.map-number').length,
                  picture: area().querySelector('.map-box img').src.slice(0, 22),
                  key: area().querySelector('.answer-key').textContent.includes('48.Wyoming') };
    document.getElementById('sheet-set').value = 'CAPITALS.QST';
    document.getElementById('print-set').click();
    const pages = area().querySelectorAll('.print-page');
    return { map, pages: pages.length, questions: pages[0].querySelectorAll('.question').length,
             first: pages[0].querySelector('.question').textContent, last: pages[1].textContent.trim().slice(-10),
             calls: window.printCalls };`);
  assert.deepEqual(sheets, {
    map: { pages: 2, numbers: 96, picture: 'data:image/png;base64,', key: true },
    pages: 2, questions: 20, first: 'Which state has Boise as its capital?', last: '20.Montana', calls: 2,
  });
  await webkit.click('#link-make');
  await webkit.until('return !document.getElementById("link-qr").hidden', 10000, 'the QR code');
  const shot = await webkit.run(`
    const c = document.getElementById('link-qr');
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return { width: c.width, height: c.height, rgba: btoa(text), link: document.getElementById('link-out').value };`);
  const read = jsQR(new Uint8ClampedArray(Buffer.from(shot.rgba, 'base64')), shot.width, shot.height);
  assert.ok(read, 'the QR code does not read');
  assert.match(shot.link, /#journeys=states&timer=on&region=all$/);
  assert.equal(read.data, shot.link);
});
