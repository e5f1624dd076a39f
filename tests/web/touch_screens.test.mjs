// SPDX-License-Identifier: GPL-2.0-or-later
// The page on touch screens, in Chromium's mobile emulation: the on-screen
// keyboard is there with its named keys, fits a phone in portrait and a
// tablet both ways with the whole screen above it and nothing to scroll,
// types what the physical keys type, plays a journey turn by taps and
// drives the map walk with its arrows; a made link's QR code and the blank
// map to print fit every device too. Screenshots of the three layouts go
// to the artefacts.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  sharedPageAndBrowser, measured, ProgramPage, changedPixels, touchDevices, deviceContext, artifacts, pdfPages,
} from './page_driver.mjs';

const shared = sharedPageAndBrowser();

// (extra: more of the context's options.)
async function openOn(device, program, extra) {
  const context = await deviceContext(shared.browser, device, extra);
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
    const screen = box(document.getElementById('screen'));
    const overlaps = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
    const y = window.scrollY;
    return {
      width: innerWidth,
      height: innerHeight,
      scrollHeight: document.scrollingElement.scrollHeight,
      scrollWidth: document.scrollingElement.scrollWidth,
      screen,
      screenPageTop: screen.top + y,
      keyboardShown: !document.getElementById('keyboard').hidden,
      keyCount: keys.length,
      lowestKeyHeight: keys.length ? Math.min(...keys.map((k) => k.getBoundingClientRect().height)) : null,
      narrowestKey: keys.length ? Math.min(...keys.map((k) => k.getBoundingClientRect().width)) : null,
      keysBelowView: keys.filter((k) => k.getBoundingClientRect().bottom > innerHeight + 0.5).map((k) => k.getAttribute('aria-label') || k.textContent),
      // Below the page's end, or beside it: no scrolling reaches them.
      keysOutOfReach: keys.filter((k) => {
        const r = k.getBoundingClientRect();
        return r.left < -0.5 || r.right > innerWidth + 0.5 || r.bottom + y > document.scrollingElement.scrollHeight + 0.5;
      }).map((k) => k.textContent),
      labelsCut: keys.filter((k) => k.scrollWidth > k.clientWidth + 1 || k.scrollHeight > k.clientHeight + 1).map((k) => k.textContent),
      keysOnScreen: keys.filter((k) => overlaps(k.getBoundingClientRect(), screen)).map((k) => k.textContent),
    };
  });
}

function checkLayout(name, device, l) {
  const d = touchDevices[device];
  assert.equal(l.keyboardShown, d.keys || !!d.showKeys, `${name}: the on-screen keyboard shown`);
  assert.ok(l.scrollWidth <= l.width, `${name}: the page is wider than the view (${l.scrollWidth} in ${l.width})`);
  if (!d.scrolls) assert.ok(l.scrollHeight <= l.height, `${name}: the page scrolls (${l.scrollHeight} in ${l.height})`);
  assert.ok(l.screenPageTop >= -0.5 && l.screen.left >= -0.5 && l.screen.right <= l.width + 0.5, `${name}: the screen is cut off`);
  assert.ok(Math.abs(l.screen.width / l.screen.height - 4 / 3) < 0.01, `${name}: the screen is not 4:3`);
  assert.ok(l.screen.width >= d.minScreen[0] - 0.5 && l.screen.height >= d.minScreen[1] - 0.5,
    `${name}: the screen is ${l.screen.width.toFixed(0)}x${l.screen.height.toFixed(0)}, less than ${d.minScreen.join('x')}`);
  if (!l.keyboardShown) return;
  assert.deepEqual(l.keysOnScreen, [], `${name}: keys over the screen`);
  assert.ok(l.lowestKeyHeight >= 40, `${name}: a key is ${l.lowestKeyHeight} px tall`);
  assert.ok(l.narrowestKey >= 24, `${name}: a key is ${l.narrowestKey} px wide`);
  assert.deepEqual(l.labelsCut, [], `${name}: labels cut off`);
  assert.deepEqual(l.keysOutOfReach, [], `${name}: keys out of reach`);
  if (!d.scrolls) assert.deepEqual(l.keysBelowView, [], `${name}: keys below the view`);
}

