// The site is one small folder that needs nothing else: opened from file:// or served
// by a plain static server, it loads only its own files and works.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { launch, messageBox, openPage, setEntry, siteDir } from './browser.mjs';

// The site's files as web/site-files.txt names them; the main page loads four of them.
const files = fs.readFileSync(new URL('../site-files.txt', import.meta.url), 'utf8')
  .split('\n').filter((line) => line && !line.startsWith('#')).map((line) => line.split(/\s+/)[0]).sort();
const mainPageFiles = ['checker.js', 'index.html', 'lirn.css', 'lirn.js'];

// Any URL that is neither in the folder nor data: is a request leaving it.
const inside = (base) => (url) => url.startsWith(base) || url.startsWith('data:');
const leaving = (requests, base) => requests.filter((url) => !inside(base)(url)).map((url) => url.slice(0, 100));

async function checkOnce(page) {
  await setEntry(page, 'x=(5)');
  await page.click('#Button1');
  return (await messageBox(page))?.text;
}

describe('the site', () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(() => browser?.close());

  test('is the files web/site-files.txt names, under 200 KB together', () => {
    assert.deepEqual(fs.readdirSync(siteDir).sort(), files);
    const bytes = files.reduce((sum, file) => sum + fs.statSync(path.join(siteDir, file)).size, 0);
    assert.ok(bytes < 200000, `${bytes} bytes`);
  });

  test('forbids, by its policy, everything but its own files', () => {
    const html = fs.readFileSync(path.join(siteDir, 'index.html'), 'utf8');
    const policy = html.match(/http-equiv="Content-Security-Policy"\s+content="([^"]*)"/)?.[1];
    assert.equal(
      policy,
      "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; base-uri 'none'; form-action 'none'",
    );
  });

  test('opened from file://, it asks for nothing outside its folder and works', async () => {
    const base = `${pathToFileURL(siteDir).href}/`;
    const page = await openPage(browser, { allow: inside(base) });
    assert.equal(await checkOnce(page), 'Det skal ikke være parentes kring tall.');
    assert.deepEqual(leaving(page.requests, base), []);
    assert.deepEqual([...page.requests].sort(), mainPageFiles.map((file) => `${base}${file}`));
    assert.deepEqual(page.problems, []);
  });

  test('served over http by a plain static server, it works the same', async () => {
    const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' };
    const server = http.createServer((request, response) => {
      const name = path.basename(new URL(request.url, 'http://localhost').pathname) || 'index.html';
      if (!files.includes(name)) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'content-type': `${types[path.extname(name)]}; charset=utf-8` });
      response.end(fs.readFileSync(path.join(siteDir, name)));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    try {
      const base = `http://127.0.0.1:${server.address().port}/`;
      const page = await openPage(browser, { url: base, allow: inside(base) });
      assert.equal(await checkOnce(page), 'Det skal ikke være parentes kring tall.');
      assert.deepEqual(leaving(page.requests, base), []);
      assert.deepEqual(page.problems, []);
    } finally {
      server.close();
    }
  });
});
