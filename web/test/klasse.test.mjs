// The class overview: answers read from files as a teacher gets them, checked, counted,
// filtered by the chart, downloaded as CSV, on every screen, and never sent anywhere. Read
// and filtered in Chromium, Firefox and WebKit; downloaded, screened by axe and heard by a
// screen reader in Chromium, whose DevTools protocol those need.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import Papa from 'papaparse';

import { launch, openPage, pageUrl, siteDir } from './browser.mjs';
import { engineNames, engineTitle, missing, startEngine, whenReady, withChromium } from './engines.mjs';

const require = createRequire(import.meta.url);
const here = path.dirname(fileURLToPath(import.meta.url));
const lirnCheck = process.env.LIRN_CHECK || path.join(here, '../../build/tools/lirn-check/lirn-check');
const klasseUrl = pathToFileURL(path.join(siteDir, 'klasse.html')).href;

const right = 'Lirnet er rett.';
// What a right x/4=3 is noted with, under the hint's place in the table and in the export.
const powerNote = 'I Lirn betyr / opphøying, ikke deling: x/4 er x⁴ (x opphøyd i 4). Mente du deling, skriv x:4.';
const r17 = 'Det skal ikke være parentes kring tall.';
const r18 = 'Virkerer kan ikke brukes som enkelttal i tall.';
const r20 = 'Lirnet kan ikke inneholde tvefoldige parenteser.';
const r4 = 'Bruk kun tegnene; x0123456789.+-·:/\\=().';
const hint17 = 'Fjern parentesene rundt 5: skriv 5, ikke (5).';
// What the messages mean, under them in the table and in the export.
const meaning17 = 'Et tall eller x alene skal ikke stå i parentes: parentesene trengs ikke.';
const meaning18 = 'x står inne i et tall, som om x var et siffer. Ganging skrives ut i Lirn: 12·x, ikke 12x.';

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lirn-klasse-'));
function file(name, content) {
  const where = path.join(folder, name);
  fs.writeFileSync(where, content);
  return where;
}

// The tally's cases of tests/data/tally.txt, which the library's and lirn-check's tests run
// too: {name, answers, json, page}, "299×2x=4" in answers for 299 of them.
const tallyCases = [];
for (const line of fs.readFileSync(path.join(here, '../../tests/data/tally.txt'), 'utf8').split('\n')) {
  const [key, value] = [line.slice(0, line.indexOf(' ')), line.slice(line.indexOf(' ') + 1)];
  if (key === 'case') tallyCases.push({ name: value });
  else if (key === 'answers') {
    tallyCases.at(-1).answers = value.split('|').flatMap((item) => {
      const repeated = item.match(/^(\d+)×(.*)$/);
      return repeated ? Array(Number(repeated[1])).fill(repeated[2]) : [item];
    });
  } else if (key === 'json') tallyCases.at(-1).json = JSON.parse(value);
  else if (key === 'page') tallyCases.at(-1).page = value;
}
// The bars the page draws for a tally: those written right, the rules, those not answered.
const barsOf = (tally) => [
  ...(tally.right ? [{ rule: '', count: tally.right }] : []),
  ...tally.rules.map(({ rule, count }) => ({ rule, count })),
  ...(tally.unanswered ? [{ rule: '-', count: tally.unanswered }] : []),
];

const openKlasse = (browser, options = {}) => openPage(browser, { url: klasseUrl, width: 1000, height: 800, ...options });

// Runs action, then waits until the page has shown what it read. page is a puppeteer page
// or a tab of engines.mjs.
async function shown(page, action) {
  const count = () => Number(document.documentElement.dataset.shown || 0);
  const before = await page.evaluate(count);
  await action();
  const more = (n) => Number(document.documentElement.dataset.shown || 0) > n;
  if (page.waitForFunction) await page.waitForFunction(more, { timeout: 10000 }, before);
  else await page.waitFor(more, before);
}
const upload = (page, where) =>
  shown(page, async () => (page.upload ? page.upload('#File', where) : (await page.$('#File')).uploadFile(where)));
async function paste(page, text) {
  await page.$eval('#Answers', (area, value) => { area.value = value; }, text);
  await shown(page, () => page.click('#CheckPasted'));
}
// As a choice in a list: the value, then input and change.
const choose = (page, selector, value) => page.$eval(selector, (list, v) => {
  list.value = v;
  list.dispatchEvent(new Event('input', { bubbles: true }));
  list.dispatchEvent(new Event('change', { bubbles: true }));
}, value);

