// Debian's Chromium, headless, with the site opened from file://; shared by the tests,
// the screenshot and the benchmark.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));

// The built site: LIRN_SITE as CTest passes it, else tools/web.sh's folder.
export const siteDir = path.resolve(process.env.LIRN_SITE || path.join(here, '../../build-web/site'));
export const pageUrl = pathToFileURL(path.join(siteDir, 'index.html')).href;

// As root Chromium needs --no-sandbox; without the networking flags it tries to reach
// Google's services, and in a closed network those connections fail noisily.
const chromiumFlags = [
  '--no-sandbox',
  '--headless=new',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

// language, a tag such as nn-NO, is the browser's language, as navigator.languages gives it;
// Bokmål unless told, as in a Norwegian school (the page follows the browser's language),
// and null for the browser's own.
export async function launch({ language = 'nb-NO' } = {}) {
  if (!fs.existsSync(path.join(siteDir, 'index.html'))) {
    throw new Error(`no site in ${siteDir}: run tools/web.sh first`);
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lirn-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.LIRN_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: language ? [...chromiumFlags, `--lang=${language}`, `--accept-lang=${language}`] : chromiumFlags,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A fresh page with the site loaded and its checker ready. Every request it makes is
// kept in page.requests; page.problems collects console errors and page errors. With
// allow, requests are intercepted, and those whose URL allow refuses are not let out.
// viewport is puppeteer's, for a device; bypassCSP lets a test inject a script (axe-core).
export async function openPage(browser, { url = pageUrl, width = 900, height = 400, viewport = null, allow = null,
  bypassCSP = false } = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport ?? { width, height });
  if (bypassCSP) await page.setBypassCSP(true);
  page.requests = [];
  page.problems = [];
  if (allow) await page.setRequestInterception(true);
  page.on('request', (request) => {
    page.requests.push(request.url());
    if (allow) (allow(request.url()) ? request.continue() : request.abort('blockedbyclient'));
  });
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') page.problems.push(message.text());
  });
  page.on('pageerror', (error) => page.problems.push(String(error)));
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('html[data-ready="true"]', { timeout: 10000 });
  return page;
}

// These helpers take a puppeteer page or a tab of engines.mjs: they only evaluate.

// What the message box shows, or null while it is closed.
export function messageBox(page) {
  return page.evaluate(() => {
    const box = document.querySelector('dialog[data-name="Feilmelding"]');
    if (!box.open) return null;
    return {
      caption: box.querySelector('.caption').textContent,
      text: box.querySelector('[data-name="Text"]').textContent,
      buttons: [...box.querySelectorAll('button')].map((b) => b.textContent),
      focused: box.contains(document.activeElement) ? document.activeElement.textContent : null,
    };
  });
}

// The entry's text, selection and focus.
export function entryState(page) {
  return page.evaluate(() => {
    const entry = document.getElementById('Edit1');
    return {
      value: entry.value,
      start: entry.selectionStart,
      end: entry.selectionEnd,
      focused: document.activeElement === entry,
    };
  });
}

// The marks the page draws waves under, joined where they touch, as [first, last] in UTF-16
// units from 1. Where the waves lie on screen the tests read off screenshots.
export function drawnMarks(page) {
  return page.evaluate(() => {
    const layer = document.getElementById('Edit1Marks');
    return layer.dataset.marks ? layer.dataset.marks.split(' ').map((stretch) => stretch.split('-').map(Number)) : [];
  });
}

// Resolves once the page has shown a frame painted after every change made before the call:
// the next frame paints them, and the one after does not start before that is on screen.
// WebKitGTK's driver copies the view as it was last shown, and on a loaded machine that can
// be a frame from before the last key or check: the message box still over the entry, or
// marks already gone. Every screenshot of the tests waits for this first.
export function painted(page) {
  return page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(() => resolve(true)));
  }));
}

// Puts text into the entry as a paste would: one input event, the caret at its end, in view.
export function setEntry(page, text) {
  return page.evaluate((value) => {
    const entry = document.getElementById('Edit1');
    entry.focus();
    entry.select();
    if (value === '') document.execCommand('delete');
    else document.execCommand('insertText', false, value);
  }, text);
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// A plain static server for the site on 127.0.0.1, a port of its own; files[name] set to a
// string serves that in place of the file. Close it with server.close().
export async function serve(dir = siteDir, files = {}) {
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://localhost').pathname) || 'index.html';
    const file = path.join(dir, name);
    if (!(name in files) && !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'content-type': types[path.extname(name)] ?? 'application/octet-stream' });
    response.end(name in files ? files[name] : fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.base = `http://127.0.0.1:${server.address().port}/`;
  server.files = files;
  const close = server.close.bind(server);
  server.close = () => {
    close();
    server.closeAllConnections();
  };
  return server;
}
