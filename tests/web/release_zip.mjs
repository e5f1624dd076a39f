// SPDX-License-Identifier: GPL-2.0-or-later
// The web release as a school puts it on a plain static server: the zip
// (build/korvanto-web-VERSION.zip) unpacked and served by tools/web_ci.sh at
// KORV_WEB_URL. What it holds, and that the game plays from it in Chromium:
// to the main menu and into a journey, then the editor by its link.
//
//   KORV_WEB_URL=http://127.0.0.1:PORT KORV_WEB_RELEASE=DIR node --test tests/web/release_zip.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { sharedPageAndBrowser, ProgramPage } from './page_driver.mjs';

const release = process.env.KORV_WEB_RELEASE;
const shared = sharedPageAndBrowser();

test('the release holds the page, its compressed copies, a README, the credits and the licence', () => {
  assert.ok(release && process.env.KORV_WEB_URL, 'KORV_WEB_RELEASE and KORV_WEB_URL name the unpacked release and its server');
  for (const f of ['index.html', 'service_worker.js', 'manifest.webmanifest', 'build/korvplay.wasm', 'build/quizmake.wasm',
    'build/korvset.wasm', 'build/korvanto.data', 'build/offline_files.js', 'README.txt', 'CREDITS.txt', 'LICENSE'])
    assert.ok(fs.existsSync(path.join(release, f)), `${f} is missing`);
  for (const f of ['index.html', 'build/korvplay.wasm', 'build/korvplay.js', 'build/korvanto.data'])
    assert.ok(fs.statSync(path.join(release, `${f}.gz`)).size < fs.statSync(path.join(release, f)).size, `${f}.gz`);
  const readme = fs.readFileSync(path.join(release, 'README.txt'), 'utf8');
  for (const words of ['application/wasm', 'gzip_static on;', 'python3 -m http.server', 'offline'])
    assert.ok(readme.includes(words), `README.txt does not say ${words}`);
  assert.match(fs.readFileSync(path.join(release, 'CREDITS.txt'), 'utf8'), /GeoNames/);
  // Every file the service worker keeps is in the release.
  const listed = fs.readFileSync(path.join(release, 'build/offline_files.js'), 'utf8');
  for (const [, f] of listed.matchAll(/^ {4}'([^']+)',$/gm)) assert.ok(fs.existsSync(path.join(release, f)), `${f} is listed, not shipped`);
});

test('the game plays from the release on a plain static server', async () => {
  const context = await shared.browser.newContext();
  const game = new ProgramPage(await context.newPage(), 'release-korvplay');
  await game.open(shared.server.url, 'korvplay');
  await game.waitFor(/^tune "/);
  await game.menuKey('x');
  await game.waitFor(/^picture "menu1" -> 1$/);
  await game.menuKey('Space');
  await game.menuKey('Enter');
  await game.waitFor(/^text 0 23 3 0 0 "Which state comes next\?/);
  await game.shot('release-journey');
  const editor = new ProgramPage(await context.newPage(), 'release-quizmake');
  await editor.open(shared.server.url, 'quizmake');
  await editor.waitFor(/^(picture|text) /);
  assert.deepEqual([...game.errors, ...editor.errors], []);
  await context.close();
});
