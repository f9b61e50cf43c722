// One way to drive the page in Chromium, Firefox and WebKit, so that a test is written
// once: puppeteer-core for Debian's chromium and firefox-esr (WebDriver BiDi), and plain
// W3C WebDriver over http for WebKitGTK's WebKitWebDriver under Xvfb.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import puppeteer from 'puppeteer-core';

import { launch as launchChromium, painted } from './browser.mjs';

const allEngines = ['chromium', 'firefox', 'webkit'];
// LIRN_ENGINE=name runs a suite in that engine alone, so that CTest runs the three side by
// side; unset, the suite runs in each in turn.
export const engineNames = process.env.LIRN_ENGINE ? [process.env.LIRN_ENGINE] : allEngines;
if (!engineNames.every((name) => allEngines.includes(name))) {
  throw new Error(`LIRN_ENGINE is ${process.env.LIRN_ENGINE}, not one of ${allEngines.join(', ')}`);
}
// The tests that need no engine of the three, or only Chromium, run with Chromium's.
export const withChromium = engineNames.includes('chromium');
// As a skip's reason names them.
export const engineTitle = { chromium: 'Chromium', firefox: 'Firefox', webkit: 'WebKit' };

const firefoxPath = process.env.LIRN_FIREFOX || '/usr/bin/firefox-esr';
const webkitDriverPath = process.env.LIRN_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const miniBrowserPath = process.env.LIRN_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const xvfbPath = '/usr/bin/Xvfb';

// Why an engine cannot run here, or null.
export function missing(name) {
  const needs = {
    chromium: [process.env.LIRN_CHROMIUM || '/usr/bin/chromium'],
    firefox: [firefoxPath],
    webkit: [webkitDriverPath, miniBrowserPath, xvfbPath],
  }[name];
  const absent = needs.filter((file) => !fs.existsSync(file));
  return absent.length ? `${name} needs ${absent.join(' and ')}` : null;
}

// WebDriver's codes for the keys the tests press; any other key is its own character.
const keyCodes = {
  Enter: '\uE007', Escape: '\uE00C', Tab: '\uE004', Backspace: '\uE003', Space: ' ', Home: '\uE011', End: '\uE010',
  Shift: '\uE008', Control: '\uE009', Alt: '\uE00A', ArrowUp: '\uE013', ArrowDown: '\uE015',
};

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// An error met in the page, or in the driver, with the stack it had there: with the wasm's
// function names (the tests' checker.js keeps them), a trap then says where it was.
function pageError(message, stack) {
  const error = new Error(message);
  if (stack) error.stack = `${message}\n${stack}`;
  return error;
}

// An error as the page gave it, its message and its stack; WebKit's stack leaves out the message.
export const withStack = (error) => {
  const stack = String(error?.stack ?? '');
  return stack.includes(String(error)) ? stack : `${error}${stack ? `\n${stack}` : ''}`;
};

// Polls fn in the page until it gives something truthy, and gives that; fails after ten
// seconds, with the last error fn met. While one page replaces another, fn may run in a
// document that has no root yet, or in none: that is a "not yet", not a failure.
async function waitIn(tab, fn, args, what) {
  let failure = null;
  for (let tries = 0; tries < 200; ++tries) {
    try {
      const value = await tab.evaluate(fn, ...args);
      if (value) return value;
      failure = null;
    } catch (error) {
      failure = error;
    }
    await pause(50);
  }
  throw new Error(`waited ten seconds for ${what ?? fn}${failure ? `, last: ${failure.message}` : ''}`);
}

