// How fast the page is in headless Chromium: the start-up from file:// until the checker
// is ready, a check of entries of 32,767 characters, the marks from OK to the next frame
// and what runs while they show, and the class overview with 10,000 answers, from the file
// chosen to the table shown. Medians of many runs.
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

  // The marks: from OK to the end of the next frame, with 16,382 of them, at full speed and
  // with the CPU slowed 4 times; then a scroll of the entry with them, and what runs while
  // nothing changes.
  const marked = `x=${'1a'.repeat(16382)}1`;
  const cdp = await page.target().createCDPSession();
  for (const rate of [1, 4]) {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    const runs = rate === 1 ? 20 : 10;
    const times = [];
    for (let i = 0; i < runs; ++i) {
      times.push(await page.evaluate(async (entry) => {
        const input = document.getElementById('Edit1');
        input.value = '';
        input.dispatchEvent(new Event('input'));
        input.value = entry;
        document.getElementById('Button1').click();
        const ok = document.querySelector('#Feilmelding [data-name="OK"]');
        await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
        const start = performance.now();
        ok.click();
        // The frame after OK: its rendering comes after the animation frame callbacks.
        await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
        return performance.now() - start;
      }, marked));
    }
    const marks = await page.evaluate(() => document.getElementById('Edit1Marks').dataset.marks.split(' ').length);
    const slowed = rate === 1 ? '' : `, CPU slowed ${rate}×`;
    console.log(`OK until the next frame with ${marks} marks${slowed}: median ${ms(median(times))} of ${runs}; ` +
      `${rate === 1 ? verdict(median(times), 100) : `slowest ${ms(Math.max(...times))}`}`);
    const scrolls = [];
    for (let i = 0; i < runs; ++i) {
      scrolls.push(await page.evaluate(async (at) => {
        const input = document.getElementById('Edit1');
        const start = performance.now();
        input.scrollLeft = at;
        await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
        return performance.now() - start;
      }, (i % 2 ? 1000 : 100000) + i));
    }
    console.log(`a scroll of the entry with them until the next frame${slowed}: median ${ms(median(scrolls))} of ${runs}`);
  }
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });

  // What runs in 3 s when nothing changes, with the marks shown and, for comparison, in a
  // fresh page without them: frame callbacks the page asks for, layouts, script and tasks.
  async function idle(tab) {
    const session = tab === page ? cdp : await tab.target().createCDPSession();
    await session.send('Performance.enable');
    const metrics = async () =>
      Object.fromEntries((await session.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    await tab.evaluate(() => {
      window.frameCallbacks = 0;
      const request = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => request((time) => {
        window.frameCallbacks += 1;
        callback(time);
      });
    });
    const before = await metrics();
    await new Promise((resolve) => setTimeout(resolve, 3000));
    const after = await metrics();
    const delta = (name) => after[name] - before[name];
    return `${await tab.evaluate(() => window.frameCallbacks)} frame callbacks, ${delta('LayoutCount')} layouts, ` +
      `${delta('RecalcStyleCount')} style recalculations, ${(delta('ScriptDuration') * 1000).toFixed(2)} ms of script, ` +
      `${(delta('TaskDuration') * 1000).toFixed(2)} ms of tasks`;
  }
  console.log(`idle for 3 s with the marks shown: ${await idle(page)}`);
  const fresh = await openPage(browser, { url });
  console.log(`idle for 3 s in a fresh page, no marks: ${await idle(fresh)}`);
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