// The names the keys are known by, on the first layer and after "More keys".
const firstLayer = [...'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'Space', 'Backspace', 'Enter', 'Esc', 'Up', 'Down', 'Left', 'Right'];
const secondLayer = [...'0123456789', 'Ins', 'Del', 'Tab', 'Alt-S', 'Ctrl-D', 'Ctrl-C'];

test('the keys are buttons named by their labels, and the layouts fit every device', async () => {
  measured.touchLayouts = {};
  for (const device of Object.keys(touchDevices)) {
    // (Without the offline copy, which each of these profiles would fetch
    // whole, and a two-core machine then serves for minutes; the line that
    // tells of it is shown as it would be.)
    const { context, page, run } = await openOn(device, 'korvplay', { serviceWorkers: 'block' });
    await page.evaluate(() => {
      const line = document.getElementById('offline-state');
      line.textContent = 'Ready to play offline.';
      line.hidden = false;
    });
    if (touchDevices[device].showKeys) await page.click('#keyboard-button');
    // A finger where there is touch, else the mouse.
    const press = (locator) => (touchDevices[device].hasTouch ? locator.tap() : locator.click());
    // The layout with every panel closed ("How to play" opens by itself on a first visit).
    await page.evaluate(() => document.querySelectorAll('footer details[open]').forEach((d) => { d.open = false; }));
    if (await page.locator('#keyboard').isVisible()) {
      for (const name of firstLayer) assert.equal(await page.getByRole('button', { name, exact: true }).count(), 1, `${device}: key ${name}`);
      assert.equal(await page.locator('#layer-key').textContent(), 'More keys');
      assert.equal(await page.getByRole('button', { name: 'Q', exact: true }).textContent(), 'q', 'letters in lower case');
      await press(page.locator('#layer-key'));
      assert.equal(await page.locator('#layer-key').textContent(), 'ABC', `${device}: the layer key on the second layer`);
      for (const name of secondLayer) assert.equal(await page.getByRole('button', { name, exact: true }).count(), 1, `${device}: key ${name}`);
      checkLayout(`${device}, second layer`, device, await layout(page));
      await press(page.locator('#layer-key'));
    }
    // Past the title to the main menu, for the picture.
    await run.waitFor(/^tune "/);
    await page.locator('#screen').focus();
    await run.menuKey('Space');
    await run.waitFor(/^picture "menu1" -> 1$/);
    await page.waitForTimeout(200);
    const l = await layout(page);
    checkLayout(device, device, l);
    measured.touchLayouts[device] = { view: [l.width, l.height], screen: [l.screen.width, l.screen.height],
      pageHeight: l.scrollHeight, lowestKeyHeight: l.lowestKeyHeight, narrowestKey: l.narrowestKey };
    await run.shot(`layout-${device}`);
    // A panel opened never shrinks the screen below half its size.
    for (const panel of ['#help', '#sets']) {
      await press(page.locator(`${panel} summary`));
      await page.waitForTimeout(100);
      const open = await layout(page);
      assert.ok(open.screen.width >= l.screen.width / 2 - 0.5, `${device}: ${panel} open, the screen is ${open.screen.width} px wide (${l.screen.width} closed)`);
      assert.ok(open.scrollWidth <= open.width, `${device}: ${panel} open, the page is wider than the view`);
      measured.touchLayouts[device][`${panel.slice(1)}Open`] = [open.screen.width, open.screen.height];
      if (panel === '#sets') await run.shot(`layout-${device}-sets`);
      await press(page.locator(`${panel} summary`));
    }
    // "For the class" with a link made, its QR code beside the form, and the
    // blank map put to print: nothing wider than the view, the same pages.
    await press(page.locator('#class summary'));
    await press(page.getByRole('button', { name: 'Make the link' }));
    await page.locator('#link-qr:not([hidden])').waitFor();
    const withCode = await layout(page);
    const code = await page.locator('#link-qr').boundingBox();
    assert.ok(withCode.scrollWidth <= withCode.width, `${device}: a link's QR code shown, the page is wider than the view`);
    assert.ok(code.x >= 0 && code.x + code.width <= withCode.width + 0.5, `${device}: the QR code is cut off`);
    assert.ok(code.width >= 100, `${device}: the QR code is ${code.width} px wide`);
    await page.evaluate(() => { window.print = () => {}; });
    await press(page.getByRole('button', { name: 'Print a blank map' }));
    assert.equal(await page.locator('#print-area .print-page').count(), 2, `${device}: the blank map and its key`);
    const file = path.join(artifacts, `worksheet-map-${device}.pdf`);
    fs.writeFileSync(file, await page.pdf({ format: 'A4' }));
    assert.equal(pdfPages(file).length, 2, `${device}: the blank map prints on two pages`);
    await press(page.locator('#class summary'));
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
  const more = page.locator('#layer-key');
  const onSecond = async () => (await more.textContent()) === 'ABC';
  for (const [name, physical] of sameAsPhysical) {
    const second = !firstLayer.includes(name);
    if (second !== (await onSecond())) await more.tap();
    await run.tapKey(name);
    const tapped = await run.waitFor(/^key /);
    await page.locator('#screen').focus();
    await page.keyboard.press(physical);
    const pressed = await run.waitFor(/^key /);
    assert.equal(tapped.event, pressed.event, `${name} and ${physical}`);
  }
  // Tab, from the on-screen key: the physical Tab moves on from the screen here.
  if (!(await onSecond())) await more.tap();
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

test('a held arrow key repeats until it is let go', async () => {
  const { context, page, run } = await openOn('phone-portrait', 'korvset');
  await run.waitFor(/^text 29 2 /);
  const up = page.getByRole('button', { name: 'Up', exact: true });
  const count = async () => (await run.transcript()).filter((l) => l.event === 'key 0xC8').length;
  await up.dispatchEvent('pointerdown', { button: 0, pointerType: 'touch', isPrimary: true });
  await page.waitForTimeout(1200);
  await up.dispatchEvent('pointerup', { button: 0, pointerType: 'touch', isPrimary: true });
  await page.waitForTimeout(100);
  const held = await count();
  await page.waitForTimeout(500);
  const after = await count();
  measured.heldArrowKeys = held;
  // One at once, then about ten a second after half a second (fewer on a
  // loaded machine, never none).
  assert.ok(held >= 3, `a held arrow typed ${held} keys in 1.2 s`);
  assert.equal(after, held, 'the arrow went on after it was let go');
  assert.deepEqual(run.errors, []);
  await context.close();
});
