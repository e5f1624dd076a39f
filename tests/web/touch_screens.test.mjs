// SPDX-License-Identifier: GPL-2.0-or-later
// The page on touch screens, in Chromium's mobile emulation: the on-screen
// keyboard is there with its named keys, fits a phone in portrait and a
// tablet both ways with the whole screen above it and nothing to scroll,
// types what the physical keys type, plays a journey turn by taps and
// drives the map walk with its arrows. Screenshots of the three layouts go
// to the artefacts.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedPageAndBrowser, measured, ProgramPage, changedPixels, touchDevices } from './page_driver.mjs';

const shared = sharedPageAndBrowser();

async function openOn(device, program) {
  const context = await shared.browser.newContext(touchDevices[device]);
  const page = await context.newPage();
  const run = new ProgramPage(page, `${program}-${device}`);
  await run.open(shared.server.url, program);
  return { context, page, run };
}

// Where the screen and the keys are, and whether anything would scroll.
async function layout(page) {
  return page.evaluate(() => {
    const box = (el) => el.getBoundingClientRect().toJSON();
    const keys = Array.from(document.querySelectorAll('#keyboard button')).filter((b) => b.offsetParent !== null);
    return {
      width: innerWidth,
      height: innerHeight,
      scrollHeight: document.scrollingElement.scrollHeight,
      scrollWidth: document.scrollingElement.scrollWidth,
      screen: box(document.getElementById('screen')),
      keyboard: box(document.getElementById('keyboard')),
      keyboardShown: !document.getElementById('keyboard').hidden,
      lowestKeyHeight: Math.min(...keys.map((k) => k.getBoundingClientRect().height)),
      keysBelowView: keys.filter((k) => k.getBoundingClientRect().bottom > innerHeight + 0.5).length,
    };
  });
}

function checkLayout(name, l) {
  assert.ok(l.keyboardShown, `${name}: the on-screen keyboard shows on a touch screen`);
  assert.ok(l.scrollHeight <= l.height && l.scrollWidth <= l.width, `${name}: the page scrolls (${l.scrollWidth}x${l.scrollHeight} in ${l.width}x${l.height})`);
  assert.ok(l.screen.top >= 0 && l.screen.left >= 0 && l.screen.right <= l.width + 0.5, `${name}: the screen is cut off`);
  assert.ok(l.screen.bottom <= l.keyboard.top + 0.5, `${name}: the keys cover the screen`);
  assert.ok(Math.abs(l.screen.width / l.screen.height - 4 / 3) < 0.01, `${name}: the screen is not 4:3`);
  assert.ok(l.screen.width >= 0.75 * Math.min(l.width, 4 / 3 * (l.keyboard.top - l.screen.top)), `${name}: the screen is small (${l.screen.width} px)`);
  assert.ok(l.lowestKeyHeight >= 40, `${name}: a key is ${l.lowestKeyHeight} px tall`);
  assert.equal(l.keysBelowView, 0, `${name}: keys below the view`);
}

