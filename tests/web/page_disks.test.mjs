// SPDX-License-Identifier: GPL-2.0-or-later
// The page's disks: nothing is reported saved that a reload would lose (a
// question location of the Set-up outside the disks this browser keeps is
// refused with a sentence, for uploads and for the editor's saves alike),
// an upload asks before it replaces a set, and "Reset this browser's disks"
// brings back the disks of a first visit.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { root, sharedPageAndBrowser, ProgramPage } from './page_driver.mjs';

const shared = sharedPageAndBrowser();
const parks = fs.readFileSync(path.join(root, 'data', 'questions', 'PARKS.QST'));
const rivers = fs.readFileSync(path.join(root, 'data', 'questions', 'RIVERS.QST'));

async function openPage(context, program = 'korvplay') {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`${shared.server.url}/?program=${program}&transcript`);
  await page.waitForFunction(() => window.Module && Module.korv && Module.korv.disks.ready, null, { timeout: 15000 });
  return { page, errors };
}

const setNames = (page) => page.evaluate(() => Module.korv.disks.listSets());
const setBytes = (page, file) => page.evaluate((f) => Array.from(Module.korv.disks.readSet(f)), file).then(Buffer.from);
const keptInBrowser = (page) => page.waitForFunction(() => !Module.korv.disks.syncing && Module.korv.disks.timer === null);
const setQuestionLocation = (page, location) => page.evaluate((l) => {
  FS.writeFile('/korvanto/master/define.kvd', `..\\pictures\\\r\n${l}\r\n`);
}, location);

async function upload(page, name, bytes) {
  await page.evaluate(() => { document.getElementById('set-message').textContent = ''; });
  await page.setInputFiles('#upload', { name, mimeType: 'application/octet-stream', buffer: bytes });
  await page.waitForFunction(() => document.getElementById('set-message').textContent !== '');
  return page.locator('#set-message').textContent();
}

// Where the Set-up may point the question disk: only the disks kept by the
// browser take a set.
const locations = [
  { location: '..\\questions\\', kept: true },
  { location: 'C:\\korvanto\\questions\\', kept: true },
  { location: '..\\pictures\\', kept: false },   // a folder of the page, not kept
  { location: '\\tmp\\', kept: false },
  { location: '\\', kept: false },
  { location: 'B:', kept: false },               // a drive the page has not
  { location: '..\\nowhere\\', kept: false },    // no folder at all
];

