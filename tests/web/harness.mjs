// Shared pieces of the browser tests and the browser performance run: a static server for the
// built site on 127.0.0.1, the system's Chromium through puppeteer-core, a page with the game,
// its status and real touches through the DevTools protocol.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.TARMIVA_WEB_SITE || path.resolve(here, '../../build/web/site');
// The game's window in every run: the phone-sized default of the desktop build.
export const VIEWPORT = { width: 1136, height: 640 };

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

/// Serves the site folder on 127.0.0.1 at a free port; resolves to the server (with .url).
export function serveSite() {
  if (!fs.existsSync(path.join(siteDir, 'tarmiva.wasm'))) {
    throw new Error(`no browser build in ${siteDir}: run scripts/web --build-only`);
  }
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(siteDir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(siteDir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      server.url = `http://127.0.0.1:${server.address().port}/`;
      resolve(server);
    });
  });
}

/// The Chromium to drive: CHROMIUM when set, else the first of the usual names on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium), or set CHROMIUM');
}

/// Headless Chromium with software WebGL, a fresh profile, and nothing that reaches out to the
/// network. The sandbox is given up only when running as root, where Chromium refuses it.
export async function launchBrowser(extraArgs = []) {
  const args = [
    ...extraArgs,
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--mute-audio',
    // As a phone's browser does: no sound before the player touches the page.
    '--autoplay-policy=user-gesture-required',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args,
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'tarmiva-chromium-')),
    defaultViewport: VIEWPORT,
  });
}

/// Opens the game with the address's `query` in a new page of `browser` (a browser or one of
/// its contexts); waits for its first frame. The result holds the
/// page, the DevTools session, the console errors seen, and helpers.
export async function openGame(browser, server, query) {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('requestfailed', (request) => errors.push(`${request.url()}: ${request.failure()?.errorText}`));
  page.on('response', (response) => {
    if (response.status() >= 400) errors.push(`${response.url()}: HTTP ${response.status()}`);
  });
  const cdp = await page.createCDPSession();
  const firstFrame = () => page.waitForFunction(
    () => window.tarmivaStats && window.tarmivaStats.firstFrameMs !== null, { timeout: 30000 });
  await page.goto(server.url + query);
  await firstFrame();
  return {
    page,
    cdp,
    errors,
    assertNoErrors() {
      if (errors.length) throw new Error('errors in the console:\n' + errors.join('\n'));
    },
    /// Loads the page again, at the address's `query` when given; waits for the first frame.
    async reload(query) {
      if (query === undefined) await page.reload();
      else await page.goto(server.url + query);
      await firstFrame();
    },
    /// The canvas's size in canvas pixels.
    canvasSize: () => page.evaluate(() => ({ width: Module.canvas.width, height: Module.canvas.height })),
  };
}

/// The game's status (see app/BrowserStatus.cpp).
export async function status(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall('tarmiva_status', 'string', [], [])));
}

/// Polls the status until `wanted(status)` holds; returns that status.
export async function waitFor(page, wanted, timeoutMs, what) {
  const until = Date.now() + timeoutMs;
  let last;
  while (Date.now() < until) {
    last = await status(page);
    if (wanted(last)) return last;
    await sleep(100);
  }
  throw new Error(`no ${what} within ${timeoutMs} ms (last status ${JSON.stringify(last)})`);
}

/// Fingers 1, 2, ... down at the first points of `paths` (one path each, in canvas pixels), all
/// moving along their paths together, a few points per display frame, then up (unless
/// `keepDown`). Real touch events through the DevTools protocol. `release: n` lifts n fingers
/// kept down before.
export async function touchPaths(game, paths, { keepDown = false, release = 0 } = {}) {
  const send = (type, touchPoints) => game.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  if (release) {
    await send('touchEnd', []);
    return;
  }
  const at = await game.page.evaluate(() => {
    const rect = Module.canvas.getBoundingClientRect();
    return { x: rect.left, y: rect.top, scale: rect.width / Module.canvas.width };
  });
  const fingers = (step) => paths.map((points, i) => {
    const [x, y] = points[Math.min(step, points.length - 1)];
    return { x: at.x + x * at.scale, y: at.y + y * at.scale, id: i + 1 };
  });
  await send('touchStart', fingers(0));
  const steps = Math.max(...paths.map((p) => p.length));
  for (let step = 1; step < steps; step++) {
    await send('touchMove', fingers(step));
    if (step % 3 === 0) await sleep(16);
  }
  await sleep(16);
  if (!keepDown) await send('touchEnd', []);
}
