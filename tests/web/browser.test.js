// The browser game end to end: the built site (build/web/site) served on 127.0.0.1, played in
// headless Chromium through real touch events, read through the page's state hook.
// Run with `node --test tests/web/` after `scripts/web build` (scripts/web-test does both).
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

const STAGE = { Loading: 0, Preparing: 1, Running: 2, Fighting: 3, Finish: 4 };
const SHOTS = path.join(h.ROOT, 'build', 'web', 'test-shots');

let server;
let browser;

// Headless Chromium lets any page play sound. This gives the page a phone's rule instead:
// audio contexts start suspended and resume only while the user is acting on the page.
function phoneAudioPolicy() {
  const Real = window.AudioContext || window.webkitAudioContext;
  if (!Real) return;
  class Gated extends Real {
    constructor(...args) {
      super(...args);
      this.gated = true;
      super.suspend();
    }
    get state() {
      return this.gated ? 'suspended' : super.state;
    }
    resume() {
      if (!navigator.userActivation.isActive) return Promise.reject(new DOMException('no user activation', 'NotAllowedError'));
      this.gated = false;
      return super.resume();
    }
  }
  window.AudioContext = Gated;
  window.webkitAudioContext = Gated;
}

before(async () => {
  server = await h.startServer();
  browser = await h.launchBrowser();
  fs.mkdirSync(SHOTS, { recursive: true });
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

test('a tap starts the run, a drag steers, and the first touch turns the sound on', { timeout: 120000 }, async () => {
  const { context, page } = await h.openPage(browser);
  try {
    await page.addInitScript(phoneAudioPolicy);
    await page.goto(`${server.url}?seed=1`);
    const first = await h.waitFor(page, 'the first frame', (s) => s.firstFrame);
    assert.deepEqual(first.canvas, [432, 768], 'the canvas fills the portrait window');
    const ready = await h.waitFor(page, 'the hero waiting for a tap',
      (s) => s.waitingForTap);
    assert.equal(ready.level, 1);
    assert.equal(ready.audio, 'suspended', 'no sound before the player touches the page');

    const at = await h.canvasToPage(page, ready.startAt);
    await page.touchscreen.tap(at.x, at.y);
    const running = await h.waitFor(page, 'the run to start', (s) => s.stage === STAGE.Running, 15000);
    assert.ok(running.inputEvents >= 2, 'the tap arrived as touch events');
    await h.waitFor(page, 'sound after the first touch', (s) => s.audio === 'running', 5000);

    // Steer: a finger slid right moves the runner right, slid back left moves it left.
    const finger = new h.Finger(page);
    const box = await page.locator('#canvas').boundingBox();
    await finger.down({ x: box.x + box.width * 0.5, y: box.y + box.height * 0.75 });
    const before = (await h.state(page)).runnerLateral;
    await finger.slide(box.width * 0.3, 0);
    const right = (await h.waitFor(page, 'the runner to move right',
      (s) => s.runnerLateral > before + 0.5, 5000)).runnerLateral;
    await finger.slide(-box.width * 0.6, 0);
    await h.waitFor(page, 'the runner to move left', (s) => s.runnerLateral < right - 0.5, 5000);
    await finger.up();
    assert.equal((await h.state(page)).stage, STAGE.Running);
  } finally {
    await context.close();
  }
});

test('the good bot plays level 1 to its end, and a reload resumes the saved level', { timeout: 400000 }, async () => {
  // A small window draws fast, so the level plays at nearly its own pace.
  const { context, page } = await h.openPage(browser, { width: 216, height: 384 });
  try {
    await page.goto(`${server.url}?bot=good&seed=1`);
    const start = await h.waitFor(page, 'the first level to load', (s) => s.firstFrame && s.level > 0);
    assert.equal(start.level, 1);
    const stages = new Set();
    const won = await h.waitFor(page, 'level 2 to be saved', (s) => {
      stages.add(s.stage);
      return s.level === 2;
    }, 360000);
    for (const stage of [STAGE.Running, STAGE.Fighting]) assert.ok(stages.has(stage), `passed through stage ${stage}`);
    await h.waitFor(page, 'the save to reach IndexedDB', (s) => s.saves && s.saves.done > 0 && !s.saves.busy, 10000);
    assert.equal(won.saves.failed, 0);

    await page.goto(`${server.url}?seed=1`);
    const resumed = await h.waitFor(page, 'the first frame after the reload', (s) => s.firstFrame && s.level > 0);
    assert.equal(resumed.level, 2, 'the reloaded page plays the saved level');
  } finally {
    await context.close();
  }
});

test('a page closed while its save is written keeps what was saved before', { timeout: 120000 }, async () => {
  const { context, page } = await h.openPage(browser, { width: 216, height: 384 });
  try {
    await page.goto(`${server.url}?start-level=3`);
    await h.waitFor(page, 'level 3 saved', (s) => s.level === 3 && s.saves.done > 0 && !s.saves.busy);
    // Saving level 7 starts at boot; the page goes away as soon as it can.
    await page.goto(`${server.url}?start-level=7`);
    await h.waitFor(page, 'the first frame', (s) => s.firstFrame, 60000);
    await page.close();
    const { page: again } = await h.openPage(browser, { context });
    await again.goto(server.url);
    const s = await h.waitFor(again, 'the first frame after closing', (st) => st.firstFrame && st.level > 0);
    assert.ok(s.level === 3 || s.level === 7, `the saved level is one that was saved (got ${s.level})`);
    assert.ok(!again.consoleLines.some((l) => /bad-|damaged|cannot read/i.test(l)), again.consoleLines.join('\n'));
  } finally {
    await context.close();
  }
});

// The development host's full-screen advert is the page's own overlay. Level 3's locked element
// asks for one: watched to its end it lends the element (its button asks no more), closed early
// it does not.
const ADVERTS = [
  { name: 'watched to its end lends the element', close: false, lent: true, toast: /rewarded/ },
  { name: 'closed early lends nothing', close: true, lent: false, toast: /no reward/ },
];

for (const c of ADVERTS) {
  test(`an advert on the page's overlay ${c.name}; analytics reach the console as JSON`, { timeout: 120000 }, async () => {
    const { context, page } = await h.openPage(browser);
    try {
      await page.goto(`${server.url}?seed=1&start-level=3`);
      // The buttons slide in: tap once they have come to rest (the same place on two looks).
      let before = '';
      const rest = await h.waitFor(page, 'an element button that asks for an advert, at rest', (s) => {
        const now = JSON.stringify(s.elements || []);
        const still = now === before;
        before = now;
        return still && s.elements.some((e) => e.advert);
      });
      const index = rest.elements.findIndex((e) => e.advert);
      const button = rest.elements[index];
      const at = await h.canvasToPage(page, button.at);
      await page.touchscreen.tap(at.x, at.y);
      const shown = await h.waitFor(page, 'the advert', (s) => s.host && s.host.advert, 10000);
      const advert = shown.host.advert;
      const overlay = page.locator('#advert');
      assert.ok(await overlay.isVisible(), 'the overlay covers the game');
      const text = await overlay.innerText();
      for (const part of [advert.type, advert.spot]) assert.ok(text.toUpperCase().includes(part.toUpperCase()), `${part} in ${text}`);
      assert.ok(advert.seconds > 0 && advert.seconds <= 5, `a countdown (${advert.seconds} s)`);
      assert.match(await page.locator('#advert-countdown').innerText(), /^[1-5]$/);

      if (c.close) {
        const box = await page.locator('#advert-close').boundingBox();
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      }
      const after = await h.waitFor(page, 'the advert to end', (s) => !s.host.advert, 15000);
      assert.ok(await overlay.isHidden());
      assert.ok(after.host.toasts.some((t) => c.toast.test(t)), JSON.stringify(after.host.toasts));
      await page.waitForTimeout(500);
      const home = await h.state(page);
      assert.equal(home.elements[index].advert, !c.lent, JSON.stringify(home.elements));
      assert.equal(home.slotsFilled, shown.slotsFilled, 'the element waits for its own tap');

      const analytics = page.consoleLines.filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
      assert.ok(analytics.length > 0, 'analytics lines on the console');
      for (const line of analytics) assert.equal(typeof line.call, 'string', JSON.stringify(line));
      assert.ok(analytics.some((l) => l.params.includes(advert.spot)), `an analytics line about ${advert.spot}`);
    } finally {
      await context.close();
    }
  });
}

/// The frame the desktop's golden of `name` shows, read from the desktop's table of moments so
/// both always compare the same frame of the same seeded run.
function goldenFrame(name) {
  const table = fs.readFileSync(path.join(h.ROOT, 'tests', 'gl', 'LevelScreenshotTest.cpp'), 'utf8');
  const m = new RegExp(`\\{"${name}", kGood, (\\d+)\\}`).exec(table);
  if (!m) throw new Error(`tests/gl/LevelScreenshotTest.cpp: no good-bot moment "${name}" at 432 x 768`);
  return Number(m[1]);
}

test('a frame of level 1 looks like the desktop golden of that frame', { timeout: 120000 }, async () => {
  const frame = goldenFrame('level1_gates');
  const { context, page } = await h.openPage(browser, { width: 432, height: 768 });
  try {
    // As the desktop's goldens: no advert of the development host over the game.
    await page.goto(`${server.url}?bot=good&seed=1&ads=never&frames=${frame}`);
    const held = await h.waitFor(page, `frame ${frame} to be held`, (s) => s.held, 90000);
    assert.equal(held.frame, frame);
    await h.waitFor(page, 'a frame drawn after it', (s) => s.drawn > held.drawn + 1, 10000);
    const file = path.join(SHOTS, 'level1_gates.png');
    await page.locator('#canvas').screenshot({ path: file });
    const shot = h.readPng(fs.readFileSync(file));
    const golden = h.readPng(fs.readFileSync(path.join(h.ROOT, 'tests', 'gl', 'golden', 'level1_gates.png')));
    const { meanDifference, offShare } = h.compareImages(shot, golden);
    // The same scene through another rasteriser: close on the whole, different in some edges.
    // A run that stepped other frames (a gate nearer or farther) is far off both bounds.
    const figures = `mean difference ${meanDifference.toFixed(2)} of 255, ${(offShare * 100).toFixed(2)}% ` +
      `of the pixels clearly off (shot in ${file})`;
    assert.ok(meanDifference < 1, figures);
    assert.ok(offShare < 0.01, figures);
  } finally {
    await context.close();
  }
});

const REFUSALS = [
  {
    name: 'a browser without WebGL 2',
    query: '',
    init: () => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
      };
    },
    message: /WebGL 2 is not available/,
  },
  { name: 'an option the game cannot use', query: '?seed=soon&bot=good', message: /seed=soon/ },
];

for (const refusal of REFUSALS) {
  test(`the page says so plainly for ${refusal.name}`, { timeout: 60000 }, async () => {
    const { context, page } = await h.openPage(browser);
    try {
      if (refusal.init) await page.addInitScript(refusal.init);
      await page.goto(`${server.url}${refusal.query}`);
      const message = page.locator('#message');
      await message.waitFor({ state: 'visible', timeout: 15000 });
      assert.match(await message.innerText(), refusal.message);
      await page.waitForTimeout(500);
      assert.equal(await h.state(page), null, 'the game was not loaded');
    } finally {
      await context.close();
    }
  });
}
