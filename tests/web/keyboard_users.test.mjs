// SPDX-License-Identifier: GPL-2.0-or-later
// The page for keyboard and screen-reader users: Tab leaves the screen
// (Shift+Tab in the editor, where Tab types); the links, the keyboard
// button, the sound switch and the question sets are reached by Tab and
// work with Enter and Space; the live region reads the program's message
// after a wrong answer; the page's settings last to the next visit; the
// sound hint goes once the sound has started.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedPageAndBrowser, measured, ProgramPage } from './page_driver.mjs';

const shared = sharedPageAndBrowser();

async function open(context, program) {
  const page = await context.newPage();
  const run = new ProgramPage(page, `${program}-keyboard`);
  await run.open(shared.server.url, program);
  return { page, run };
}

// What has the focus: the element's id, or its text.
const focused = (page) => page.evaluate(() => {
  const e = document.activeElement;
  return e.id || e.textContent.trim();
});

// Whether Tab and Shift+Tab, pressed on the screen, take the focus from it;
// and the key the program read, if any.
const tabCases = [
  { program: 'korvplay', key: 'Tab', leaves: true },
  { program: 'korvplay', key: 'Shift+Tab', leaves: true },
  { program: 'korvset', key: 'Tab', leaves: true },
  { program: 'korvset', key: 'Shift+Tab', leaves: true },
  { program: 'quizmake', key: 'Tab', leaves: false, reads: 'key 0x09' },
  { program: 'quizmake', key: 'Shift+Tab', leaves: true },
];

