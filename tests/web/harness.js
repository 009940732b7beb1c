// What the browser test and the benchmark share: the site served by apps/web/serve.py on
// 127.0.0.1, Debian's Chromium driven by playwright-core, the page's state hook, touches as
// real touch events, and a small PNG reader for comparing pictures.
'use strict';

const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '..', '..');
const SITE = process.env.WM_WEB_SITE || path.join(ROOT, 'build', 'web', 'site');

/// Starts the site's server on a free port; resolves to { url, stop }.
function startServer(site = SITE) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(ROOT, 'apps', 'web', 'serve.py'), site, '--port', '0'], {
      stdio: ['ignore', 'pipe', 'pipe'],
      env: { ...process.env, WM_SERVE_QUIET: '1' },
    });
    let out = '';
    let errors = '';
    const timer = setTimeout(() => reject(new Error(`the server did not start: ${errors}`)), 15000);
    server.stderr.on('data', (d) => { errors += d; });
    server.stdout.on('data', (d) => {
      out += d;
      const m = /serving (http:\/\/127\.0\.0\.1:\d+\/)/.exec(out);
      if (m) {
        clearTimeout(timer);
        resolve({
          url: m[1],
          stop: () => new Promise((done) => {
            if (server.exitCode !== null) return done();
            server.once('exit', () => done());
            server.kill('SIGTERM');
          }),
        });
      }
    });
    server.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`the server stopped (${code}): ${errors}`));
    });
  });
}

/// The Chromium on PATH (Debian's), headless, drawing WebGL 2 with SwiftShader.
function chromiumPath() {
  if (process.env.WM_CHROMIUM) return process.env.WM_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch (e) {
    throw new Error('chromium is not installed (run scripts/setup)');
  }
}

async function launchBrowser(extraArgs = []) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args });
}

/// A page with touch, `width` × `height` CSS pixels at `scale` device pixels each.
async function openPage(browser, { width = 432, height = 768, scale = 1, context } = {}) {
  const ctx = context || (await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale,
    hasTouch: true, isMobile: false }));
  const page = await ctx.newPage();
  page.consoleLines = [];
  page.on('console', (m) => page.consoleLines.push(m.text()));
  page.on('pageerror', (e) => page.consoleLines.push(`pageerror: ${e.message}`));
  return { context: ctx, page };
}

async function state(page) {
  return page.evaluate(() => (window.wendmoor ? window.wendmoor.state() : null));
}

/// Polls the page's state until `predicate` holds; fails naming `what` and the last state.
async function waitFor(page, what, predicate, timeoutMs = 60000) {
  const deadline = Date.now() + timeoutMs;
  let last = null;
  for (;;) {
    last = await state(page).catch(() => null);
    if (last && predicate(last)) return last;
    if (Date.now() > deadline) {
      const log = (page.consoleLines || []).slice(-15).join('\n  ');
      throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(last)}\n  ${log}`);
    }
    await page.waitForTimeout(100);
  }
}

/// A point of the canvas's drawing buffer (pixels from the bottom left, as the game sees
/// touches) in page coordinates.
async function canvasToPage(page, [x, y]) {
  return page.evaluate(([px, py]) => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.left + (px * r.width) / c.width, y: r.top + r.height - (py * r.height) / c.height };
  }, [x, y]);
}

/// A finger on the screen through the browser's own touch events (the DevTools protocol).
class Finger {
  constructor(page) {
    this.page = page;
    this.session = null;
  }
  async send(type, points) {
    if (!this.session) this.session = await this.page.context().newCDPSession(this.page);
    await this.session.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: 0, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }
  async down(p) { this.at = p; await this.send('touchStart', [p]); }
  async move(p) { this.at = p; await this.send('touchMove', [p]); }
  async up() { await this.send('touchEnd', []); }
  /// Slides from the current point by (dx, dy) CSS pixels in `steps` moves, `pauseMs` apart.
  async slide(dx, dy, steps = 10, pauseMs = 40) {
    const from = this.at;
    for (let i = 1; i <= steps; i++) {
      await this.move({ x: from.x + (dx * i) / steps, y: from.y + (dy * i) / steps });
      await this.page.waitForTimeout(pauseMs);
    }
  }
}

/// Decodes an 8-bit RGB or RGBA PNG (no interlacing) into { width, height, rgba }.
function readPng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let offset = 8;
  let width = 0, height = 0, colour = 0, depth = 0, interlace = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      colour = body[9];
      interlace = body[12];
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    offset += 12 + length;
  }
  const channels = { 2: 3, 6: 4 }[colour];
  if (depth !== 8 || !channels || interlace) throw new Error(`unsupported PNG (depth ${depth}, colour ${colour})`);
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = pixels.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : null;
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? out[i - channels] : 0;
      const b = up ? up[i] : 0;
      const c = up && i >= channels ? up[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = v & 255;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0, j = 0; i < width * height; i++) {
    rgba[j++] = pixels[i * channels];
    rgba[j++] = pixels[i * channels + 1];
    rgba[j++] = pixels[i * channels + 2];
    rgba[j++] = channels === 4 ? pixels[i * channels + 3] : 255;
  }
  return { width, height, rgba };
}

/// How far two pictures of one size are apart: the mean absolute difference per colour channel
/// (0…255) and the share of pixels where some channel differs by more than `tolerance`.
function compareImages(a, b, tolerance = 48) {
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(`sizes differ: ${a.width}x${a.height} against ${b.width}x${b.height}`);
  let sum = 0, off = 0;
  const n = a.width * a.height;
  for (let i = 0; i < n; i++) {
    let worst = 0;
    for (let c = 0; c < 3; c++) {
      const d = Math.abs(a.rgba[i * 4 + c] - b.rgba[i * 4 + c]);
      sum += d;
      if (d > worst) worst = d;
    }
    if (worst > tolerance) off++;
  }
  return { meanDifference: sum / (n * 3), offShare: off / n };
}

module.exports = { ROOT, SITE, startServer, launchBrowser, openPage, state, waitFor, canvasToPage, Finger,
  readPng, compareImages, chromiumPath };