// The table's rows as shown: line, rule, name, answer, its marked stretches, message, hint, mend.
const tableRows = (page) =>
  page.$$eval('[data-name="Row"]', (rows) => rows.map((row) => ({
    line: row.dataset.line,
    rule: row.dataset.rule,
    name: row.cells[1].textContent,
    answer: row.cells[2].querySelector('.entry')?.textContent ?? '',
    marked: [...row.cells[2].querySelectorAll('.mark')].map((mark) => mark.textContent),
    message: row.cells[4].firstChild?.textContent ?? '',
    explanation: row.cells[4].querySelector('.explanation')?.textContent ?? '',
    hint: [...row.cells[5].childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.textContent).join(''),
    mend: row.cells[6].querySelector('.entry')?.textContent ?? '',
  })));
const bars = (page) =>
  page.$$eval('[data-name="Bar"]', (list) => list.map((bar) => ({
    rule: bar.dataset.rule, count: Number(bar.dataset.count), name: bar.getAttribute('aria-label'),
    role: bar.getAttribute('role'), pressed: bar.getAttribute('aria-pressed'),
  })));
const text = (page, selector) => page.$eval(selector, (element) => element.textContent);

after(() => fs.rmSync(folder, { recursive: true, force: true }));

for (const name of engineNames) describe(`the class overview in ${name}`, { skip: missing(name) ?? false }, () => {
  let engine;
  let page;
  const onlyChromium = (why) => (name === 'chromium' ? false : why);
  before(async () => {
    engine = await startEngine(name, { language: 'nb-NO' });  // the tests read the page in Bokmål
    page = await engine.newTab();
    if (name !== 'webkit') await page.setViewport(1000, 800);  // WebKit's window keeps its size
  });
  after(() => engine?.close());

  // The tab then stays on the class overview for the tests after.
  test('is linked from the main page, outside its window', async () => {
    await page.goto(pageUrl);
    await whenReady(page);
    const link = await page.$eval('a[href="klasse.html"]', (a) => ({ text: a.textContent, inWindow: !!a.closest('#Form1') }));
    assert.deepEqual(link, { text: 'Klasseoversikt', inWindow: false });
    await page.click('a[href="klasse.html"]');
    await page.waitFor(() => location.pathname.endsWith('/klasse.html') && document.documentElement?.dataset.ready === 'true');
    assert.equal(await page.title(), 'Klasseoversikt - Lirn');
  });

  test('a CSV with ";", quotes, a BOM and a name column: names, answers, marks and row numbers', async () => {
    // A quoted name holding the delimiter, a doubled quote and a line break; the header
    // names the answer column, which is not the last; an empty line is skipped.
    const csv = '\ufeffNavn;Svar;Klasse\r\n"Nordmann; Kari ""K""\r\nandre linje";x=(5);9A\r\nOla;"2·x=4";9A\r\n\r\nPer;12x+3=27;9B\r\n';
    await upload(page, file('klasse.csv', csv));
    assert.equal(await text(page, '#Source'),
      'klasse.csv: en tabell med 3 kolonner, skilt med semikolon, og 3 svar. 1 tom linje er hoppet over.');
    assert.deepEqual(await tableRows(page), [
      { line: '2', rule: 'R17', name: 'Nordmann; Kari "K"\r\nandre linje', answer: 'x=(5)', marked: ['(5)'], message: r17,
        explanation: meaning17, hint: hint17, mend: 'x=5' },
      { line: '3', rule: '', name: 'Ola', answer: '2·x=4', marked: [], message: right, explanation: '', hint: '', mend: '' },
      { line: '5', rule: 'R18', name: 'Per', answer: '12x+3=27', marked: ['12x'], message: r18, explanation: meaning18,
        hint: 'Sett «·» mellom 12 og x: 12·x, ikke 12x.', mend: '(12·x)+3=27' },
    ]);
    assert.equal(await text(page, '[data-name="Summary"]'),
      '3 svar: 1 rett (33 %), 2 bryter en regel (67 %). Oftest brutt: R17, i 1 svar.');
    assert.deepEqual(await page.$$eval('#Table thead th', (cells) => cells.map((c) => c.textContent)),
      ['Rad', 'Navn', 'Svar', 'Regel', 'Melding', 'Hjelp', 'Forslag']);
  });

  test('a Windows-1252 file with "ø" and "·" is read as such, and the page says so', async () => {
    const where = file('eksport.csv', Buffer.from('Elev,Likning\r\nSøren,2·x=4\r\nBjørn Ø,x=(5)\r\n', 'latin1'));
    await upload(page, where);
    assert.equal(await text(page, '#Source'),
      'eksport.csv: en tabell med 2 kolonner, skilt med komma, og 2 svar. ' +
      'Fila er ikke UTF-8, så den er lest som Windows-1252, slik regneark på norsk Windows lagrer.');
    const rows = await tableRows(page);
    assert.deepEqual(rows.map((r) => [r.name, r.answer, r.message]), [['Søren', '2·x=4', right], ['Bjørn Ø', 'x=(5)', r17]]);
  });

  test('Excel\'s "Unicode text", UTF-16 with a byte-order mark, little- or big-endian, is read as the table it is', async () => {
    const table = '\ufeffElev\tLikning\r\nSøren\t2·x=4\r\nBjørn Ø\tx=(5)\r\n';
    const little = Buffer.from(table, 'utf16le');
    const big = Buffer.from(little).swap16();
    for (const [name, bytes] of [['unicode-le.txt', little], ['unicode-be.txt', big]]) {
      await upload(page, file(name, bytes));
      assert.equal(await text(page, '#Source'), `${name}: en tabell med 2 kolonner, skilt med tabulator, og 2 svar.`);
      const rows = await tableRows(page);
      assert.deepEqual(rows.map((r) => [r.name, r.answer, r.message]), [['Søren', '2·x=4', right], ['Bjørn Ø', 'x=(5)', r17]], name);
    }
  });

  test('a plain text file: one answer a line, an empty one not given, counted as lirn-check --summary counts them', async () => {
    const lines = 'x=(5)\r\n2x=4\n\n2·((x+1))=5\nx=(3)\nx=2,5\n12x+3=27\n';
    await upload(page, file('svar.txt', lines));
    assert.equal(await text(page, '#Source'), 'svar.txt: 7 svar, ett per linje.');
    assert.equal(await text(page, '#LineHeading'), 'Linje');
    const rows = await tableRows(page);
    assert.deepEqual(rows.map((r) => [r.line, r.rule, r.message]),
      [['1', 'R17', r17], ['2', '', right], ['3', '-', ''], ['4', 'R20', r20], ['5', 'R17', r17], ['6', 'R4', r4], ['7', 'R18', r18]]);
    assert.equal(await page.$eval('[data-name="Row"][data-line="3"] .empty', (cell) => cell.textContent), '(tomt)');
    // lirn-check reads the same lines, the empty one not answered too.
    const run = spawnSync(lirnCheck, ['--summary', '--format=json'], { input: lines, encoding: 'utf8' });
    assert.equal(run.status, 1, run.stderr);
    assert.deepEqual((await bars(page)).map(({ rule, count }) => ({ rule, count })), barsOf(JSON.parse(run.stdout)));
    assert.deepEqual((await bars(page)).map((bar) => [bar.name, bar.role]), [
      ['Rett: 1 svar', 'button'], ['R17: 2 svar', 'button'], ['R4: 1 svar', 'button'], ['R18: 1 svar', 'button'], ['R20: 1 svar', 'button'],
      ['Ubesvart: 1 svar', 'button'],
    ]);
    assert.equal(await text(page, '[data-name="Summary"]'),
      '7 svar: 1 rett (14 %), 5 bryter en regel (71 %), 1 ubesvart (14 %). Oftest brutt: R17, i 2 svar.');
    await shown(page, () => page.click('[data-name="Bar"][data-rule="-"]'));
    assert.deepEqual((await tableRows(page)).map((r) => r.line), ['3']);
    assert.equal(await text(page, '#TableCaption'), 'De ubesvarte: 1 svar av 7');
  });

  // The same answers through lirn-check, the page's checker and the page: one tally.
  for (const tallyCase of tallyCases) {
    test(`the tally's case "${tallyCase.name}": as lirn-check --summary counts it`, async () => {
      const input = `${tallyCase.answers.join('\n')}\n`;
      const run = spawnSync(lirnCheck, ['--summary', '--format=json'], { input, encoding: 'utf8' });
      assert.deepEqual(JSON.parse(run.stdout), tallyCase.json);
      const lines = tallyCase.answers.map((_, i) => i + 1);
      assert.deepEqual(await page.evaluate((answers, numbers) => LirnChecker().tally(answers, numbers), tallyCase.answers, lines),
        tallyCase.json);
      await paste(page, input);
      assert.equal(await text(page, '[data-name="Summary"]'), tallyCase.page);
      assert.deepEqual((await bars(page)).map(({ rule, count }) => ({ rule, count })), barsOf(tallyCase.json));
    });
  }

  // Line numbers cross as numbers, so one that is half a surrogate as a unit, or past 16 bits, comes back as it went.
  test('the tally keeps line numbers 55,296, 57,343 and 70,000, and an answer with a lone surrogate', async () => {
    const answers = ['x=(5)', 'x=(6)', '', 'x=1\ud800'];
    const lines = [55296, 57343, 70000, 56000];
    const tally = await page.evaluate((a, n) => LirnChecker().tally(a, n), answers, lines);
    assert.deepEqual(tally.unansweredLines, [70000]);
    assert.deepEqual(tally.rules.map(({ rule, messages }) => [rule, messages.map((m) => m.lines)]),
      [['R17', [[55296, 57343]]], ['R4', [[56000]]]]);
  });

  test('the answer column: "svar" by its header in any case, else the last; both columns can be chosen', async () => {
    await upload(page, file('uten.csv', 'Elev\tOppgave 1\tOppgave 2\nAnne\tx=(5)\t2x=4\nBo\t2x=4\tx=(1)\n'));
    let rows = await tableRows(page);
    assert.deepEqual(rows.map((r) => [r.name, r.answer]), [['Anne', '2x=4'], ['Bo', 'x=(1)']]);
    assert.equal(await text(page, '#Source'), 'uten.csv: en tabell med 3 kolonner, skilt med tabulator, og 2 svar.');
    await shown(page, () => choose(page, '#AnswerColumn', '1'));
    await shown(page, () => choose(page, '#NameColumn', '-1'));
    rows = await tableRows(page);
    assert.deepEqual(rows.map((r) => [r.name, r.answer, r.rule]), [['', 'x=(5)', 'R17'], ['', '2x=4', '']]);
    await upload(page, file('store.csv', 'navn,LIKNING,poeng\nAnne,x=(5),0\n'));
    assert.equal((await tableRows(page))[0].answer, 'x=(5)');
  });

  test('a bar chosen by mouse or keyboard filters the table; chosen again, it shows all', async () => {
    const list = ['x=(5)', '2x=4', 'x=(3)', '2·((x+1))=5', 'x=(7)', '3x=9'];
    await paste(page, list.join('\n'));
    await shown(page, () => page.click('[data-name="Bar"][data-rule="R17"]'));
    let rows = await tableRows(page);
    assert.deepEqual(rows.map((r) => r.line), ['1', '3', '5']);
    assert.ok(rows.every((r) => r.rule === 'R17'));
    assert.equal(await text(page, '#TableCaption'), 'Svarene som bryter R17: 3 svar av 6');
    assert.deepEqual((await bars(page)).map((b) => b.pressed), ['false', 'true', 'false']);
    // Keyboard: the bar keeps the focus after the chart is drawn again.
    await page.$eval('[data-name="Bar"][data-rule=""]', (bar) => bar.focus());
    await shown(page, () => page.press('Enter'));
    rows = await tableRows(page);
    assert.deepEqual(rows.map((r) => [r.line, r.rule]), [['2', ''], ['6', '']]);
    assert.equal(await page.evaluate(() => document.activeElement.dataset.rule), '');
    await shown(page, () => page.press('Space'));
    assert.equal((await tableRows(page)).length, 6);
    assert.equal(await page.$eval('#Filter', (s) => s.value), 'all');
  });

  test('the suggested mend, what it puts in marked: 12x+3=27 gets (12·x)+3=27', async () => {
    await paste(page, '12x+3=27\n2x=4\n');
    const [wrong, right] = await tableRows(page);
    assert.deepEqual([wrong.mend, right.mend], ['(12·x)+3=27', '']);
    assert.deepEqual(await page.$eval('[data-name="Row"] td:nth-child(7)', (cell) =>
      [...cell.querySelectorAll('.changed')].map((changed) => changed.textContent)), ['(', '·', ')']);
  });

  test('10,000 answers: paged, a hundred rows at a time', async () => {
    const list = Array.from({ length: 10000 }, (_, i) => (i % 2 ? `x=${i}` : `x=(${i})`));
    await paste(page, list.join('\n'));
    assert.equal(await text(page, '[data-name="Summary"]'),
      '10000 svar: 5000 rett (50 %), 5000 bryter en regel (50 %). Oftest brutt: R17, i 5000 svar.');
    assert.deepEqual((await tableRows(page)).map((r) => r.line).slice(98), ['99', '100']);
    await shown(page, () => page.click('#Next'));
    assert.deepEqual([(await tableRows(page))[0].line, await text(page, '#PageText')], ['101', '101–200 av 10000']);
  });

  test('the download is a CSV a spreadsheet opens as columns: ";", UTF-8 with a BOM, formulas kept as text', {
    skip: onlyChromium('the download is let into a folder through Chromium\'s DevTools protocol'),
  }, async () => {
    const downloads = fs.mkdtempSync(path.join(folder, 'downloads-'));
    const cdp = await page.page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await upload(page, file('eksport.csv', 'Navn;Svar\n"Kari ""K"", 9A";x=(5)\nOla;-x=2\nPer;"=1+x"\nAne;x/4=3\n'));
    assert.deepEqual(await page.$$eval('[data-name="Row"] .note', (notes) => notes.map((note) => note.textContent)),
      [powerNote]);
    await page.click('#Export');
    const saved = path.join(downloads, 'klasseoversikt.csv');
    for (let i = 0; i < 100 && !fs.existsSync(saved); ++i) await new Promise((resolve) => setTimeout(resolve, 50));
    const bytes = fs.readFileSync(saved);
    assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
    const csv = bytes.subarray(3).toString('utf8');
    assert.ok(csv.endsWith('\r\n'));
    const back = Papa.parse(csv, { delimiter: ';', skipEmptyLines: true });
    assert.deepEqual(back.errors, []);
    assert.deepEqual(back.data.slice(0, 3), [
      ['Rad', 'Navn', 'Svar', 'Merket', 'Regel', 'Melding', 'Forklaring', 'Hjelp', 'Merk', 'Forslag'],
      ['2', 'Kari "K", 9A', 'x=(5)', 'Tegn 3–5.', 'R17', r17, meaning17, hint17, '', 'x=5'],
      ['3', 'Ola', "'-x=2", '', '', right, '', '', '', ''],
    ]);
    assert.deepEqual(back.data[3].slice(0, 3), ['4', 'Per', "'=1+x"]);
    assert.deepEqual(back.data[4], ['5', 'Ane', 'x/4=3', '', '', right, '', '', powerNote, '']);
    assert.equal(back.data.length, 5);
  });

  test('reading and checking a file makes no request, and the policy allows none', {
    skip: onlyChromium(`${engineTitle[name]}'s driver reports no requests from file://`),
  }, async () => {
    const fresh = await openKlasse(engine.browser);
    const loaded = [...fresh.requests];
    // And perhaps its icon, for the tab.
    assert.deepEqual(loaded.map((url) => path.basename(url)).filter((file) => file !== 'icon-192.png').sort(),
      ['checker.js', 'common.js', 'klasse-chart.js', 'klasse-export.js', 'klasse-read.js', 'klasse-table.js',
        'klasse-tally.js', 'klasse-texts.js', 'klasse.css', 'klasse.html', 'klasse.js', 'language.js', 'papaparse.min.js']);
    await fresh.evaluate(() => {
      window.violations = [];
      document.addEventListener('securitypolicyviolation', (event) => window.violations.push(event.violatedDirective));
    });
    await upload(fresh, file('klasse.csv', 'Navn;Svar\nKari;x=(5)\nOla;2x=4\n'));
    // A drop as the browser delivers it, a file in its DataTransfer.
    await shown(fresh, () => fresh.evaluate(() => {
      const data = new DataTransfer();
      data.items.add(new File(['x=(5)\n2x=4\n'], 'sluppet.txt', { type: 'text/plain' }));
      document.querySelector('[data-name="Drop"]').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    }));
    assert.equal(await text(fresh, '#Source'), 'sluppet.txt: 2 svar, ett per linje.');
    assert.deepEqual(fresh.requests.slice(loaded.length), []);
    assert.deepEqual(await fresh.evaluate(() => window.violations), []);
    assert.deepEqual(fresh.problems, []);
    const html = fs.readFileSync(path.join(siteDir, 'klasse.html'), 'utf8');
    const policy = html.match(/http-equiv="Content-Security-Policy"\s+content="([^"]*)"/)?.[1];
    assert.equal(policy, "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; base-uri 'none'; form-action 'none'");
    await fresh.close();
  });
});

