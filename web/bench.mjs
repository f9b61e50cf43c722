// How fast the page is in headless Chromium: the start-up from file:// until the checker
// is ready, a check of entries of 32,767 characters, and the class overview with 10,000
// answers, from the file chosen to the table shown. Medians of many runs.
//   node web/bench.mjs [SITE]      (tools/web.sh bench does this)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import Papa from 'papaparse';

import { launch, openPage, siteDir } from './test/browser.mjs';
import { doubledParens, entries, nested } from './test/entries.mjs';

const site = path.resolve(process.argv[2] || siteDir);
const url = pathToFileURL(path.join(site, 'index.html')).href;
const loads = 30;
const checks = 300;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const ms = (value) => `${value.toFixed(2)} ms`;
const verdict = (value, goal) => (value < goal ? `under the goal of ${goal} ms` : `OVER the goal of ${goal} ms`);

// The machine's load matters on two shared cores: say what it was.
console.log(`Chromium headless, load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores`);
const browser = await launch();
try {
  // From the start of navigation to the mark the page sets once the checker is ready.
  const startUps = [];
  for (let i = 0; i < loads; ++i) {
    const page = await openPage(browser, { url });
    startUps.push(await page.evaluate(() => performance.getEntriesByName('lirn-ready')[0].startTime));
    await page.close();
  }
  const startUp = median(startUps);
  // What any page costs here: a blank one, to its end of parsing.
  const blank = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'lirn-blank-')), 'index.html');
  fs.writeFileSync(blank, '<!DOCTYPE html><title>blank</title>');
  const blanks = [];
  for (let i = 0; i < loads; ++i) {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(blank).href, { waitUntil: 'load' });
    blanks.push(await page.evaluate(() => performance.getEntriesByType('navigation')[0].domInteractive));
    await page.close();
  }
  fs.rmSync(path.dirname(blank), { recursive: true });
  console.log(`start-up from file://, navigation to ready: median ${ms(startUp)}, slowest ${ms(Math.max(...startUps))}, ` +
    `${loads} loads in fresh tabs; ${verdict(startUp, 200)} (a blank page: median ${ms(median(blanks))})`);

  const page = await openPage(browser, { url });
  for (const [name, text] of [['nested, right', nested()], ['doubled parentheses, marked', doubledParens()]]) {
    const times = await page.evaluate((entry, runs) => {
      const out = [];
      for (let i = 0; i < runs; ++i) {
        const start = performance.now();
        window.lirn.check(entry);
        out.push(performance.now() - start);
      }
      return out;
    }, text, checks);
    const check = median(times);
    console.log(`check of ${text.length} characters, ${name}: median ${ms(check)} of ${checks}; ${verdict(check, 5)}`);
  }

  // The whole click: reading the entry, the check, and the message box up.
  const clicks = await page.evaluate((entry, runs) => {
    const input = document.getElementById('Edit1');
    const box = document.getElementById('Feilmelding');
    input.value = entry;
    const out = [];
    for (let i = 0; i < runs; ++i) {
      const start = performance.now();
      document.getElementById('Button1').click();
      out.push(performance.now() - start);
      box.querySelector('button').click();
    }
    return out;
  }, nested(), 50);
  console.log(`Button1 click until its box shows, ${nested().length} characters: median ${ms(median(clicks))} of 50`);

  // The class overview: a CSV of 10,000 generated answers with names, opened as a file, then
  // read, checked and its first page of the table drawn, up to the frame after.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lirn-bench-'));
  const csv = path.join(folder, 'klasse.csv');
  const answers = entries(10000);
  fs.writeFileSync(csv, Papa.unparse([['Navn', 'Svar'], ...answers.map((answer, i) => [`Elev ${i + 1}`, answer])], { delimiter: ';' }));
  const klasseUrl = pathToFileURL(path.join(site, 'klasse.html')).href;
  const overviews = [];
  const checking = [];
  for (let i = 0; i < 10; ++i) {
    const klasse = await openPage(browser, { url: klasseUrl, width: 1280, height: 800 });
    await (await klasse.$('#File')).uploadFile(csv);
    await klasse.waitForSelector('html[data-shown]', { timeout: 30000 });
    const [shown, checked] = await klasse.evaluate(() => [
      performance.getEntriesByName('klasse-shown')[0].duration,
      performance.getEntriesByName('klasse-checked')[0].startTime - performance.getEntriesByName('klasse-start')[0].startTime,
    ]);
    overviews.push(shown);
    checking.push(checked);
    await klasse.close();
  }
  const bytes = fs.statSync(csv).size;
  fs.rmSync(folder, { recursive: true });
  const overview = median(overviews);
  console.log(`class overview, ${answers.length} answers in a CSV of ${bytes} bytes: ` +
    `read, checked and shown in a median of ${ms(overview)}, slowest ${ms(Math.max(...overviews))}, of ${overviews.length} ` +
    `(to the checks' end: ${ms(median(checking))}); ${verdict(overview, 1000)}`);
} finally {
  await browser.close();
}
