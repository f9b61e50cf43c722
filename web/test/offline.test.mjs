// The site is one small folder that needs nothing else: opened from file:// or served
// by a plain static server, it loads only its own files and works. Served over http it
// installs as an app and goes on working offline: in Chromium, Firefox and WebKit.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { messageBox, serve, setEntry, siteDir } from './browser.mjs';
import { engineNames, engineTitle, missing, startEngine, whenReady, withChromium } from './engines.mjs';

// The site's files as web/site-files.txt names them; the main page loads thirteen of them.
const files = fs.readFileSync(new URL('../site-files.txt', import.meta.url), 'utf8')
  .split('\n').filter((line) => line && !line.startsWith('#')).map((line) => line.split(/\s+/)[0]).sort();
const mainPageFiles = ['about.js', 'checker.js', 'common.js', 'finding.js', 'index.html', 'keypad.js', 'language.js',
  'lirn.css', 'lirn.js', 'marks.js', 'message.js', 'panel.js', 'texts.js'];
const icons = { 'icon-192.png': 192, 'icon-512.png': 512, 'icon-maskable-192.png': 192 };
const r17 = 'Det skal ikke være parentes kring tall.';

// Any URL that is neither in the folder nor data: is a request leaving it.
const inside = (base) => (url) => url.startsWith(base) || url.startsWith('data:');
const leaving = (requests, base) => requests.filter((url) => !inside(base)(url)).map((url) => url.slice(0, 100));

async function checkOnce(page) {
  await setEntry(page, 'x=(5)');
  await page.click('#Button1');
  const text = (await messageBox(page))?.text;
  await page.press('Enter');
  return text;
}

// What the page asked for, as its own timing entries list it: the page and every file
// (from http; not from file://).
const requested = (page) => page.evaluate(() =>
  [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')].map((entry) => entry.name));

// Loads url and waits until the page is ready.
async function load(page, url) {
  await page.goto(url);
  await whenReady(page);
}

// The width and height a PNG file says it has.
function pngSize(file) {
  const bytes = fs.readFileSync(file);
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

// Until the page's offline worker is active and answers for the page.
function offlineReady(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
    }
    const worker = registration.active;
    if (worker.state !== 'activated') {
      await new Promise((resolve) => worker.addEventListener('statechange', () => worker.state === 'activated' && resolve()));
    }
    return [worker.state, await caches.keys()];
  });
}

if (withChromium) describe('the site', () => {
  // tools/web.sh's limits, and why they are what they are.
  test('is the files web/site-files.txt names, the main page\'s under 264 KB, all under 364 KB; the icons are the sizes named', () => {
    assert.deepEqual(fs.readdirSync(siteDir).sort(), files);
    const size = (list) => list.reduce((sum, file) => sum + fs.statSync(path.join(siteDir, file)).size, 0);
    assert.ok(size(mainPageFiles) < 264000, `the main page: ${size(mainPageFiles)} bytes`);
    assert.ok(size(files) < 364000, `the site: ${size(files)} bytes`);
    const manifest = JSON.parse(fs.readFileSync(path.join(siteDir, 'manifest.webmanifest'), 'utf8'));
    assert.deepEqual(
      manifest.icons.map((icon) => [icon.src, icon.sizes, icon.purpose]),
      [['icon-192.png', '192x192', 'any'], ['icon-512.png', '512x512', 'any'],
        ['icon-maskable-192.png', '192x192', 'maskable']],
    );
    for (const [file, size] of Object.entries(icons)) assert.deepEqual(pngSize(path.join(siteDir, file)), [size, size], file);
    // The worker keeps every file of the site but itself.
    const worker = fs.readFileSync(path.join(siteDir, 'sw.js'), 'utf8');
    const kept = JSON.parse(worker.match(/const files = (\[[^\]]*\]);/)[1].replace(/'/g, '"').replace(/,\s*\]/, ']'));
    assert.deepEqual(kept.filter((file) => file !== './').sort(), files.filter((file) => file !== 'sw.js'));
    assert.match(worker, /const cacheName = 'lirn-[0-9a-f]{16}';/);
  });

  test('forbids, by its policy, everything but its own files', () => {
    const html = fs.readFileSync(path.join(siteDir, 'index.html'), 'utf8');
    const policy = html.match(/http-equiv="Content-Security-Policy"\s+content="([^"]*)"/)?.[1];
    assert.equal(
      policy,
      "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; " +
        "manifest-src 'self'; worker-src 'self'; base-uri 'none'; form-action 'none'",
    );
  });

});