// A tab over puppeteer: Chromium and Firefox. page is puppeteer's, for what only
// Chromium's DevTools protocol can do.
function puppeteerTab(page) {
  page.problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') page.problems.push(message.text());
  });
  page.on('pageerror', (error) => page.problems.push(withStack(error)));
  page.requests = [];
  page.on('request', (request) => page.requests.push(request.url()));
  const tab = {
    page,
    problems: page.problems,
    requests: page.requests,
    goto: async (url) => {
      page.problems.length = 0;
      page.requests.length = 0;
      await page.goto(url, { waitUntil: 'load' });
    },
    reload: () => page.reload({ waitUntil: 'load' }),
    // As in WebKit, fn crosses as its source and an error comes back as its text and stack:
    // puppeteer keeps ten frames of it, and in Firefox none of a RuntimeError, nor its message.
    evaluate: async (fn, ...args) => {
      const answer = await page.evaluate(`(async () => {
        try {
          return { value: await (${fn})(...${JSON.stringify(args)}) };
        } catch (error) {
          return { error: String(error), stack: String(error?.stack ?? '') };
        }
      })()`);
      if ('error' in answer) throw pageError(answer.error, answer.stack);
      return answer.value;
    },
    $eval: (selector, fn, ...args) => page.$eval(selector, fn, ...args),
    $$eval: (selector, fn, ...args) => page.$$eval(selector, fn, ...args),
    click: (selector) => page.click(selector),
    upload: async (selector, file) => (await page.$(selector)).uploadFile(file),
    press: async (key, modifiers = []) => {
      for (const modifier of modifiers) await page.keyboard.down(modifier);
      await page.keyboard.press(key === 'Space' ? ' ' : key);  // Firefox's driver knows Space by its character
      for (const modifier of [...modifiers].reverse()) await page.keyboard.up(modifier);
    },
    type: (text) => page.keyboard.type(text),
    screenshot: async () => {
      await painted(page);
      return page.screenshot({ encoding: 'base64' });
    },
    setViewport: (width, height) => page.setViewport({ width, height }),
    close: () => page.close(),
  };
  return tab;
}

async function startPuppeteer(name, language) {
  if (name === 'chromium') return launchChromium({ language });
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
      // A tap is a touch's start and its end, sent one after the other: on a loaded machine
      // they can be further apart than the 300 ms Firefox allows a tap, and no click comes.
      'apz.max_tap_time': 10000,
      ...(language ? { 'intl.accept_languages': language } : {}),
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

// Resolves once the child has ended; ended tells whether it has.
function watched(child) {
  child.ended = false;
  child.gone = new Promise((resolve) => {
    child.once('exit', () => {
      child.ended = true;
      resolve();
    });
  });
  return child;
}

// An X server of its own: Xvfb picks a free display itself and names it on a pipe once it
// takes connections (-displayfd), so that servers started at once never meet on one, as
// two xvfb-run -a can. {display, close()}.
async function startXServer(screen) {
  const server = watched(spawn(xvfbPath, ['-displayfd', '3', '-nolisten', 'tcp', '-screen', '0', screen], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  }));
  let log = '';
  server.stderr.on('data', (data) => {
    log = (log + data).slice(-4000);
  });
  let named = '';
  const display = await new Promise((resolve, reject) => {
    server.stdio[3].on('data', (data) => {
      named += data;
      if (named.includes('\n')) resolve(`:${named.trim()}`);
    });
    server.gone.then(() => reject(new Error(`Xvfb ended before it named a display: ${log}`)));
  });
  return {
    display,
    close: async () => {
      server.kill('SIGTERM');
      await server.gone;
    },
  };
}

// The sockets that listen on port, as /proc/net/tcp and tcp6 list them: their inodes.
function listeners(port) {
  const local = `:${port.toString(16).toUpperCase().padStart(4, '0')}`;
  const inodes = new Set();
  for (const table of ['/proc/net/tcp', '/proc/net/tcp6']) {
    const rows = fs.existsSync(table) ? fs.readFileSync(table, 'utf8').split('\n').slice(1) : [];
    for (const row of rows) {
      const [, address, , state, , , , , , inode] = row.trim().split(/\s+/);
      if (address?.endsWith(local) && state === '0A') inodes.add(inode);  // 0A: LISTEN
    }
  }
  return inodes;
}

// Whether process pid holds a socket that listens on port.
function listensOn(pid, port) {
  const inodes = listeners(port);
  if (!inodes.size) return false;
  try {
    return fs.readdirSync(`/proc/${pid}/fd`).some((fd) => {
      try {
        return inodes.has(/^socket:\[(\d+)\]$/.exec(fs.readlinkSync(`/proc/${pid}/fd/${fd}`))?.[1]);
      } catch {
        return false;  // closed as it was read
      }
    });
  } catch {
    return false;  // ended
  }
}

// WebKitGTK takes the browser's language from the C library's locale, which is there only
// once compiled: localedef makes it, once, into a folder of ours that LOCPATH names. Made
// aside and moved in whole, so that a test starting at the same time never sees half of it.
function localeOf(language) {
  const name = language.replace('-', '_');
  const dir = path.join(os.tmpdir(), 'lirn-locales');
  const target = path.join(dir, `${name}.UTF-8`);
  if (!fs.existsSync(target)) {
    fs.mkdirSync(dir, { recursive: true });
    const work = fs.mkdtempSync(path.join(dir, '.new-'));
    execFileSync('localedef', ['--no-archive', '-i', name, '-f', 'UTF-8', path.join(work, `${name}.UTF-8`)], { stdio: 'ignore' });
    try {
      fs.renameSync(path.join(work, `${name}.UTF-8`), target);
    } catch (error) {
      if (!fs.existsSync(target)) throw error;  // else another test made it first
    }
    fs.rmSync(work, { recursive: true, force: true });
  }
  return { LOCPATH: dir, LC_ALL: `${name}.UTF-8` };
}