// The class overview in the other languages: the page's own texts from the catalogue, the
// hints and explanations the checker's in that language, the rules' messages the same in
// every one. The answers below give a row of each kind: broken, right, broken.
const threeAnswers = 'Navn;Svar\nKari;x=(5)\nOla;2·x=4\nPer;12x+3=27\n';
const state = (page) => page.evaluate(() => ({
  lang: document.documentElement.lang,
  title: document.title,
  heading: document.getElementById('InputHeading').textContent,
  control: document.querySelector('[data-name="Language"]').value,
}));
const headers = (page) => page.$$eval('#Table thead th', (cells) => cells.map((c) => c.textContent));
// What a fresh checker in language says of entry: the table's explanation and hint should be its.
const checkedIn = (page, language, entry) => page.evaluate((tag, text) => {
  const checker = LirnChecker();
  checker.setLanguage(tag);
  const { explanation, hint } = checker.check(text);
  return { explanation, hint };
}, language, entry);
const meaningsOf = (rows) => rows.map(({ explanation, hint }) => ({ explanation, hint }));

// The page's own export, as it names its columns in each language: read back, the headers
// find the answers and the names, which are neither the last column nor the first.
const exportHeaders = {
  nb: 'Rad;Navn;Svar;Merket;Regel;Melding;Forklaring;Hjelp;Merk;Forslag',
  nn: 'Rad;Namn;Svar;Merkt;Regel;Melding;Forklaring;Hjelp;Merk;Forslag',
  en: 'Row;Name;Answer;Marked;Rule;Message;Explanation;Hint;Note;Suggestion',
};

