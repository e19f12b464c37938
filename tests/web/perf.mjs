// The browser build's performance figures (reported in docs/performance.md; not a test):
// the download gzipped, the time from navigation to the first drawn frame, and the frame rate
// of level 1 under the built-in pilot at 1136 x 640 in headless Chromium (software WebGL), as
// the page measures it from its frames (requestAnimationFrame), with the processor time
// Chromium's processes spent per frame meanwhile (the GPU process draws with SwiftShader): on
// a busy machine the frame rate follows the load, the time per frame much less so.
//
//   scripts/web-test --perf          (PERF_SECONDS sets the frame-rate window, default 30)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { launchBrowser, openGame, serveSite, siteDir, sleep, waitFor } from './harness.mjs';

const seconds = Number(process.env.PERF_SECONDS || 30);
// Processor time (user + system, ms) of the process `root` and all its descendants, summed by
// Chromium's process type (--type=gpu-process, renderer, ...; the browser process has none).
function processorTime(root) {
  const parents = new Map(), stats = new Map();
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(pid, fields[1]);
      stats.set(pid, fields);
    } catch {}  // gone meanwhile
  }
  const tree = [String(root)];
  for (let i = 0; i < tree.length; i++)
    for (const [pid, parent] of parents) if (parent === tree[i]) tree.push(pid);
  const byType = {};
  for (const pid of tree) {
    const fields = stats.get(pid);
    if (!fields) continue;
    let type = 'browser';
    try {
      type = /--type=([a-z-]+)/.exec(fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8'))?.[1] ?? type;
    } catch {}
    // utime and stime, in clock ticks of 10 ms (USER_HZ on Linux).
    byType[type] = (byType[type] || 0) + (Number(fields[11]) + Number(fields[12])) * 10;
  }
  return byType;
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
};

let total = 0;
for (const name of ['tarmiva.wasm', 'tarmiva.data', 'tarmiva.js', 'page.js', 'index.html']) {
  const bytes = fs.readFileSync(path.join(siteDir, name));
  const packed = zlib.gzipSync(bytes, { level: 9 }).length;
  total += packed;
  console.log(`download ${name}: ${(bytes.length / 1e6).toFixed(2)} MB, gzipped ${(packed / 1e6).toFixed(3)} MB`);
}
console.log(`download total gzipped: ${(total / 1e6).toFixed(2)} MB`);

const server = await serveSite();
const browser = await launchBrowser();
try {
  const firsts = [];
  for (let i = 0; i < 3; i++) {
    const context = await browser.createBrowserContext();
    const game = await openGame(context, server, '');
    firsts.push(await game.page.evaluate(() => window.tarmivaStats.firstFrameMs));
    await context.close();
  }
  console.log(`first frame after navigation: median ${median(firsts).toFixed(0)} ms ` +
              `(runs: ${firsts.map((t) => t.toFixed(0)).join(', ')})`);

  const game = await openGame(browser, server, '?level=1&difficulty=0&seed=1&autoplay');
  await waitFor(game.page, (s) => s.screen === 'game' && s.status === 1, 30000, 'the game');
  await sleep(3000);
  const from = await game.page.evaluate(() => window.tarmivaStats.frameTimes.length);
  const cpuBefore = processorTime(browser.process().pid);
  await sleep(seconds * 1000);
  const cpuAfter = processorTime(browser.process().pid);
  const times = await game.page.evaluate((k) => window.tarmivaStats.frameTimes.slice(k), from);
  const work = await game.page.evaluate((k) => window.tarmivaStats.workTimes.slice(k), from);
  const gaps = times.slice(1).map((t, i) => t - times[i]);
  console.log(`frames in ${seconds} s of level 1 under the pilot at 1136x640: ${gaps.length}, ` +
              `median ${(1000 / median(gaps)).toFixed(1)} frames/s ` +
              `(${median(gaps).toFixed(1)} ms), p99 frame time ${percentile(gaps, 99).toFixed(1)} ms, ` +
              `mean ${(gaps.length / ((times.at(-1) - times[0]) / 1000)).toFixed(1)} frames/s`);
  console.log(`time in the game's frame step (events, update, drawing calls): median ` +
              `${median(work).toFixed(1)} ms, p99 ${percentile(work, 99).toFixed(1)} ms`);
  const perFrame = (type) => ((cpuAfter[type] || 0) - (cpuBefore[type] || 0)) / gaps.length;
  const types = Object.keys(cpuAfter).filter((type) => perFrame(type) >= 0.05);
  const total = types.reduce((sum, type) => sum + perFrame(type), 0);
  console.log(`processor time of Chromium per frame: ${total.toFixed(1)} ms (` +
              types.map((type) => `${type} ${perFrame(type).toFixed(1)}`).join(', ') + `), ` +
              `load average ${os.loadavg()[0].toFixed(0)} on ${os.cpus().length} cores`);
  game.assertNoErrors();
} finally {
  await browser.close();
  server.close();
}
