// SPDX-License-Identifier: GPL-2.0-or-later
// The page in WebKitGTK (the engine of every browser on an iPad), driven
// through WebKitWebDriver: the page's own program links lead to a program
// that starts, again and again (a sync left open by the page before must
// never hold the next one at "Downloading data"), and with no key the title
// goes on to the main menu. Needs a display (tools/web_ci.sh runs it under
// xvfb-run).
import { test, before, after } from 'node:test';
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
