// SPDX-License-Identifier: GPL-2.0-or-later
// Question sets shared by a link (#qst=NAME:DATA, DATA the .QST bytes in
// base64url without padding): "Copy link" makes the link of a set; opening
// a link asks before it writes the set (and asks again before it replaces
// one of the same name), makes the disk a question disk when it is none,
// and the set is then played; a damaged link says so in one sentence and
// writes nothing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import jsQR from 'jsqr';
import { root, sharedPageAndBrowser, ProgramPage, measured } from './page_driver.mjs';

const shared = sharedPageAndBrowser();

const bundled = (name) => fs.readFileSync(path.join(root, 'data', 'questions', `${name}.QST`));
const base64url = (bytes) => Buffer.from(bytes).toString('base64url');
const linkTo = (name, bytes) => `${shared.server.url}/#qst=${encodeURIComponent(name)}:${base64url(bytes)}`;

// A page opened at an address, once its disks are ready.
async function openAt(context, address) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(address);
  await page.waitForFunction(() => window.Module && Module.korv && Module.korv.disks.ready, null, { timeout: 15000 });
  return { page, errors };
}

async function dialogText(page) {
  const dialog = page.locator('#share-dialog[open]');
  await dialog.waitFor();
  return (await page.locator('#share-text').textContent()) + ' ' + (await page.locator('#share-question').textContent());
}

const setNames = (page) => page.evaluate(() => Module.korv.disks.listSets());
const setBytes = (page, file) => page.evaluate((f) => Array.from(Module.korv.disks.readSet(f)), file).then(Buffer.from);
const keptInBrowser = (page) => page.waitForFunction(() => !Module.korv.disks.syncing && Module.korv.disks.timer === null);

test('"Copy link" beside a set gives the compressed link that carries it, and its QR code', async () => {
  const context = await shared.browser.newContext();
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: shared.server.url });
  const { page, errors } = await openAt(context, `${shared.server.url}/`);
  await page.click('#sets summary');
  const item = page.locator('#set-list li', { hasText: 'CAPITALS' });
  await item.getByRole('button', { name: 'Copy link', exact: true }).click();
  await page.locator('#set-message', { hasText: 'copied' }).waitFor();
  const link = await page.locator('#share-link').inputValue();
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);
  const m = /^(.*)#qsz=CAPITALS:([A-Za-z0-9_-]+)$/.exec(link);
  assert.ok(m, `not a compressed link: ${link}`);
  assert.equal(m[1], `${shared.server.url}/`);
  assert.deepEqual(zlib.inflateRawSync(Buffer.from(m[2], 'base64url')), bundled('CAPITALS'), 'raw DEFLATE of the set');
  const plain = linkTo('CAPITALS', bundled('CAPITALS'));
  measured.shareLinkChars = { questions: bundled('CAPITALS')[0], plain: plain.length, compressed: link.length };
  assert.ok(link.length * 3 < plain.length, `the compressed link has ${link.length} characters, the plain ${plain.length}`);

  // The QR code reads back as the link.
  await page.getByRole('button', { name: 'Show QR code', exact: true }).click();
  await page.locator('#qr-code:not([hidden])').waitFor();
  const shot = await page.evaluate(() => {
    const c = document.getElementById('qr-code');
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return { width: c.width, height: c.height, rgba: btoa(text) };
  });
  const read = jsQR(new Uint8ClampedArray(Buffer.from(shot.rgba, 'base64')), shot.width, shot.height);
  assert.ok(read, 'the QR code does not read');
  assert.equal(read.data, link);
  measured.shareQrCode = { pixels: shot.width, version: read.version };
  await page.screenshot({ path: path.join(root, 'build', 'web-artifacts', 'share-qr-code.png') });

  // The compressed link brings the set.
  const other = await shared.browser.newContext();
  const { page: page2 } = await openAt(other, link.replace('CAPITALS:', 'FROMQR:'));
  assert.match(await dialogText(page2), /The question set FROMQR \(20 questions\)/);
  await page2.getByRole('button', { name: 'Yes', exact: true }).click();
  await page2.locator('#share-dialog:not([open])').waitFor({ state: 'attached' });
  assert.deepEqual(await setBytes(page2, 'FROMQR.QST'), bundled('CAPITALS'));
  assert.deepEqual(errors, []);
  await other.close();
  await context.close();
});