for (const name of engineNames) describe(`the class overview in ${name}, in a browser in nn-NO`, { skip: missing(name) ?? false }, () => {
  let engine;
  let page;
  before(async () => {
    engine = await startEngine(name, { language: 'nn-NO' });
    page = await engine.newTab();
    if (name !== 'webkit') await page.setViewport(1000, 800);
    await page.goto(klasseUrl);
    await whenReady(page);
  });
  after(() => engine?.close());

  test('reads in Nynorsk, the checker\'s explanations and hints too, with the messages as they are', async () => {
    assert.deepEqual(await state(page), { lang: 'nn', title: 'Klasseoversikt - Lirn', heading: 'Svara', control: 'nn' });
    await upload(page, file('språk.csv', threeAnswers));
    assert.equal(await text(page, '#Source'), 'språk.csv: ein tabell med 2 kolonnar, skilde med semikolon, og 3 svar.');
    assert.deepEqual(await headers(page), ['Rad', 'Namn', 'Svar', 'Regel', 'Melding', 'Hjelp', 'Forslag']);
    assert.equal(await text(page, '[data-name="Summary"]'), '3 svar: 1 rett (33 %), 2 bryt ein regel (67 %). Oftast broten: R17, i 1 svar.');
    assert.equal(await text(page, '#TableCaption'), 'Alle svara: 3 svar av 3');
    assert.deepEqual((await bars(page)).map((bar) => bar.name), ['Rett: 1 svar', 'R17: 1 svar', 'R18: 1 svar']);
    const rows = await tableRows(page);
    assert.deepEqual(rows.map((row) => row.message), [r17, right, r18]);
    assert.deepEqual(meaningsOf(rows), [await checkedIn(page, 'nn', 'x=(5)'), { explanation: '', hint: '' },
      await checkedIn(page, 'nn', '12x+3=27')]);
    await shown(page, () => page.click('[data-name="Bar"][data-rule=""]'));
    assert.equal(await text(page, '#TableCaption'), 'Svara som er rette: 1 svar av 3');
    await shown(page, () => choose(page, '#Filter', 'all'));
  });

  test('the Language control redraws every text in English, the table and the chart too; the messages stay', async () => {
    const nynorsk = await tableRows(page);
    await shown(page, () => choose(page, '[data-name="Language"]', 'en'));
    assert.deepEqual(await state(page), { lang: 'en', title: 'Class overview - Lirn', heading: 'The answers', control: 'en' });
    assert.equal(await text(page, '#Source'), 'språk.csv: a table of 2 columns, separated by semicolons, and 3 answers.');
    assert.deepEqual(await headers(page), ['Row', 'Name', 'Answer', 'Rule', 'Message', 'Hint', 'Suggestion']);
    assert.equal(await text(page, '[data-name="Summary"]'),
      '3 answers: 1 right (33 %), 2 break a rule (67 %). Most often broken: R17, in 1 answer.');
    assert.equal(await text(page, '#TableCaption'), 'All the answers: 3 answers of 3');
    assert.deepEqual((await bars(page)).map((bar) => bar.name), ['Right: 1 answer', 'R17: 1 answer', 'R18: 1 answer']);
    assert.deepEqual(await page.$$eval('#Filter option', (options) => options.map((o) => o.textContent)),
      ['All answers (3)', 'Right (1)', 'R17 (1)', 'R18 (1)']);
    assert.equal(await text(page, '#PageText'), '1–3 of 3');
    // The page buttons' name for a screen reader, and the words a phone's cards are labelled with.
    const named = await page.evaluate(() => [document.querySelector('nav.pages').getAttribute('aria-label'),
      ...['number', 'name', 'help', 'mend'].map((n) => getComputedStyle(document.getElementById('Table')).getPropertyValue(`--label-${n}`).trim())]);
    assert.deepEqual(named, ['Pages of the table', '"No."', '"Name"', '"Hint"', '"Suggestion"']);
    const english = await tableRows(page);
    assert.deepEqual(english.map((row) => row.message), nynorsk.map((row) => row.message));
    assert.deepEqual(english.map(({ line, name, answer, marked, mend }) => [line, name, answer, marked, mend]),
      nynorsk.map(({ line, name, answer, marked, mend }) => [line, name, answer, marked, mend]));
    assert.deepEqual(meaningsOf(english), [await checkedIn(page, 'en', 'x=(5)'), { explanation: '', hint: '' },
      await checkedIn(page, 'en', '12x+3=27')]);
    assert.equal(await page.evaluate(() => localStorage.getItem('lirn-language')), 'en');
  });

  test('the choice kept beats the browser\'s Nynorsk over a reload; back in Bokmål, the page reads as it always has', async () => {
    await page.reload();
    await whenReady(page);
    assert.deepEqual(await state(page), { lang: 'en', title: 'Class overview - Lirn', heading: 'The answers', control: 'en' });
    await paste(page, 'x=(5)\n\n');
    assert.equal(await text(page, '#Source'), 'Pasted text: 2 answers, one per line.');
    assert.equal(await text(page, '[data-name="Row"][data-line="2"] .empty'), '(empty)');
    await shown(page, () => choose(page, '[data-name="Language"]', 'nb'));
    assert.deepEqual(await state(page), { lang: 'nb', title: 'Klasseoversikt - Lirn', heading: 'Svarene', control: 'nb' });
    assert.equal(await text(page, '#Source'), 'Innlimt tekst: 2 svar, ett per linje.');
    assert.equal(await text(page, '[data-name="Summary"]'),
      '2 svar: 0 rett (0 %), 1 bryter en regel (50 %), 1 ubesvart (50 %). Oftest brutt: R17, i 1 svar.');
    assert.deepEqual(meaningsOf(await tableRows(page)), [{ explanation: meaning17, hint: hint17 }, { explanation: '', hint: '' }]);
    await page.evaluate(() => localStorage.removeItem('lirn-language'));
  });

  test('follows the choice the main page kept, and one made in another tab', async () => {
    await page.goto(pageUrl);
    await whenReady(page);
    await page.evaluate(() => localStorage.setItem('lirn-language', 'en'));
    await page.goto(klasseUrl);
    await whenReady(page);
    assert.deepEqual(await state(page), { lang: 'en', title: 'Class overview - Lirn', heading: 'The answers', control: 'en' });
    if (name !== 'webkit') {  // WebKit's driver has one tab
      const other = await engine.newTab(klasseUrl);
      await whenReady(other);
      await choose(other, '[data-name="Language"]', 'nn');
      await page.waitFor(() => document.documentElement.lang === 'nn');
      assert.deepEqual(await state(page), { lang: 'nn', title: 'Klasseoversikt - Lirn', heading: 'Svara', control: 'nn' });
      await other.close();
    }
    await page.evaluate(() => localStorage.removeItem('lirn-language'));
  });

  test('a check that traps goes to a fresh checker, which speaks the language chosen', async () => {
    await choose(page, '[data-name="Language"]', 'nn');
    await page.waitFor(() => document.documentElement.lang === 'nn');
    const before = await page.evaluate(() => ({ modules: lirnTest.modules, trapped: lirnTest.trapped.length }));
    await page.evaluate(() => { lirnTest.trapsToCome = 1; });
    await paste(page, 'x=(5)\n');
    const after = await page.evaluate(() => ({ modules: lirnTest.modules, trapped: lirnTest.trapped.length }));
    assert.deepEqual(after, { modules: before.modules + 1, trapped: before.trapped + 1 });
    assert.deepEqual(meaningsOf(await tableRows(page)), [await checkedIn(page, 'nn', 'x=(5)')]);
    await page.evaluate(() => localStorage.removeItem('lirn-language'));
  });

  for (const [language, header] of Object.entries(exportHeaders)) {
    test(`the page's own export in ${language} reads back: its headers name the answers' and the names' columns`, async () => {
      await upload(page, file(`eksport-${language}.csv`, `${header}\n2;Kari;x=(5);Tegn 3–5.;R17;${r17};;;;x=5\n`));
      assert.deepEqual(await page.evaluate(() => [document.getElementById('AnswerColumn').value, document.getElementById('NameColumn').value]),
        ['2', '1']);
      assert.deepEqual((await tableRows(page)).map((row) => [row.name, row.answer, row.rule]), [['Kari', 'x=(5)', 'R17']]);
    });
  }
});