// The console's errors and warnings, where the driver hears them (not WebKit's).
const quiet = (page) => page.problems === null || assert.deepEqual(page.problems, []);

for (const name of engineNames) describe(`the site in ${name}`, { skip: missing(name) ?? false }, () => {
  let engine;
  let page;
  before(async () => {
    engine = await startEngine(name, { language: 'nb-NO' });  // the tests read the pages in Bokmål
    page = await engine.newTab();
  });
  after(() => engine?.close());

  test('opened from file://, it starts no worker and works', async () => {
    await load(page, pathToFileURL(path.join(siteDir, 'index.html')).href);
    assert.equal(await checkOnce(page), r17);
    assert.equal(await page.evaluate(() => navigator.serviceWorker?.controller ?? null), null);
    quiet(page);
  });

  test('opened from file://, it asks for nothing outside its folder', {
    skip: name === 'chromium' ? false : `${engineTitle[name]}'s driver reports no requests from file://, nor do its timing entries`,
  }, async () => {
    const base = `${pathToFileURL(siteDir).href}/`;
    await load(page, `${base}index.html`);
    const asked = page.requests;
    assert.deepEqual(leaving(asked, base), []);
    // The files it needs, and perhaps its icon for the tab.
    assert.deepEqual(asked.map((url) => url.slice(base.length)).filter((file) => file !== 'icon-192.png').sort(), mainPageFiles);
  });

  test('over http from 127.0.0.1: installable by Chromium\'s own verdict, with its manifest', {
    skip: name === 'chromium' ? false : 'the verdict is Chromium\'s, read through its DevTools protocol',
  }, async () => {
    const server = await serve();
    try {
      await load(page, server.base);
      await offlineReady(page);
      const cdp = await page.page.target().createCDPSession();
      assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
      const manifest = await cdp.send('Page.getAppManifest');
      assert.deepEqual([manifest.url, manifest.errors], [`${server.base}manifest.webmanifest`, []]);
      await cdp.detach();
    } finally {
      server.close();
    }
  });

  test('over http from 127.0.0.1: then, the server gone, it loads and checks, and the class overview opens', async () => {
    const server = await serve();
    try {
      await load(page, server.base);
      assert.equal(await checkOnce(page), r17);
      const [state, caches] = await offlineReady(page);
      assert.equal(state, 'activated');
      assert.equal(caches.length, 1);
      assert.deepEqual(leaving(await requested(page), server.base), []);
      quiet(page);

      server.close();
      if (page.page && name === 'chromium') await page.page.setOfflineMode(true);
      await load(page, server.base);
      assert.equal(await checkOnce(page), r17);
      // The class overview too, never visited before.
      await load(page, `${server.base}klasse.html`);
      assert.equal(await page.title(), 'Klasseoversikt - Lirn');
      quiet(page);
    } finally {
      server.close();
      if (page.page && name === 'chromium') await page.page.setOfflineMode(false);
    }
  });

  test('a changed site is a changed worker: it takes over, and its cache replaces the old', async () => {
    const worker = fs.readFileSync(path.join(siteDir, 'sw.js'), 'utf8');
    const server = await serve(siteDir, { 'sw.js': worker });
    try {
      await load(page, server.base);
      const [, before] = await offlineReady(page);
      server.files['sw.js'] = worker.replace(/const cacheName = 'lirn-[0-9a-f]+'/, "const cacheName = 'lirn-0123456789abcdef'");
      const after = await page.evaluate(async () => {
        const changed = new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
        await (await navigator.serviceWorker.getRegistration()).update();
        await changed;
        const worker = navigator.serviceWorker.controller;
        if (worker.state !== 'activated') {
          await new Promise((resolve) => worker.addEventListener('statechange', () => worker.state === 'activated' && resolve()));
        }
        return caches.keys();
      });
      assert.notDeepEqual(before, ['lirn-0123456789abcdef']);
      assert.deepEqual(after, ['lirn-0123456789abcdef']);
      quiet(page);
    } finally {
      server.close();
    }
  });
});
