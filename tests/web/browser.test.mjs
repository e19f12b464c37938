// The browser build in headless Chromium (the system's, found on PATH or in CHROMIUM), driven
// through the DevTools protocol with real touch events: the road from the splash screen through
// the map page into a game, a drawn path that an aircraft follows and lands on, settings that survive a reload,
// and no error in the page's console on the way. Needs the built site (scripts/web
// --build-only; TARMIVA_WEB_SITE names another folder).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { launchBrowser, openGame, serveSite, sleep, status, touchPaths, waitFor } from './harness.mjs';

let server;
let browser;

before(async () => {
  server = await serveSite();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

test('splash, start page, a touch on the middle group, one on the middle map, then the game', async () => {
  const game = await openGame(browser, server, '');
  const { page } = game;
  assert.equal((await status(page)).screen, 'splash');
  // A phone's browser holds the audio back until the first touch; headless Chromium under
  // automation lets it play at once, so the test holds it back itself.
  const audio = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'no audio');
  await page.evaluate(() => Module.SDL2?.audioContext?.suspend());
  assert.equal(await audio(), 'suspended');

  await waitFor(page, (s) => s.screen === 'start', 20000, 'the start page');
  await sleep(1500);  // the page's own in-animation
  // The group in the middle of the carousel stands at the centre of the screen, and so does the
  // map in the middle of the map page's carousel.
  const box = await game.canvasSize();
  await touchPaths(game, [[[box.width / 2, box.height / 2 + 10]]]);
  await waitFor(page, (s) => s.screen === 'maps', 10000, 'the map page');
  await sleep(1500);  // the page's own in-animation
  await touchPaths(game, [[[box.width / 2, box.height / 2 + 10]]]);
  await waitFor(page, (s) => s.screen === 'loading' || s.screen === 'game', 10000, 'the loading page');
  await waitFor(page, (s) => s.screen === 'game', 20000, 'the game');
  assert.equal(await audio(), 'running', 'audio starts on the first touch');
  game.assertNoErrors();
  await page.close();
});

test('an aircraft follows a drawn path and lands', async () => {
  const game = await openGame(browser, server, '?level=1&seed=1&difficulty=0');
  const { page } = game;
  const first = await waitFor(page, (s) => s.screen === 'game' && s.status === 1 && s.routes.length,
    30000, 'an aircraft in play with a route to its runway');
  await touchPaths(game, [first.routes[0].points]);
  const landed = await waitFor(page, (s) => s.landed >= 1 || s.gameOver, 90000, 'a landing');
  assert.ok(landed.landed >= 1, `the aircraft landed (status ${JSON.stringify(landed)})`);
  // Escape is the back key: it pauses the game.
  await page.keyboard.press('Escape');
  await waitFor(page, (s) => s.status === 2, 5000, 'the game paused by the back key');
  game.assertNoErrors();
  await page.close();
});

test('two fingers draw two paths at once', async () => {
  const game = await openGame(browser, server, '?level=1&seed=2&difficulty=2');
  const { page } = game;
  const two = await waitFor(page, (s) => s.screen === 'game' && s.status === 1 && s.routes.length >= 2,
    60000, 'two aircraft in play with routes');
  const planes = two.routes.slice(0, 2);
  await touchPaths(game, planes.map((r) => r.points), { keepDown: true });
  const drawn = await status(page);
  await touchPaths(game, [], { release: 2 });
  for (const { plane } of planes)
    assert.ok(drawn.paths.includes(plane), `aircraft ${plane} has a path (paths ${drawn.paths})`);
  game.assertNoErrors();
  await page.close();
});

test('settings survive a reload', async () => {
  // A browser context of its own starts with empty storage: the tests before this one share
  // the browser's storage, and where one of them stored the same difficulty already the store
  // has nothing to write (an unchanged value is not written again).
  const context = await browser.createBrowserContext();
  try {
    // Starting a level with a difficulty stores it; the page saves the store after the write.
    const game = await openGame(context, server, '?level=1&difficulty=2');
    const { page } = game;
    await waitFor(page, (s) => s.screen === 'game', 30000, 'the game');
    await page.waitForFunction(() => window.tarmivaStats.syncs > 0 && !window.tarmivaStats.syncing,
      { timeout: 10000 }).catch(() => assert.fail('the store was saved to the browser storage'));

    // Back without the difficulty in the address (that would write it again): what is in the
    // data folder now came from the browser's storage.
    await game.reload('');
    const store = await page.evaluate(() => {
      const names = FS.readdir('/data').filter((n) => n !== '.' && n !== '..');
      return { names, text: names.map((n) => FS.readFile('/data/' + n, { encoding: 'utf8' })).join('\n') };
    });
    assert.match(store.text, /<key>game-difficulty<\/key>\s*<integer>2<\/integer>/,
      `the stored difficulty is back after the reload (files: ${store.names.join(', ')})`);
    assert.ok(!store.names.some((n) => n.includes('.tmp-')), 'no half-written file was saved');
    game.assertNoErrors();
  } finally {
    await context.close();
  }
});

test('a browser without WebGL gets a plain message and no download', async () => {
  const bare = await launchBrowser(['--disable-3d-apis']);
  try {
    const page = await bare.newPage();
    const requested = [];
    page.on('request', (request) => requested.push(new URL(request.url()).pathname));
    await page.goto(server.url);
    const text = await page.$eval('#message', (m) => (m.classList.contains('hidden') ? '' : m.textContent));
    assert.match(text, /needs WebGL/);
    assert.ok(!requested.some((p) => /^\/tarmiva\.(js|wasm|data)$/.test(p)), `requested: ${requested.join(', ')}`);
  } finally {
    await bare.close();
  }
});

test('a bad option in the address is named on the page', async () => {
  const page = await browser.newPage();
  try {
    await page.goto(server.url + '?level=999');
    await page.waitForFunction(
      () => document.getElementById('status').textContent.includes("bad value '999' for --level"),
      { timeout: 30000 });
    assert.equal(await page.evaluate(() => window.tarmivaStats.firstFrameMs), null, 'no game runs');
  } finally {
    await page.close();
  }
});
