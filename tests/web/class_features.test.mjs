// SPDX-License-Identifier: GPL-2.0-or-later
// The page's features for the class and its teacher: the trip log after a
// journey played by taps (its record made inside the game from the same
// events as the desktop's results.csv), its CSV download and its print page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedPageAndBrowser, measured, ProgramPage, touchDevices } from './page_driver.mjs';

const shared = sharedPageAndBrowser();

async function openOn(options, program, query = '') {
  const context = await shared.browser.newContext(options);
  const page = await context.newPage();
  const run = new ProgramPage(page, `${program}-class`);
  await page.goto(`${shared.server.url}/?program=${program}&transcript${query}`);
  await page.waitForFunction(() => window.Module && Module.korv && Module.korv.screen.frames > 0, null, { timeout: 15000 });
  return { context, page, run };
}

test('a journey played by taps leaves its record in the trip log', async () => {
  const { context, page, run } = await openOn({ ...touchDevices['phone-portrait'], acceptDownloads: true }, 'korvplay');
  await run.waitFor(/^tune "/);
  await run.menuTap('Space');                     // past the title tune
  await run.waitFor(/^picture "menu1" -> 1$/);
  await run.menuTap('Space');                     // journeys in state mode
  await run.menuTap('Enter');
  const start = /"(.*)"$/.exec((await run.waitFor(/^text 7 18 3 0 0 "(.*)"$/)).event)[1];
  const goal = /"(.*)"$/.exec((await run.waitFor(/^text 5 19 3 0 0 "(.*)"$/)).event)[1];
  await run.waitFor(/^text 0 23 3 0 0 "Which state comes next\?/);
  await run.tapText('help');
  await run.tapKey('Enter');
  await run.waitFor(/^text 0 23 3 0 0 "Which state comes next\?/, 30000);
  await run.tapText('zz');
  await run.tapKey('Enter');
  await run.waitFor(/^text 0 24 3 0 0 "Press any key to continue"$/);
  await run.menuTap('Space');
  await run.waitFor(/^text 0 23 3 0 0 "Which state comes next\?/);
  await run.tapKey('Esc');
  await run.waitFor(/^picture "menu1" -> 1$/);

  await page.locator('#trip-log summary').tap();
  const item = page.locator('#trip-list li').first();
  await item.waitFor();
  const text = await item.textContent();
  assert.match(text, new RegExp(`${start} to ${goal} \\(states, clock on, all 50 states\\): left with Esc, 0 moves \\(fewest \\d+\\); wrong: zz; HELP 1 time\\.$`));
  assert.equal(await page.locator('#trip-summary').textContent(), '1 journey, 0 arrived, 1 HELP');

  // The CSV has the desktop's columns, then the pupil's name.
  await page.locator('#pupil-name').fill('Ann');
  await page.locator('#pupil-name').dispatchEvent('change');
  const download = page.waitForEvent('download');
  await page.getByRole('button', { name: 'Download (CSV)' }).tap();
  const file = await download;
  const csv = await (await file.createReadStream()).toArray().then((parts) => Buffer.concat(parts).toString('utf8'));
  const lines = csv.trim().split('\r\n');
  assert.equal(lines[0], 'date,time,activity,names,clock,region,start,goal,result,game_time,moves,shortest,wrong_answers,misspellings,help,set,question,question_text,tries,answer,answers_given,pupil');
  assert.match(lines[1], new RegExp(`^\\d{4}-\\d\\d-\\d\\d,\\d\\d:\\d\\d:\\d\\d,journey,states,on,all,${start},${goal},left,,0,\\d+,zz,,1,,,,,,,$`));
  measured.tripLogRecord = lines[1];

  // Kept between visits.
  await page.reload();
  await page.waitForFunction(() => document.querySelectorAll('#trip-list li').length === 1);
  assert.deepEqual(run.errors, []);
  await context.close();
});
