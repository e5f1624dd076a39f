// SPDX-License-Identifier: GPL-2.0-or-later
// The page offline: after one visit the service worker has the page, the
// three programs and the disks, so the page loads and a journey starts with
// the network gone; a new version of the page replaces the old one's cache
// when the page is told to use it. The manifest makes the page installable.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import { root, sharedPageAndBrowser, measured, ProgramPage, startServer } from './page_driver.mjs';

const shared = sharedPageAndBrowser();
const listFile = path.join(root, 'web', 'build', 'offline_files.js');

const versionOf = (text) => /version: '([^']+)'/.exec(text)[1];

// Until the service worker controls the page; then the page's caches.
async function offlineReady(page) {
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.ready.then(() => true), null, { timeout: 30000 });
  await page.evaluate(() => navigator.serviceWorker.ready);
  if (!(await page.evaluate(() => !!navigator.serviceWorker.controller))) {
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.korv && Module.korv.screen.frames > 0);
  }
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null, { timeout: 30000 });
  return page.evaluate(async () => {
    const names = await caches.keys();
    const files = [];
    for (const name of names) for (const r of await (await caches.open(name)).keys()) files.push(new URL(r.url).pathname);
    return { names, files };
  });
}

test('after one visit the page loads and plays offline', async () => {
  const context = await shared.browser.newContext();
  const page = await context.newPage();
  const game = new ProgramPage(page, 'korvplay-offline');
  await game.open(shared.server.url, 'korvplay');
  const kept = await offlineReady(page);
  const version = versionOf(fs.readFileSync(listFile, 'utf8'));
  assert.deepEqual(kept.names, [`korvanto-${version}`]);
  for (const f of ['/index.html', '/build/korvplay.wasm', '/build/quizmake.wasm', '/build/korvset.wasm', '/build/korvanto.data', '/manifest.webmanifest'])
    assert.ok(kept.files.includes(f), `${f} is not kept`);
  measured.offlineFiles = kept.files.length;

  await context.setOffline(true);
  await page.reload();
  game.seen = 0;
  await page.waitForFunction(() => window.Module && Module.korv && Module.korv.screen.frames > 0, null, { timeout: 15000 });
  await game.waitFor(/^tune "/);
  await game.menuKey('x');
  await game.waitFor(/^picture "menu1" -> 1$/);
  await game.menuKey('Space');
  await game.menuKey('Enter');
  await game.waitFor(/^text 0 23 3 0 0 "Which state comes next\?/);
  await game.shot('offline-journey');

  // The other programs, by their links, offline too.
  const editor = new ProgramPage(await context.newPage(), 'quizmake-offline');
  await editor.open(shared.server.url, 'quizmake');
  await editor.waitFor(/^picture "qmenu" -> 1$/);
  assert.deepEqual([...game.errors, ...editor.errors], []);
  await context.close();
});

test('a new version replaces the old one and its cache', async () => {
  const context = await shared.browser.newContext();
  const page = await context.newPage();
  const game = new ProgramPage(page, 'korvplay-update');
  await game.open(shared.server.url, 'korvplay');
  const first = await offlineReady(page);
  const original = fs.readFileSync(listFile, 'utf8');
  const next = `${versionOf(original)}-next`;
  try {
    fs.writeFileSync(listFile, original.replace(/version: '[^']+'/, `version: '${next}'`));
    // (The browser looks for a new version when told to; it may not see
    // the change at its first look.)
    const offer = page.getByRole('button', { name: 'Use the new version', exact: true });
    for (let look = 0; look < 20 && !(await offer.isVisible()); look++) {
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
      await page.waitForTimeout(500);
    }
    await offer.waitFor({ timeout: 10000 });
    assert.deepEqual((await page.evaluate(() => caches.keys())).sort(), [...first.names, `korvanto-${next}`].sort(),
      'the old version runs on while the new one waits');
    await Promise.all([page.waitForEvent('load'), offer.click()]);
    await page.waitForFunction((n) => caches.keys().then((k) => k.length === 1 && k[0] === n), `korvanto-${next}`, { timeout: 20000, polling: 200 });
    await page.waitForFunction(() => window.Module && Module.korv && Module.korv.screen.frames > 0, null, { timeout: 15000 });
  } finally {
    fs.writeFileSync(listFile, original);
  }
  assert.deepEqual(game.errors, []);
  await context.close();
});

// A copy of the page whose files are a year old: a browser holds such files
// as fresh in its HTTP cache for weeks without asking the server.
function oldCopyOfThePage() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'korv-web-'));
  fs.cpSync(path.join(root, 'web'), dir, { recursive: true });
  const yearAgo = new Date(Date.now() - 365 * 24 * 3600 * 1000);
  const age = (d) => {
    for (const entry of fs.readdirSync(d, { withFileTypes: true })) {
      const p = path.join(d, entry.name);
      if (entry.isDirectory()) age(p);
      fs.utimesSync(p, yearAgo, yearAgo);
    }
  };
  age(dir);
  return { dir, yearAgo };
}

test('a new version whose files changed (with old times) is installed with the new files', async () => {
  const { dir, yearAgo } = oldCopyOfThePage();
  const server = await startServer(dir);
  const context = await shared.browser.newContext();
  try {
    const page = await context.newPage();
    const game = new ProgramPage(page, 'korvplay-changed-files');
    await game.open(server.url, 'korvplay');
    await offlineReady(page);
    // The next build: the page's style and the program's loader changed,
    // their times as old as before.
    const marker = `/* build ${Date.now()} */`;
    for (const f of ['style.css', 'build/korvplay.js']) {
      const file = path.join(dir, f);
      fs.appendFileSync(file, `\n${marker}\n`);
      fs.utimesSync(file, yearAgo, yearAgo);
    }
    const list = path.join(dir, 'build', 'offline_files.js');
    const next = `${versionOf(fs.readFileSync(list, 'utf8'))}-changed`;
    fs.writeFileSync(list, fs.readFileSync(list, 'utf8').replace(/version: '[^']+'/, `version: '${next}'`));
    const offer = page.getByRole('button', { name: 'Use the new version', exact: true });
    for (let look = 0; look < 20 && !(await offer.isVisible()); look++) {
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
      await page.waitForTimeout(500);
    }
    await offer.waitFor({ timeout: 10000 });
    const kept = await page.evaluate(async (name) => {
      const cache = await caches.open(name);
      const text = async (f) => (await cache.match(new URL(f, location.href).href)).text();
      return { css: await text('style.css'), js: await text('build/korvplay.js') };
    }, `korvanto-${next}`);
    assert.ok(kept.css.includes(marker), 'the new version kept the old style.css');
    assert.ok(kept.js.includes(marker), 'the new version kept the old korvplay.js');
    assert.deepEqual(game.errors, []);
  } finally {
    await context.close();
    server.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('the manifest names the page, its icons and how it opens', async () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(root, 'web', 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.name, 'Korvanto');
  assert.equal(manifest.display, 'standalone');
  assert.ok(manifest.start_url);
  for (const icon of manifest.icons) {
    const png = fs.readFileSync(path.join(root, 'web', icon.src));
    const [w, h] = icon.sizes.split('x').map(Number);
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [w, h], icon.src);
  }
  assert.ok(manifest.icons.some((i) => i.sizes === '512x512') && manifest.icons.some((i) => i.sizes === '192x192'));
});