// WebKitWebDriver on a port of its own, on display. freePort's port is free when asked
// for, and another process may take it before the driver does: the driver then ends, and
// another port is found. The port is the driver's only once the driver listens on it;
// before that, a request to it could reach whoever else does.
async function startWebKitDriver(display, language) {
  const deadline = Date.now() + 60000;
  for (;;) {
    const port = await freePort();
    // A process group of its own, which MiniBrowser and its processes join: all go at the end.
    const driver = watched(spawn(webkitDriverPath, [`--port=${port}`], {
      detached: true,
      stdio: 'ignore',
      // Skia paints on the CPU: its GPU worker, on Mesa's software GL under Xvfb, crashed the
      // web process ("general protection fault … in swrast_dri.so") on a machine loaded 22 times over.
      env: { ...process.env, DISPLAY: display, WEBKIT_SKIA_ENABLE_CPU_RENDERING: '1', ...(language ? localeOf(language) : {}) },
    }));
    while (!driver.ended && !listensOn(driver.pid, port)) {
      if (Date.now() > deadline) {
        process.kill(-driver.pid, 'SIGKILL');
        throw new Error(`WebKitWebDriver did not listen on port ${port} within a minute`);
      }
      await pause(20);
    }
    if (!driver.ended) return { driver, port };
  }
}

// WebKitGTK: one WebDriver session at a time, so the engine has one tab.
async function startWebKit(language) {
  const xServer = await startXServer('1280x1024x24');
  let driver = null;
  const stop = async () => {
    if (driver) {
      try {
        process.kill(-driver.pid, 'SIGTERM');
      } catch {
        // already gone
      }
      await driver.gone;
    }
    await xServer.close();
  };
  let port;
  try {
    ({ driver, port } = await startWebKitDriver(xServer.display, language));
  } catch (error) {
    await stop();
    throw error;
  }
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, route, body) => {
    const response = await fetch(base + route, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) {
      // The driver's own stack trace, where it sends one, read as a stack.
      const { error, message, stacktrace, ...rest } = answer.value ?? {};
      throw pageError(`WebDriver ${method} ${route}: ${error}: ${message}${Object.keys(rest).length ? ` ${JSON.stringify(rest)}` : ''}`,
        stacktrace);
    }
    return answer.value;
  };
  let session;
  try {
    session = await call('POST', '/session', {
      capabilities: {
        alwaysMatch: {
          'webkitgtk:browserOptions': { binary: miniBrowserPath, args: ['--automation'] },
        },
      },
    });
  } catch (error) {
    await stop();
    throw error;
  }
  const id = session.sessionId;
  const version = session.capabilities?.browserVersion || '';
  const inSession = (method, route, body) => call(method, `/session/${id}${route}`, body);
  const keyActions = (values) => ({
    type: 'key',
    id: 'keyboard',
    actions: values,
  });
  const keys = (text) =>
    inSession('POST', '/actions', {
      actions: [keyActions([...text].flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]))],
    });
  const tab = {
    page: null,
    problems: null,  // WebDriver does not pass on the console,
    requests: null,  // nor the requests
    goto: (url) => inSession('POST', '/url', { url }),
    reload: () => inSession('POST', '/refresh', {}),
    // Functions cross as their source (or are given as it), as puppeteer's do; a promise is waited for.
    evaluate: async (fn, ...args) => {
      const answer = await inSession('POST', '/execute/async', {
        script: `const done = arguments[arguments.length - 1];
          Promise.resolve().then(() => (${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
            .then((value) => done({ value: value === undefined ? null : value }),
              (error) => done({ error: String(error), stack: String(error?.stack ?? '') }));`,
        args,
      });
      if (answer && 'error' in answer) throw pageError(answer.error, answer.stack);
      return answer.value;
    },
    // As puppeteer clicks: the element scrolled into view, then the mouse at its middle,
    // where whatever lies on top of it gets the click.
    click: async (selector) => {
      const [x, y] = await tab.evaluate((s) => {
        const element = document.querySelector(s);
        if (!element) throw new Error(`no ${s}`);
        element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
        const r = element.getBoundingClientRect();
        return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];
      }, selector);
      await inSession('POST', '/actions', {
        actions: [{
          type: 'pointer',
          id: 'mouse',
          parameters: { pointerType: 'mouse' },
          actions: [
            { type: 'pointerMove', x, y, origin: 'viewport' },
            { type: 'pointerDown', button: 0 },
            { type: 'pointerUp', button: 0 },
          ],
        }],
      });
    },
    // A file input takes a file's path as its keys.
    upload: async (selector, file) => {
      const [element] = Object.values(await inSession('POST', '/element', { using: 'css selector', value: selector }));
      await inSession('POST', `/element/${element}/value`, { text: file });
    },
    press: (key, modifiers = []) => {
      const held = modifiers.map((modifier) => keyCodes[modifier]);
      const value = keyCodes[key] ?? key;
      return inSession('POST', '/actions', {
        actions: [keyActions([
          ...held.map((code) => ({ type: 'keyDown', value: code })),
          { type: 'keyDown', value },
          { type: 'keyUp', value },
          ...held.reverse().map((code) => ({ type: 'keyUp', value: code })),
        ])],
      });
    },
    type: (text) => keys(text),
    // Of the view as last shown: a frame painted after the last change waited for first.
    screenshot: async () => {
      await painted(tab);
      return inSession('GET', '/screenshot');
    },
    // The window's size is set, the view is what the window's frame leaves: set again
    // by what is missing. Under Xvfb the window loses the focus with that: selections
    // are then grey, and document.hasFocus() false.
    setViewport: async (width, height) => {
      await inSession('POST', '/window/rect', { width, height });
      const [w, h] = await tab.evaluate(() => [innerWidth, innerHeight]);
      if (w !== width || h !== height) await inSession('POST', '/window/rect', { width: 2 * width - w, height: 2 * height - h });
    },
    close: async () => {},
  };
  let opened = false;
  return {
    version,
    // A window of its own, which has the focus, in place of the last: a window resized
    // under Xvfb loses it for good.
    newTab: async (url) => {
      if (opened) {
        const { handle } = await inSession('POST', '/window/new', { type: 'window' });
        await inSession('DELETE', '/window');
        await inSession('POST', '/window', { handle });
      }
      opened = true;
      if (url) await tab.goto(url);
      return tab;
    },
    close: async () => {
      try {
        await inSession('DELETE', '');
      } finally {
        await stop();
      }
    },
  };
}

