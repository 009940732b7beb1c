#!/usr/bin/env node
// The browser build's start-up and frame cost, in headless Chromium on the built site as
// apps/web/serve.py serves it (gzip where the browser accepts it):
//  - bytes transferred until the first frame, with the breakdown by kind (wasm, data, js, html);
//  - time from navigation to the first frame and to the first playable frame (the hero waiting
//    for the tap), the median of several cold loads;
//  - the frame time at 1080 × 1920 on the desktop benchmark's scene (level 8 mid-run, seed 1,
//    good bot, frame 370), next to the desktop's figure for that scene when bench-gl is built.
// Goals: 5 MB and 3 s. A benchmark, not a test: it reports and exits 0 unless it cannot run.
//
// Usage: node bench/web/first-frame.js [--runs N] [--desktop-bench PATH] [--json FILE]
// (after `scripts/web build` and `npm ci` in tests/web)
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const h = require('../../tests/web/harness');

const GOAL_BYTES = 5 * 1000 * 1000;
const GOAL_SECONDS = 3;

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

function kindOf(url) {
  const file = new URL(url).pathname;
  if (file.endsWith('.wasm')) return 'wasm';
  if (file.endsWith('.data')) return 'data';
  if (file.endsWith('.js')) return 'js';
  return 'html';
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

/// One cold load: the bytes each request took on the wire until the first frame, and the times.
async function coldLoad(browser, url) {
  const { context, page } = await h.openPage(browser, { width: 432, height: 768 });
  const session = await context.newCDPSession(page);
  await session.send('Network.enable');
  await session.send('Network.setCacheDisabled', { cacheDisabled: true });
  const urls = new Map();
  const bytes = new Map();
  let counting = true;
  session.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
  session.on('Network.loadingFinished', (e) => {
    if (counting && urls.has(e.requestId)) bytes.set(e.requestId, e.encodedDataLength);
  });
  await page.goto(url);
  const first = await h.waitFor(page, 'the first frame', (s) => s.firstFrame, 60000);
  counting = false;
  const playable = await h.waitFor(page, 'the first playable frame', (s) => s.marks.navigationToPlayable !== null, 60000);
  const byKind = { wasm: 0, data: 0, js: 0, html: 0 };
  for (const [id, n] of bytes) {
    const u = urls.get(id);
    if (u.startsWith('http')) byKind[kindOf(u)] += n;
  }
  await context.close();
  return {
    bytes: byKind,
    total: Object.values(byKind).reduce((a, b) => a + b, 0),
    firstFrameMs: first.marks.navigationToFirstFrame,
    playableMs: playable.marks.navigationToPlayable,
  };
}

/// The frame time at 1080 × 1920 once the scene is held: the game's own draw (scene fill,
/// overlay and GL calls) and the interval between the browser's animation frames.
async function frameTime(browser, url) {
  const { context, page } = await h.openPage(browser, { width: 1080, height: 1920 });
  await page.goto(`${url}?bot=good&seed=1&start-level=8&frames=370`);
  await h.waitFor(page, 'frame 370', (s) => s.held && s.canvas[0] === 1080, 180000);
  await page.waitForTimeout(1000);
  const intervals = await page.evaluate(() => new Promise((resolve) => {
    const list = [];
    let last = 0;
    const tick = (t) => {
      if (last) list.push(t - last);
      last = t;
      if (list.length < 120) requestAnimationFrame(tick);
      else resolve(list);
    };
    requestAnimationFrame(tick);
  }));
  const s = await h.state(page);
  await context.close();
  const sorted = [...intervals].sort((a, b) => a - b);
  return {
    canvas: s.canvas,
    drawMs: s.drawMs,
    intervalMs: intervals.reduce((a, b) => a + b, 0) / intervals.length,
    intervalP95Ms: sorted[Math.floor(sorted.length * 0.95)],
  };
}

/// The desktop's frame of the same scene (bench-gl's playedFrame), when that program is built.
function desktopFrame(bench) {
  if (!bench || !fs.existsSync(bench)) return null;
  const out = execFileSync(bench, ['--benchmark_filter=playedFrame', '--benchmark_format=json'],
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], timeout: 300000 });
  const run = JSON.parse(out).benchmarks.find((b) => b.name.startsWith('playedFrame'));
  return run ? { bench, realMs: run.real_time, unit: run.time_unit } : null;
}

async function main() {
  const runs = parseInt(option('--runs', '3'), 10);
  const defaultBench = ['release', 'ci', 'dev'].map((p) => path.join(h.ROOT, 'build', p, 'bin', 'bench-gl'))
    .find((p) => fs.existsSync(p));
  const server = await h.startServer();
  const browser = await h.launchBrowser();
  try {
    const loads = [];
    for (let i = 0; i < runs; i++) loads.push(await coldLoad(browser, `${server.url}?seed=1`));
    const frame = await frameTime(browser, server.url);
    const desktop = desktopFrame(option('--desktop-bench', defaultBench));
    const bytes = loads[0].bytes;
    const report = {
      bytesToFirstFrame: loads[0].total,
      bytesByKind: bytes,
      firstFrameMs: median(loads.map((l) => l.firstFrameMs)),
      firstPlayableMs: median(loads.map((l) => l.playableMs)),
      loads,
      frame1080x1920: frame,
      desktopFrame1080x1920: desktop,
      goals: { bytes: GOAL_BYTES, seconds: GOAL_SECONDS },
    };
    const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
    const line = (label, value, goal) => console.log(`${label.padEnd(34)} ${value}${goal ? `   (goal ${goal})` : ''}`);
    line('bytes to the first frame (gzip)', mb(report.bytesToFirstFrame),
      `${mb(GOAL_BYTES)}: ${report.bytesToFirstFrame <= GOAL_BYTES ? 'met' : 'missed'}`);
    for (const kind of Object.keys(bytes)) line(`  ${kind}`, mb(bytes[kind]));
    line(`navigation to first frame (median of ${runs})`, `${(report.firstFrameMs / 1000).toFixed(2)} s`,
      `${GOAL_SECONDS} s: ${report.firstFrameMs <= GOAL_SECONDS * 1000 ? 'met' : 'missed'}`);
    line('navigation to first playable frame', `${(report.firstPlayableMs / 1000).toFixed(2)} s`,
      `${GOAL_SECONDS} s: ${report.firstPlayableMs <= GOAL_SECONDS * 1000 ? 'met' : 'missed'}`);
    line('browser frame at 1080x1920: draw', `${frame.drawMs.toFixed(2)} ms (scene fill, overlay, GL calls)`);
    line('  animation frame interval', `${frame.intervalMs.toFixed(1)} ms mean, ${frame.intervalP95Ms.toFixed(1)} ms p95`);
    if (desktop) line('desktop frame at 1080x1920', `${desktop.realMs.toFixed(2)} ${desktop.unit} (bench-gl playedFrame, to glFinish)`);
    else line('desktop frame at 1080x1920', 'not measured (build bench-gl: cmake --preset release)');
    const json = option('--json', null);
    if (json) fs.writeFileSync(json, JSON.stringify(report, null, 2) + '\n');
  } finally {
    await browser.close();
    await server.stop();
  }
}

main().catch((e) => {
  console.error(`first-frame: ${e.message}`);
  process.exit(1);
});