test('Tab leaves the screen; in the editor Tab types and Shift+Tab leaves', async () => {
  const context = await shared.browser.newContext();
  for (const c of tabCases) {
    const { page, run } = await open(context, c.program);
    // At a key wait of the program: the game's menu, the editor's menu, the set-up's form.
    const ready = { korvplay: /^tune "/, quizmake: /^picture "qmenu" -> 1$/, korvset: /^text 29 2 / }[c.program];
    await run.waitFor(ready);
    await page.locator('#screen').focus();
    await page.keyboard.press(c.key);
    const where = await focused(page);
    if (c.leaves) assert.notEqual(where, 'screen', `${c.program}: ${c.key} stayed on the screen`);
    else assert.equal(where, 'screen', `${c.program}: ${c.key} left the screen`);
    if (c.reads) assert.equal((await run.waitFor(/^key /)).event, c.reads);
    // The page names the way out.
    if (c.program === 'quizmake') assert.match(await page.locator('#leave-hint').textContent(), /Shift\+Tab leaves the screen/);
    assert.deepEqual(run.errors, []);
    await page.close();
  }
  await context.close();
});

test('the page\'s controls are reached by Tab and work with Enter and Space', async () => {
  const context = await shared.browser.newContext();
  const { page, run } = await open(context, 'korvplay');
  await run.waitFor(/^tune "/);

  // Round the page by Tab from the screen.
  await page.locator('#screen').focus();
  const seen = [];
  for (let i = 0; i < 20; i++) {
    await page.keyboard.press('Tab');
    seen.push(await focused(page));
  }
  for (const control of ['Game', 'Question editor', 'Set-up', 'keyboard-button', 'mute', 'screen', 'How to play', 'Question sets'])
    assert.ok(seen.includes(control), `${control} is not reached by Tab (${seen.join(', ')})`);

  const button = page.locator('#keyboard-button');
  const keyboardShown = () => page.locator('#keyboard').isVisible();
  await button.focus();
  await page.keyboard.press('Enter');
  assert.ok(await keyboardShown(), 'Enter on Keyboard shows the keys');
  assert.equal(await button.getAttribute('aria-pressed'), 'true');
  await page.keyboard.press('Space');
  assert.ok(!(await keyboardShown()), 'Space on Keyboard hides them');

  const mute = page.locator('#mute');
  await mute.focus();
  await page.keyboard.press('Space');
  assert.ok(await mute.isChecked(), 'Space turns the sound off');
  await page.keyboard.press('Enter');
  assert.ok(!(await mute.isChecked()), 'Enter turns it on again');

  const sets = page.locator('#sets summary');
  await sets.focus();
  await page.keyboard.press('Enter');
  assert.ok(await page.locator('#sets').evaluate((d) => d.open), 'Enter opens the question sets');
  await page.locator('#set-list li', { hasText: 'CAPCITY' }).getByRole('button', { name: 'Copy link', exact: true }).focus();
  await page.keyboard.press('Enter');
  // (The link is made compressed, which takes a moment.)
  await page.waitForFunction(() => /#qs[tz]=CAPCITY:/.test(document.getElementById('share-link').value));
  await page.keyboard.press('Space');   // (the focus stayed on the button)
  assert.equal(await focused(page), 'Copy link');

  // A program link followed with Space, as with Enter.
  await page.getByRole('link', { name: 'Set-up', exact: true }).focus();
  await Promise.all([page.waitForURL(/program=korvset/), page.keyboard.press('Space')]);
  await page.waitForFunction(() => window.Module && Module.korv && Module.korv.screen.frames > 0);
  await page.goBack();
  await page.waitForURL(/program=korvplay/);
  await page.waitForFunction(() => window.Module && Module.korv && Module.korv.screen.frames > 0);
  await page.getByRole('link', { name: 'Question editor', exact: true }).focus();
  await Promise.all([page.waitForURL(/program=quizmake/), page.keyboard.press('Enter')]);
  assert.deepEqual(run.errors, []);
  await context.close();
});

// A state that does not border the start (and is not Alaska or Hawaii, for
// which the map speaks instead).
function notBordering(start) {
  if (start !== 'Maine' && start !== 'New Hampshire') return 'Maine';
  return 'Florida';
}

test('after a wrong answer the live region holds the message', async () => {
  const context = await shared.browser.newContext();
  const { page, run } = await open(context, 'korvplay');
  await run.waitFor(/^tune "/);
  await run.menuKey('x');
  await run.waitFor(/^picture "menu1" -> 1$/);
  await run.menuKey('Space');
  await run.menuKey('Enter');
  const start = /"(.*)"$/.exec((await run.waitFor(/^text 7 18 3 0 0 "(.*)"$/)).event)[1];
  await run.waitFor(/^text 0 23 3 0 0 "Which state comes next\?/);
  const region = page.locator('#messages');
  assert.equal(await region.getAttribute('aria-live'), 'polite');
  await page.waitForFunction(() => /Which state comes next\?/.test(document.getElementById('messages').textContent));

  const wrong = notBordering(start);
  await run.typeKeys(wrong);
  await run.press('Enter');
  const message = `${wrong} isn't a bordering state!`;
  await run.waitFor(new RegExp(`^text 0 23 3 0 0 "${message}"$`));
  await page.waitForFunction((m) => document.getElementById('messages').textContent.includes(m), message, { timeout: 20000 });
  const said = await region.textContent();
  measured.liveRegionAfterWrongAnswer = said;
  assert.ok(!/DAY|[ap]m [A-Z]ST/.test(said), `the running clock is read out: "${said}"`);
  assert.deepEqual(run.errors, []);
  await context.close();
});

test('the sound switch and the keyboard are remembered; the sound hint goes once sound has started', async () => {
  const context = await shared.browser.newContext();
  let { page, run } = await open(context, 'korvplay');
  const status = page.locator('#status');
  await page.waitForFunction(() => /hear the sound/.test(document.getElementById('status').textContent));
  await run.waitFor(/^tune "/);
  await page.keyboard.press('x');
  await page.waitForFunction(() => !/hear the sound/.test(document.getElementById('status').textContent));
  assert.ok(await page.evaluate(() => !!Module.korv.speaker.context), 'the sound started');

  assert.ok(!(await page.locator('#keyboard').isVisible()), 'no keys on a computer at first');
  await page.locator('#keyboard-button').click();
  await page.locator('#mute').check();
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.korv && Module.korv.screen.frames > 0);
  assert.ok(await page.locator('#keyboard').isVisible(), 'the keyboard is shown again');
  assert.ok(await page.locator('#mute').isChecked(), 'the sound is still off');
  assert.ok(!/hear the sound/.test(await status.textContent()), 'no sound hint with the sound off');
  assert.deepEqual(run.errors, []);
  await context.close();
});

// Every announcement of the live region, through its hook, from now on.
async function listen(page) {
  await page.evaluate(() => {
    // (With what the region holds already: the menu may have come before.)
    window.said = [document.getElementById('messages').textContent];
    KorvPage.screenMessages.listeners.push((t) => window.said.push(t));
  });
}
const lastSaid = (page) => page.evaluate(() => window.said[window.said.length - 1] || '');
async function untilSaid(page, pattern) {
  try {
    await page.waitForFunction((src) => new RegExp(src).test(window.said[window.said.length - 1] || ''), pattern.source, { timeout: 20000 });
  } catch (e) {
    throw new Error(`the live region did not say /${pattern.source}/ (said: ${JSON.stringify(await page.evaluate(() => window.said.slice(-4)))})`);
  }
  return lastSaid(page);
}

test('the live region names the menus\' items under the arrow, HELP in one sentence, the chooser\'s entry', async () => {
  const context = await shared.browser.newContext();
  const { page, run } = await open(context, 'korvplay');
  assert.equal(await page.title(), 'Game - Korvanto');
  await listen(page);
  await run.waitFor(/^tune "/);
  await run.menuKey('x');
  await untilSaid(page, /^Main menu: Explore the map: states\. Space moves the arrow, Return chooses\.$/);
  const main = ['Road trip: states', 'Explore the map: capitals', 'Road trip: capitals', 'Question game', 'Options'];
  for (const item of main) {
    await run.menuKey('Space');
    await untilSaid(page, new RegExp(`^${item}$`));
  }
  // The options menu: the item under the arrow, the setting in force, a change.
  await run.menuKey('Enter');
  await untilSaid(page, /^Options: Sound on \(in force\)\. Space moves the arrow, Return chooses\.$/);
  await run.menuKey('Space');
  await untilSaid(page, /^Sound off$/);
  await run.press('Enter');
  await untilSaid(page, /^The sound is off\.$/);
  for (const item of ['Timer on \\(in force\\)', 'Timer off', 'Return to the main menu']) {
    await run.press('Space');
    await untilSaid(page, new RegExp(`^${item}$`));
  }
  await run.press('Enter');
  await untilSaid(page, /^Main menu: Options\./);
  measured.liveRegionMenus = await page.evaluate(() => window.said.slice());

  // HELP: where the car is and all its neighbours, one announcement.
  for (let i = 0; i < 3; i++) await run.menuKey('Space');     // Options, Exit, then round to road trips
  await run.menuKey('Enter');
  const start = /"(.*)"$/.exec((await run.waitFor(/^text 7 18 3 0 0 "(.*)"$/)).event)[1];
  await run.waitFor(/^text 0 23 3 0 0 "Which state comes next\?/);
  await page.evaluate(() => { window.said.length = 0; });
  await run.typeKeys('help');
  await run.press('Enter');
  const helpSaid = await untilSaid(page, /borders/);
  measured.liveRegionHelp = helpSaid;
  // (The question that follows the view comes with it.)
  assert.match(helpSaid, new RegExp(`^You're in ${start}\\. ${start} borders [A-Z][A-Za-z ,]+\\.( Which state comes next\\?)?$`));
  const neighbours = (await run.transcript()).map((l) => /^text 0 24 3 0 0 "(.*)"$/.exec(l.event)).filter(Boolean).map((m) => m[1])
    .filter((t) => !/You're in|borders:|^[a-z]$/.test(t));
  for (const n of neighbours) assert.ok(helpSaid.includes(n), `${n} is not in "${helpSaid}"`);
  assert.ok(!(await page.evaluate(() => window.said)).some((t) => neighbours.includes(t)), 'a neighbour read on its own');

  // The chooser: a move reads the entry moved to, alone.
  await run.waitFor(/^text 0 23 3 0 0 "Which state comes next\?/);
  await run.press('Escape');
  await run.waitFor(/^picture "menu1" -> 1$/);
  for (let i = 0; i < 3; i++) await run.menuKey('Space');     // the question game
  await run.menuKey('Enter');
  await run.waitFor(/CHOOSE A QUESTION FILE TO PLAY/);
  await page.waitForTimeout(300);
  await run.press('ArrowDown');
  const lit = await run.waitFor(/^text 5 5 2 3 0 "(.*)"$/);
  const entry = /"(.*)"$/.exec(lit.event)[1].trim();
  const chooserSaid = await untilSaid(page, new RegExp(`^${entry}$`));
  measured.liveRegionChooser = chooserSaid;
  assert.deepEqual(run.errors, []);
  await context.close();
});

test('the live region names the editor\'s menu items, and the page title the editor', async () => {
  const context = await shared.browser.newContext();
  const { page, run } = await open(context, 'quizmake');
  assert.equal(await page.title(), 'Question editor - Korvanto');
  await listen(page);
  await run.waitFor(/^picture "qmenu" -> 1$/);
  await untilSaid(page, /^Question editor: Make a new question set\. Space moves the arrow, Return chooses\.$/);
  for (const item of ['Change a question set', 'Copy a question set', 'Quit', 'Make a new question set']) {
    await run.menuKey('Space');
    await untilSaid(page, new RegExp(`^${item}$`));
  }
  // The question screen: the field the cursor is in, and each field moved to.
  await page.evaluate(() => { window.said.length = 0; });
  await run.menuKey('Enter');
  await untilSaid(page, /^Question 1\. Question: empty\.$/);
  await run.typeKeys('Which state is the Lone Star State?');
  await run.press('Enter');                                     // the question's second line
  await run.press('Enter');
  await untilSaid(page, /^Answer: empty\.$/);
  await run.typeKeys('Texas');
  await run.press('Enter');
  await untilSaid(page, /^Response for a correct answer: Good, Texas is correct!$/);
  const said = await page.evaluate(() => window.said.slice());
  measured.liveRegionEditor = said;
  assert.ok(said.every((t) => t.length <= 120), `a long announcement: ${JSON.stringify(said)}`);
  assert.ok(!said.some((t) => /ARROW KEYS TO MOVE CURSOR/.test(t)), 'the help lines are read');
  assert.deepEqual(run.errors, []);
  await context.close();
});