// The engine, started, in the browser language given (a tag such as nn-NO; Bokmål unless
// told, as browser.mjs's launch; null for the engine's own):
// {name, version, newTab(url), close()}. A tab has goto(url), reload(),
// evaluate(fn, ...args), $eval and $$eval as puppeteer's, click(selector), upload(selector,
// file), press(key, modifiers), type(text), screenshot() (base64 PNG of the view, once a
// frame painted after the last change is on screen), setViewport(width, height),
// waitFor(fn, ...args), title();
// page is puppeteer's page, or null in WebKit; problems the console's errors and warnings,
// and requests the URLs asked for since the last goto, or null where the driver does not
// hear them.
export async function startEngine(name, { language = 'nb-NO' } = {}) {
  const withHelpers = (tab) => Object.assign({
    // As puppeteer's: fn given the first element the selector finds, or all of them.
    $eval: (selector, fn, ...args) => tab.evaluate(`(s, ...a) => {
      const element = document.querySelector(s);
      if (!element) throw new Error('no element matches ' + s);
      return (${fn})(element, ...a);
    }`, selector, ...args),
    $$eval: (selector, fn, ...args) =>
      tab.evaluate(`(s, ...a) => (${fn})([...document.querySelectorAll(s)], ...a)`, selector, ...args),
  }, tab, {
    waitFor: (fn, ...args) => waitIn(tab, fn, args),
    title: () => tab.evaluate(() => document.title),
  });
  if (name === 'webkit') {
    const engine = await startWebKit(language);
    return { name, ...engine, newTab: async (url) => withHelpers(await engine.newTab(url)) };
  }
  const browser = await startPuppeteer(name, language);
  return {
    name,
    browser,
    version: await browser.version(),
    newTab: async (url) => {
      const page = await browser.newPage();
      await page.setViewport({ width: 1280, height: 800 });
      const tab = withHelpers(puppeteerTab(page));
      if (url) await tab.goto(url);
      return tab;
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
