// One way to drive the page in Chromium, Firefox and WebKit, so that a test is written
// once: puppeteer-core for Debian's chromium and firefox-esr (WebDriver BiDi), and plain
// W3C WebDriver over http for WebKitGTK's WebKitWebDriver under Xvfb.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import puppeteer from 'puppeteer-core';

import { launch as launchChromium } from './browser.mjs';

export const engineNames = ['chromium', 'firefox', 'webkit'];

const firefoxPath = process.env.LIRN_FIREFOX || '/usr/bin/firefox-esr';
const webkitDriverPath = process.env.LIRN_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const miniBrowserPath = process.env.LIRN_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// Why an engine cannot run here, or null.
export function missing(name) {
  const needs = {
    chromium: [process.env.LIRN_CHROMIUM || '/usr/bin/chromium'],
    firefox: [firefoxPath],
    webkit: [webkitDriverPath, miniBrowserPath, '/usr/bin/xvfb-run'],
  }[name];
  const absent = needs.filter((file) => !fs.existsSync(file));
  return absent.length ? `${name} needs ${absent.join(' and ')}` : null;
}

const keyCodes = { Enter: '\uE007', Escape: '\uE00C', Tab: '\uE004', Backspace: '\uE003' };

// A tab over puppeteer: Chromium and Firefox.
function puppeteerTab(page) {
  return {
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    click: (selector) => page.click(selector),
    press: (key) => page.keyboard.press(key),
    type: (text) => page.keyboard.type(text),
    screenshot: () => page.screenshot({ encoding: 'base64' }),
    setViewport: (width, height) => page.setViewport({ width, height }),
    close: () => page.close(),
  };
}

async function startPuppeteer(name) {
  if (name === 'chromium') return launchChromium();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lirn-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: firefoxPath,
    headless: true,
    userDataDir: profile,
    // No updates, studies or telemetry: nothing should leave the machine.
    extraPrefsFirefox: {
      'app.update.enabled': false,
      'browser.shell.checkDefaultBrowser': false,
      'datareporting.policy.dataSubmissionEnabled': false,
      'toolkit.telemetry.enabled': false,
    },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// WebKitGTK: one WebDriver session at a time, so the engine has one tab.
async function startWebKit() {
  const port = await freePort();
  // Its own process group: xvfb-run's pid is not the driver's, and both must go.
  const driver = spawn('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', webkitDriverPath, `--port=${port}`], {
    detached: true,
    stdio: 'ignore',
  });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, route, body) => {
    const response = await fetch(base + route, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${route}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  };
  let session = null;
  for (let tries = 0; tries < 100 && !session; ++tries) {
    try {
      session = await call('POST', '/session', {
        capabilities: {
          alwaysMatch: {
            'webkitgtk:browserOptions': { binary: miniBrowserPath, args: ['--automation'] },
          },
        },
      });
    } catch (error) {
      if (!String(error).includes('fetch failed') && !String(error).includes('ECONNREFUSED')) throw error;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  if (!session) throw new Error('WebKitWebDriver did not start');
  const id = session.sessionId;
  const version = session.capabilities?.browserVersion || '';
  const inSession = (method, route, body) => call(method, `/session/${id}${route}`, body);
  const element = async (selector) =>
    Object.values(await inSession('POST', '/element', { using: 'css selector', value: selector }))[0];
  const keys = (text) =>
    inSession('POST', '/actions', {
      actions: [{
        type: 'key',
        id: 'keyboard',
        actions: [...text].flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]),
      }],
    });
  const tab = {
    // Functions cross as their source, as puppeteer's do; a promise is waited for.
    evaluate: async (fn, ...args) => {
      const answer = await inSession('POST', '/execute/async', {
        script: `const done = arguments[arguments.length - 1];
          Promise.resolve().then(() => (${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
            .then((value) => done({ value: value === undefined ? null : value }), (error) => done({ error: String(error) }));`,
        args,
      });
      if (answer && 'error' in answer) throw new Error(answer.error);
      return answer.value;
    },
    click: async (selector) => inSession('POST', `/element/${await element(selector)}/click`, {}),
    press: (key) => keys(keyCodes[key] ?? key),
    type: (text) => keys(text),
    screenshot: () => inSession('GET', '/screenshot'),
    setViewport: (width, height) => inSession('POST', '/window/rect', { width, height }),
    close: async () => {},
  };
  return {
    version,
    newTab: async (url) => {
      await inSession('POST', '/url', { url });
      return tab;
    },
    close: async () => {
      try {
        await inSession('DELETE', '');
      } finally {
        try {
          process.kill(-driver.pid, 'SIGTERM');
        } catch {
          // already gone
        }
      }
    },
  };
}

// The engine, started: {name, version, newTab(url), close()}. A tab has evaluate(fn,
// ...args), click(selector), press(key), type(text), screenshot() (base64 PNG of the
// view) and setViewport(width, height).
export async function startEngine(name) {
  if (name === 'webkit') return { name, ...(await startWebKit()) };
  const browser = await startPuppeteer(name);
  return {
    name,
    version: await browser.version(),
    newTab: async (url) => {
      const page = await browser.newPage();
      await page.setViewport({ width: 1280, height: 800 });
      await page.goto(url, { waitUntil: 'load' });
      return puppeteerTab(page);
    },
    close: () => browser.close(),
  };
}

// Waits until the page says it is ready, or fails after ten seconds.
export async function whenReady(tab) {
  for (let tries = 0; tries < 200; ++tries) {
    if (await tab.evaluate(() => document.documentElement.dataset.ready === 'true')) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error('the page did not become ready');
}

// A screenshot's pixels: 8-bit RGB or RGBA, not interlaced, as the three engines write
// them. No image library is needed for that much: zlib and the five row filters.
export function decodePng(base64) {
  const data = Buffer.from(base64, 'base64');
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const idat = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at);
    const type = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace !== 0) throw new Error(`an unexpected PNG: depth ${depth}, colour ${colour}`);
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? pixels[y * stride + i - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
      let value = line[i];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + i] = value & 255;
    }
  }
  return {
    width,
    height,
    rgb: (x, y) => [...pixels.subarray((y * width + x) * channels, (y * width + x) * channels + 3)],
  };
}