for (const name of engineNames) describe(`the class overview in ${name}, in a browser in en-GB`, { skip: missing(name) ?? false }, () => {
  let engine;
  let page;
  before(async () => {
    engine = await startEngine(name, { language: 'en-GB' });
    page = await engine.newTab();
    if (name !== 'webkit') await page.setViewport(1000, 800);
    await page.goto(klasseUrl);
    await whenReady(page);
  });
  after(() => engine?.close());

  test('reads in English, with the messages as they are', async () => {
    assert.deepEqual(await state(page), { lang: 'en', title: 'Class overview - Lirn', heading: 'The answers', control: 'en' });
    await upload(page, file('uten.txt', 'x=(5)\n2x=4\n\n'));
    assert.equal(await text(page, '#Source'), 'uten.txt: 3 answers, one per line.');
    assert.deepEqual(await headers(page), ['Line', 'Name', 'Answer', 'Rule', 'Message', 'Hint', 'Suggestion']);
    assert.equal(await text(page, '[data-name="Summary"]'),
      '3 answers: 1 right (33 %), 1 breaks a rule (33 %), 1 unanswered (33 %). Most often broken: R17, in 1 answer.');
    const rows = await tableRows(page);
    assert.deepEqual(rows.map((row) => row.message), [r17, right, '']);
    assert.deepEqual(meaningsOf(rows)[0], await checkedIn(page, 'en', 'x=(5)'));
  });

  test('the download has its headers and its name in English, and reads back', {
    skip: name === 'chromium' ? false : 'the download is let into a folder through Chromium\'s DevTools protocol',
  }, async () => {
    const downloads = fs.mkdtempSync(path.join(folder, 'downloads-'));
    const cdp = await page.page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
    await upload(page, file('export.csv', 'Name;Answer\nKari;x=(5)\nAne;x/4=3\n'));
    // The file is whole once Chromium says so.
    const done = new Promise((resolve) => cdp.on('Browser.downloadProgress', (event) => {
      if (event.state === 'completed') resolve();
    }));
    await page.click('#Export');
    await done;
    const saved = path.join(downloads, 'class-overview.csv');
    const back = Papa.parse(fs.readFileSync(saved, 'utf8').replace(/^\ufeff/, ''), { delimiter: ';', skipEmptyLines: true });
    assert.deepEqual(back.data[0], exportHeaders.en.split(';'));
    const explained = await checkedIn(page, 'en', 'x=(5)');
    assert.deepEqual(back.data[1], ['2', 'Kari', 'x=(5)', back.data[1][3], 'R17', r17, explained.explanation, explained.hint, '', 'x=5']);
    assert.deepEqual(back.data[2].slice(0, 3), ['3', 'Ane', 'x/4=3']);
    await upload(page, saved);
    assert.deepEqual((await tableRows(page)).map((row) => [row.line, row.name, row.answer]), [['2', 'Kari', 'x=(5)'], ['3', 'Ane', 'x/4=3']]);
  });
});