// The names the keys are known by, on the first layer and after "More keys".
const firstLayer = [...'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'Space', 'Backspace', 'Enter', 'Esc', 'Up', 'Down', 'Left', 'Right'];
const secondLayer = [...'0123456789', 'Ins', 'Del', 'Tab', 'Alt-S', 'Ctrl-D', 'Ctrl-C'];

test('the keys are buttons named by their labels, and the layouts fit phone and tablet', async () => {
  measured.touchLayouts = {};
  for (const device of Object.keys(touchDevices)) {
    const { context, page, run } = await openOn(device, 'korvplay');
    for (const name of firstLayer) assert.equal(await page.getByRole('button', { name, exact: true }).count(), 1, `${device}: key ${name}`);
    await run.tapKey('More keys');
    for (const name of secondLayer) assert.equal(await page.getByRole('button', { name, exact: true }).count(), 1, `${device}: key ${name}`);
    checkLayout(`${device}, second layer`, await layout(page));
    await run.tapKey('More keys');
    // Past the title to the main menu, for the picture.
    await run.waitFor(/^tune "/);
    await run.menuTap('Space');
    await run.waitFor(/^picture "menu1" -> 1$/);
    await page.waitForTimeout(200);
    const l = await layout(page);
    checkLayout(device, l);
    measured.touchLayouts[device] = { screen: [l.screen.width, l.screen.height], keyboardTop: l.keyboard.top, lowestKeyHeight: l.lowestKeyHeight };
    await run.shot(`layout-${device}`);
    assert.deepEqual(run.errors, []);
    await context.close();
  }
});

// Each on-screen key against its physical key, in the set-up program
// (which reads every key as it comes): the codes the program reads.
const sameAsPhysical = [
  ['A', 'a'], ['Z', 'z'], ['Space', ' '], ['Backspace', 'Backspace'], ['Enter', 'Enter'],
  ['Up', 'ArrowUp'], ['Down', 'ArrowDown'], ['Left', 'ArrowLeft'], ['Right', 'ArrowRight'],
  ['7', '7'], ['Full stop', '.'], ['Backslash', '\\'], ['Ins', 'Insert'], ['Del', 'Delete'],
  ['Alt-S', 'Alt+s'], ['Ctrl-D', 'Control+d'],
];

test('an on-screen key types what the physical key types', async () => {
  const { context, page, run } = await openOn('phone-portrait', 'korvset');
  await run.waitFor(/^text 29 2 /);
  const more = page.getByRole('button', { name: 'More keys', exact: true });
  for (const [name, physical] of sameAsPhysical) {
    const second = !firstLayer.includes(name);
    if (second !== ((await more.getAttribute('aria-pressed')) === 'true')) await more.tap();
    await run.tapKey(name);
    const tapped = await run.waitFor(/^key /);
    await page.locator('#screen').focus();
    await page.keyboard.press(physical);
    const pressed = await run.waitFor(/^key /);
    assert.equal(tapped.event, pressed.event, `${name} and ${physical}`);
  }
  // Tab, from the on-screen key: the physical Tab moves on from the screen here.
  if ((await more.getAttribute('aria-pressed')) !== 'true') await more.tap();
  await run.tapKey('Tab');
  assert.equal((await run.waitFor(/^key /)).event, 'key 0x09');
  assert.deepEqual(run.errors, []);
  await context.close();
});

test('a journey turn typed with taps moves the car, and the map walk answers the arrows', async () => {
  const { context, page, run } = await openOn('phone-portrait', 'korvplay');
  await run.waitFor(/^tune "/);
  await run.menuTap('Space');                     // the title tune ends
  await run.waitFor(/^picture "menu1" -> 1$/);
  await run.menuTap('Space');                     // journeys in state mode
  await run.menuTap('Enter');
  const start = /"(.*)"$/.exec((await run.waitFor(/^text 7 18 3 0 0 "(.*)"$/)).event)[1];
  await run.waitFor(/^text 0 23 3 0 0 "Which state comes next\?/);

  await run.tapText('help');
  await run.tapKey('Enter');
  await run.waitFor(new RegExp(`^text 0 24 3 0 0 "${start} borders:"$`));
  const neighbour = /"(.*)"$/.exec((await run.waitFor(/^text 0 24 3 0 0 "(.*)"$/)).event)[1];
  await run.waitFor(/^text 0 23 3 0 0 "Which state comes next\?/);
  await page.waitForTimeout(300);
  const before = await run.pixels();
  await run.tapText(neighbour);
  await run.tapKey('Enter');
  await run.waitFor(/^text \d+ (23|24) 3 0 0 "(Which state comes next\?|You made it!|  YOU ARE OUT OF TIME  )/, 60000);
  const changed = changedPixels(before, await run.pixels(), 0, 144);
  measured.tappedJourneyTurn = { start, neighbour, mapPixelsChanged: changed };
  assert.ok(changed >= 8, `the map changed in ${changed} pixels after driving to ${neighbour}`);
  await run.shot('phone-journey');

  // The map walk: a new visit starts at the menu's first entry.
  await page.reload();
  run.seen = 0;
  await page.waitForFunction(() => window.Module && Module.korv && Module.korv.screen.frames > 0);
  await run.waitFor(/^tune "/);
  await run.menuTap('Space');
  await run.waitFor(/^picture "menu1" -> 1$/);
  await run.menuTap('Enter');
  let place = /"(.*)"$/.exec((await run.waitFor(/^text \d+ 0 2 3 0 "(.*)"$/)).event)[1];
  const visited = [place];
  const codes = { Up: 'key 0xC8', Right: 'key 0xCD', Down: 'key 0xD0', Left: 'key 0xCB' };
  for (const arrow of ['Up', 'Right', 'Down', 'Left', 'Up', 'Right', 'Down', 'Left']) {
    await run.tapKey(arrow);
    assert.equal((await run.waitFor(/^key /)).event, codes[arrow]);
    await page.waitForTimeout(400);
    const names = (await run.transcript()).map((l) => /^text \d+ 0 2 3 0 "(.*)"$/.exec(l.event)).filter(Boolean);
    place = names[names.length - 1][1];
    if (visited[visited.length - 1] !== place) visited.push(place);
  }
  measured.tappedMapWalk = visited;
  assert.ok(visited.length >= 2, `the car stayed in ${visited[0]}`);
  await run.shot('phone-map-walk');
  await run.saveTranscript();
  assert.deepEqual(run.errors, []);
  await context.close();
});