test('a link adds its set after a yes, and the game plays it', async () => {
  const context = await shared.browser.newContext();
  const bytes = bundled('RIVERS');
  const link = linkTo('FROMLINK', bytes);

  // No: nothing is written.
  let { page, errors } = await openAt(context, link);
  const asked = await dialogText(page);
  assert.match(asked, /FROMLINK/);
  assert.match(asked, new RegExp(`\\b${bytes[0]} questions\\b`));
  assert.match(asked, /Add this set to your question disk\?/);
  await page.getByRole('button', { name: 'No', exact: true }).click();
  assert.ok(!(await setNames(page)).includes('FROMLINK.QST'));
  assert.equal(new URL(page.url()).hash, '', 'the link is forgotten once answered');
  await page.close();

  // Yes: the set, byte for byte.
  ({ page, errors } = await openAt(context, link));
  await dialogText(page);
  await page.getByRole('button', { name: 'Yes', exact: true }).click();
  await page.locator('#share-dialog:not([open])').waitFor({ state: 'attached' });
  assert.deepEqual(await setBytes(page, 'FROMLINK.QST'), bytes);
  await keptInBrowser(page);
  assert.deepEqual(errors, []);
  await page.close();

  // Playable: the game's chooser lists it, and its first question comes up.
  const page2 = await context.newPage();
  const game = new ProgramPage(page2, 'korvplay-shared');
  await game.open(shared.server.url, 'korvplay');
  await game.waitFor(/^tune "/);
  await game.menuKey('x');
  await game.waitFor(/^picture "menu1" -> 1$/);
  for (let i = 0; i < 4; i++) await game.menuKey('Space');       // the question game
  await game.menuKey('Enter');
  await game.waitFor(/CHOOSE A QUESTION FILE TO PLAY/);
  await game.waitFor(/"FROMLINK"/);
  const names = (await game.transcript()).map((l) => /^text 5 (\d+) 3 0 0 "(.*)"$/.exec(l.event)).filter(Boolean);
  const row = Number(names.find((m) => m[2] === 'FROMLINK')[1]);
  for (let r = 4; r < row; r++) await game.menuKey('ArrowDown');
  await game.press('Enter');
  const question = bytes.subarray(9, 9 + 40).toString('latin1').replace(/\0.*$/s, '');
  await game.waitFor(new RegExp(`^text 0 23 3 0 0 "${question.replace(/[.*+?^${}()|[\]\\]/g, '\\$&').slice(0, 20)}`));
  assert.deepEqual(game.errors, []);
  await context.close();
});

test('a set of the same name is replaced only after a second yes', async () => {
  const context = await shared.browser.newContext();
  const parks = bundled('PARKS');
  const link = linkTo('CAPCITY', parks);
  let { page } = await openAt(context, link);
  await dialogText(page);
  await page.getByRole('button', { name: 'Yes', exact: true }).click();
  assert.match(await dialogText(page), /already has a set named CAPCITY.*Replace it/);
  await page.getByRole('button', { name: 'No', exact: true }).click();
  assert.deepEqual(await setBytes(page, 'CAPCITY.QST'), bundled('CAPCITY'), 'kept after a no');
  await page.close();

  ({ page } = await openAt(context, link));
  await dialogText(page);
  await page.getByRole('button', { name: 'Yes', exact: true }).click();
  await dialogText(page);
  await page.getByRole('button', { name: 'Yes', exact: true }).click();
  assert.deepEqual(await setBytes(page, 'CAPCITY.QST'), parks);
  assert.equal((await setNames(page)).filter((n) => n.toUpperCase() === 'CAPCITY.QST').length, 1);
  await context.close();
});

test('a link makes a question disk of a disk that is none, as the editor does', async () => {
  const context = await shared.browser.newContext();
  let { page } = await openAt(context, `${shared.server.url}/`);
  await page.evaluate(() => {
    const d = Module.korv.disks;
    FS.unlink(d.questionDirectory() + '/QUESTION.KRV');
    d.sync();
  });
  await keptInBrowser(page);
  await page.close();

  ({ page } = await openAt(context, linkTo('NEWDISK', bundled('SYMBOLS'))));
  await dialogText(page);
  await page.getByRole('button', { name: 'Yes', exact: true }).click();
  const index = await page.evaluate(() => {
    const d = Module.korv.disks;
    return Array.from(FS.readFile(d.questionDirectory() + '/QUESTION.KRV'));
  });
  assert.equal(index.length, 50);
  const name = Buffer.from(index.slice(17, 33)).toString('latin1').replace(/\0.*$/s, '');
  assert.ok(name.length >= 1 && name.length <= 14, `disk name "${name}"`);
  assert.ok(index.slice(0, 17).every((b) => b === 0) && index.slice(17 + name.length).every((b) => b === 0));
  assert.deepEqual(await setBytes(page, 'NEWDISK.QST'), bundled('SYMBOLS'));
  await context.close();
});

// Damaged links: each says what is wrong in one sentence, and writes nothing.
const one = bundled('NEIGHBOR').subarray(0, 256);
const withCount = (bytes, n) => {
  const b = Buffer.from(bytes);
  b[0] = n;
  return b;
};
const damaged = [
  ['bad base64', () => `${shared.server.url}/#qst=BROKEN:@@@@`],
  ['base64 of impossible length', () => `${shared.server.url}/#qst=BROKEN:AAAAA`],
  ['cut short', () => linkTo('CUT', bundled('CAPCITY')).slice(0, -7)],
  ['wrong size', () => linkTo('SHORT', Buffer.alloc(100, 1))],
  ['count zero', () => linkTo('ZERO', withCount(one, 0))],
  ['count not the records', () => linkTo('THREE', withCount(Buffer.concat([one, Buffer.alloc(256)]), 3))],
  ['more than twenty', () => linkTo('MANY', withCount(Buffer.alloc(21 * 256), 21))],
  ['name of ten letters', () => linkTo('TENLETTERS', one)],
  ['name with a slash', () => linkTo('A/B', one)],
  ['empty name', () => linkTo('', one)],
  ['no colon', () => `${shared.server.url}/#qst=NOCOLON`],
  ['compressed data that does not unpack', () => `${shared.server.url}/#qsz=BROKEN:${base64url(Buffer.from('not deflate at all'))}`],
  ['compressed data that unpacks too long', () => `${shared.server.url}/#qsz=BOMB:${base64url(zlib.deflateRawSync(Buffer.alloc(1 << 20)))}`],
  ['compressed set of the wrong size', () => `${shared.server.url}/#qsz=SHORT:${base64url(zlib.deflateRawSync(Buffer.alloc(300, 1)))}`],
];

test('a damaged link says so in one sentence and writes nothing', async () => {
  const context = await shared.browser.newContext();
  let { page } = await openAt(context, `${shared.server.url}/`);
  const before = await setNames(page);
  await page.close();
  for (const [what, link] of damaged) {
    ({ page } = await openAt(context, link()));
    const text = (await page.locator('#share-dialog[open] #share-text').textContent()).trim();
    assert.ok(text.length > 10 && /\.$/.test(text) && !/[.!?]\s/.test(text), `${what}: "${text}" is not one sentence`);
    assert.match(text, /link/i, what);
    assert.ok(!(await page.getByRole('button', { name: 'Yes', exact: true }).isVisible()), `${what}: asks to add`);
    await page.getByRole('button', { name: 'Close', exact: true }).click();
    assert.deepEqual(await setNames(page), before, `${what}: wrote a set`);
    await page.close();
  }
  await context.close();
});

// One name rule for links and uploads: trimmed, matched without regard to
// case, 1 to 9 characters taken, the first 8 written.
const linkNames = [
  { name: 'NINELETTR', written: 'NINELETT.QST', replaces: false },
  { name: 'CAPCITY ', written: 'CAPCITY.QST', replaces: true },
  { name: 'capcity', written: 'CAPCITY.QST', replaces: true },
  { name: ' RIVERS', written: 'RIVERS.QST', replaces: true },
];
// (NINELETT is on the disk from the links before.)
const uploadNames = [
  { file: 'NINELETTR.QST', written: 'NINELETT.QST', replaces: true },
  { file: ' LEAD.QST', written: 'LEAD.QST', replaces: false },
  { file: 'TRAIL .QST', written: 'TRAIL.QST', replaces: false },
  { file: 'trail.qst', written: 'TRAIL.QST', replaces: true },
];

test('set names: links and uploads keep one rule', async () => {
  const context = await shared.browser.newContext();
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: shared.server.url });
  const parks = bundled('PARKS');
  for (const c of linkNames) {
    const { page, errors } = await openAt(context, linkTo(c.name, parks));
    await dialogText(page);
    await page.getByRole('button', { name: 'Yes', exact: true }).click();
    if (c.replaces) {
      assert.match(await dialogText(page), /already has a set named .*Replace it/, `${JSON.stringify(c.name)} asks before replacing`);
      await page.getByRole('button', { name: 'Yes', exact: true }).click();
    }
    await page.locator('#share-dialog:not([open])').waitFor({ state: 'attached' });
    const names = await setNames(page);
    const same = names.filter((n) => n.toUpperCase() === c.written);
    assert.equal(same.length, 1, `${JSON.stringify(c.name)}: ${names.join(', ')}`);
    assert.deepEqual(await setBytes(page, same[0]), parks);
    assert.deepEqual(errors, []);
    await keptInBrowser(page);
    await page.close();
  }

  const { page, errors } = await openAt(context, `${shared.server.url}/`);
  await page.click('#sets summary');
  // An upload over a set of the same name asks first: yes.
  page.on('dialog', (d) => d.accept());
  // The upload asks before it replaces a set: yes.
  let asked = null;
  page.on('dialog', (d) => {
    asked = d.message();
    d.accept().catch(() => {});
  });
  for (const c of uploadNames) {
    asked = null;
    await page.setInputFiles('#upload', { name: c.file, mimeType: 'application/octet-stream', buffer: parks });
    await page.locator('#set-message', { hasText: `${c.file} is on the question disk now` }).waitFor();
    assert.equal(asked !== null, c.replaces, `${JSON.stringify(c.file)}: asked ${JSON.stringify(asked)}`);
    const names = await setNames(page);
    assert.equal(names.filter((n) => n.toUpperCase() === c.written).length, 1, `${JSON.stringify(c.file)}: ${names.join(', ')}`);
  }
  // The link of an uploaded set is one that every other page takes.
  const item = page.locator('#set-list li', { hasText: 'NINELETT' });
  await item.getByRole('button', { name: 'Copy link', exact: true }).click();
  await page.waitForFunction(() => /#qs[tz]=NINELETT:/.test(document.getElementById('share-link').value));
  const link = await page.locator('#share-link').inputValue();
  await keptInBrowser(page);
  await page.close();
  const other = await shared.browser.newContext();
  const { page: page2 } = await openAt(other, link);
  assert.match(await dialogText(page2), /The question set NINELETT /);
  assert.deepEqual(errors, []);
  await other.close();
  await context.close();
});