test('page disks: a question location the browser does not keep takes no set', async () => {
  const context = await shared.browser.newContext();
  const { page, errors } = await openPage(context);
  await page.click('#sets summary');
  for (const c of locations) {
    await setQuestionLocation(page, c.location);
    const said = await upload(page, 'WHERE.QST', parks);
    if (c.kept) {
      assert.match(said, /is on the question disk now/, `${c.location}: ${said}`);
      assert.ok((await setNames(page)).includes('WHERE.QST'), c.location);
      await page.evaluate(() => FS.unlink(Module.korv.disks.questionDirectory() + '/WHERE.QST'));
    } else {
      assert.match(said, /was not added: the Set-up's question location/, `${c.location}: ${said}`);
      assert.ok(!(await page.evaluate(() => FS.analyzePath('/tmp/WHERE.QST').exists)), c.location);
    }
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('page disks: the editor saves nothing where the browser would lose it, and says why', async () => {
  const context = await shared.browser.newContext();
  // The Set-up's location first, from a page of its own, then the editor.
  const { page: first } = await openPage(context);
  await setQuestionLocation(first, '\\tmp\\');
  await keptInBrowser(first);
  await first.close();
  const page = await context.newPage();
  const editor = new ProgramPage(page, 'quizmake');
  await editor.open(shared.server.url, 'quizmake');
  await editor.waitFor(/^picture "qmenu" -> 1$/);
  await editor.menuKey('Enter');
  await editor.waitFor(/QUESTION  1/);
  await editor.typeKeys('Which state is the Lone Star State?');
  await editor.press('Enter');
  await editor.press('Enter');
  await editor.typeKeys('Texas');
  await editor.press('Enter');
  await editor.waitFor(/Good, Texas is correct!/);
  await editor.press('Escape');
  await editor.waitFor(/"Next"/);
  await editor.press('Escape');
  await editor.waitFor(/Do you wish to save these questions\?/);
  await editor.press('Enter');
  await editor.waitFor(/Name for these QUESTIONS: /);
  await editor.typeKeys('LOST');
  await editor.press('Enter');
  await editor.waitFor(/PLEASE INSERT A QUESTION DISK/);
  await editor.press('Space');
  await editor.waitFor(/DO YOU WANT IT TO BE A QUESTION DISK\? /);
  await editor.press('Enter');                                  // Yes
  await editor.waitFor(/NAME FOR THIS DISK: /);
  await editor.typeKeys('LOST');
  await editor.press('Enter');
  // No question disk can be made there: the request comes again, and the page says why.
  await editor.waitFor(/PLEASE INSERT A QUESTION DISK/);
  await page.locator('#status', { hasText: 'Nothing can be saved in /tmp' }).waitFor();
  assert.ok(!(await page.evaluate(() => FS.analyzePath('/tmp/LOST.QST').exists)));
  // Esc leaves the request, as on a PC.
  await editor.press('Escape');
  await editor.waitFor(/Do you wish to save these QUESTIONS\? /);
  assert.deepEqual(editor.errors, []);
  await context.close();
});

test('page disks: a Set-up that names a question disk the browser does not keep is told so as it ends', async () => {
  const context = await shared.browser.newContext();
  const page = await context.newPage();
  const setup = new ProgramPage(page, 'korvset');
  await setup.open(shared.server.url, 'korvset');
  await setup.waitFor(/Korvanto Set-up/);
  // The question location becomes \TMP\: Enter to it, Delete its text, type the new one, Esc.
  await setup.press('Enter');
  for (let i = 0; i < 14; i++) await setup.press('Delete');
  await setup.typeKeys('\\TMP\\');
  await setup.press('Escape');
  await page.locator('#status', { hasText: 'Sets cannot be saved on this question disk' }).waitFor();
  assert.match(await page.evaluate(() => FS.readFile('/korvanto/master/define.kvd', { encoding: 'utf8' })), /\\TMP\\/);
  assert.deepEqual(setup.errors, []);
  await context.close();
});

test('page disks: an upload asks before it replaces a set of the same name', async () => {
  const context = await shared.browser.newContext();
  const { page, errors } = await openPage(context);
  await page.click('#sets summary');
  assert.match(await upload(page, 'TWICE.QST', parks), /is on the question disk now/);
  const asked = [];
  const answer = (accept) => page.once('dialog', (d) => {
    asked.push(d.message());
    return accept ? d.accept() : d.dismiss();
  });
  answer(false);
  assert.match(await upload(page, 'twice.qst', rivers), /was not added: the set TWICE stays as it was/);
  assert.deepEqual(await setBytes(page, 'TWICE.QST'), parks);
  answer(true);
  assert.match(await upload(page, 'TWICE.QST', rivers), /is on the question disk now/);
  assert.deepEqual(await setBytes(page, 'TWICE.QST'), rivers);
  assert.equal(asked.length, 2);
  assert.match(asked[0], /already has a set named TWICE\. Replace it with twice\.qst\?/);
  assert.deepEqual(errors, []);
  await context.close();
});

test('page disks: "Reset this browser\'s disks" brings back a first visit', async () => {
  const context = await shared.browser.newContext();
  const { page, errors } = await openPage(context);
  await page.click('#sets summary');
  assert.match(await upload(page, 'MINE.QST', parks), /is on the question disk now/);
  await setQuestionLocation(page, 'B:\\');   // the Set-up's location that leaves the game asking for good
  await page.evaluate(() => FS.unlink('/korvanto/questions/CAPCITY.QST'));
  await page.evaluate(() => Module.korv.disks.sync());
  await keptInBrowser(page);
  // A no keeps everything.
  page.once('dialog', (d) => d.dismiss());
  await page.click('#reset-disks');
  assert.equal(await page.evaluate(() => FS.analyzePath('/korvanto/questions/MINE.QST').exists), true);
  // A yes resets, and the page comes again as on a first visit.
  page.once('dialog', (d) => d.accept());
  await Promise.all([page.waitForNavigation(), page.click('#reset-disks')]);
  await page.waitForFunction(() => window.Module && Module.korv && Module.korv.disks.ready, null, { timeout: 15000 });
  const names = await setNames(page);
  assert.ok(!names.includes('MINE.QST'), names.join(', '));
  assert.ok(names.includes('CAPCITY.QST'), names.join(', '));
  const define = await page.evaluate(() => FS.readFile('/korvanto/master/define.kvd', { encoding: 'utf8' }));
  assert.equal(define, '..\\pictures\\\r\n..\\questions\\\r\n');
  assert.deepEqual(errors, []);
  await context.close();
});