if (withChromium) describe('the class overview on every screen', {
  skip: missing('chromium') ?? false,
}, () => {
  let browser;
  before(async () => {
    browser = await launch({ language: 'nb-NO' });
  });
  after(() => browser?.close());

  const answers = 'Navn;Svar\nKari Nordmann-Hansen;2·((x+1))=5\nOla;x=(5)\nPer;12x+3=27\nAnne;2x=4\n' +
    `Bo;x=${'1+'.repeat(60)}1\n`;
  const devices = [
    { name: 'a small phone', width: 320, height: 640, small: true },
    { name: 'a phone', width: 390, height: 844, small: true },
    { name: 'a tablet', width: 820, height: 1180, small: true },
    { name: 'a desktop', width: 1280, height: 800, small: false },
  ];

  for (const device of devices) {
    test(`${device.name}, ${device.width} px: no sideways scroll${device.small ? ', 44 px targets' : ''}, and axe finds nothing`, async () => {
      const page = await browser.newPage();
      await page.setBypassCSP(true);  // for axe's script, injected below
      const mobile = device.width < 1000;
      await page.setViewport({ width: device.width, height: device.height, isMobile: mobile, hasTouch: mobile, deviceScaleFactor: mobile ? 2 : 1 });
      await page.goto(klasseUrl, { waitUntil: 'load' });
      await page.waitForSelector('html[data-ready="true"]');
      await paste(page, answers);
      const width = await page.evaluate(() => ({
        content: document.documentElement.scrollWidth, inner: window.innerWidth,
      }));
      assert.deepEqual(width, { content: device.width, inner: device.width });
      if (device.small) {
        const small = await page.$$eval('button, select, input, a, [data-name="Bar"]', (list) => list
          .map((element) => ({ name: element.id || element.dataset.rule || element.textContent, box: element.getBoundingClientRect() }))
          .filter(({ box }) => box.width > 0 && (box.height < 44 || box.width < 44))
          .map(({ name, box }) => `${name}: ${Math.round(box.width)} × ${Math.round(box.height)}`));
        assert.deepEqual(small, []);
      }
      await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
      const found = await page.evaluate(async () => {
        const result = await axe.run(document, { runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] });
        return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).slice(0, 3).join(', ')}`);
      });
      assert.deepEqual(found, []);
      await page.close();
    });
  }

  test('a screen reader hears the table by its headers, and the bars as buttons', async () => {
    const page = await openKlasse(browser, { width: 390, height: 844 });
    await paste(page, 'Navn;Svar\nOla;x=(5)\nKari;2x=4\n');
    const tree = await page.accessibility.snapshot({ interestingOnly: false });
    const find = (node, role, out = []) => {
      if (node.role === role) out.push(node);
      for (const child of node.children || []) find(child, role, out);
      return out;
    };
    assert.deepEqual(find(tree, 'columnheader').map((n) => n.name), ['Rad', 'Navn', 'Svar', 'Regel', 'Melding', 'Hjelp', 'Forslag']);
    assert.deepEqual(find(tree, 'rowheader').map((n) => n.name), ['2', '3']);
    assert.deepEqual(find(tree, 'button').filter((n) => /svar$/.test(n.name)).map((n) => n.name), ['Rett: 1 svar', 'R17: 1 svar']);
    await page.close();
  });
});
