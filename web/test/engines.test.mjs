// The page in Chromium, Firefox and WebKit, as narrow as each engine's window goes, and
// marks that can be seen: red under the marked characters and none beside them; and in
// the browser's language. The window's, answers' and offline suites run in all three
// engines as well.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { pageUrl } from './browser.mjs';
import { say } from './catalogue.mjs';
import { decodePng, engineNames, missing, startEngine, whenReady } from './engines.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const lirnCheck = process.env.LIRN_CHECK || path.join(here, '../../build/tools/lirn-check/lirn-check');

// lirn-check's answers, one per entry.
function nativeAnswers(list) {
  const run = spawnSync(lirnCheck, ['--format=json'], { input: `${list.join('\n')}\n`, encoding: 'utf8', maxBuffer: 1 << 28 });
  if (run.error) throw new Error(`cannot run ${lirnCheck} (LIRN_CHECK): ${run.error.message}`);
  return run.stdout.split('\n').filter(Boolean).map((line) => JSON.parse(line));
}

const entries = ['x+2·3=5'];
const expected = nativeAnswers(entries);

// Types the entry as a paste would, checks it with the button and reads the box.
async function checkInWindow(tab, entry) {
  await tab.evaluate((value) => {
    const edit = document.getElementById('Edit1');
    edit.focus();
    edit.select();
    document.execCommand('insertText', false, value);
  }, entry);
  await tab.click('#Button1');
  for (let tries = 0; tries < 100; ++tries) {
    const text = await tab.evaluate(() => {
      const box = document.getElementById('Feilmelding');
      return box.open ? box.querySelector('[data-name="Text"]').textContent : null;
    });
    if (text !== null) return text;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  return null;
}

async function closeBox(tab) {
  await tab.click('#Feilmelding [data-name="OK"]');
  for (let tries = 0; tries < 100; ++tries) {
    if (!(await tab.evaluate(() => document.getElementById('Feilmelding').open))) return;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  throw new Error('the box stayed open');
}

// Where each character of the entry lies on screen, in CSS px: measured with the entry's
// own font, from where its text starts.
function characterColumns(tab) {
  return tab.evaluate(() => {
    const edit = document.getElementById('Edit1');
    const style = getComputedStyle(edit);
    const context = document.createElement('canvas').getContext('2d');
    context.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
    const rect = edit.getBoundingClientRect();
    const start = rect.left + parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft) - edit.scrollLeft;
    const text = edit.value;
    const columns = [];
    for (let i = 0; i < text.length; ++i) {
      columns.push([start + context.measureText(text.slice(0, i)).width, start + context.measureText(text.slice(0, i + 1)).width]);
    }
    return { columns, top: rect.top, bottom: rect.bottom + 8, dpr: devicePixelRatio };
  });
}

const reddish = ([r, g, b]) => r - Math.max(g, b) > 60;

for (const name of engineNames) {
  const why = missing(name);
  describe(`the page in ${name}`, { skip: why ?? false }, () => {
    let engine;
    let tab;

    before(async () => {
      engine = await startEngine(name);
      console.log(`# ${name} ${engine.version}`);
      tab = await engine.newTab(pageUrl);
      await whenReady(tab);
    });
    after(async () => {
      await engine?.close();
    });

    test('a phone-wide view (390 px, or as narrow as the engine goes) reflows with nothing off to the side', async (t) => {
      await tab.setViewport(390, 844);
      await new Promise((resolve) => setTimeout(resolve, 300));
      const fit = await tab.evaluate(() => {
        const width = document.documentElement.clientWidth;
        const outside = [...document.querySelectorAll('#Form1 button, #Edit1')]
          .filter((e) => e.getClientRects().length > 0)
          .filter((e) => e.getBoundingClientRect().right > width + 0.5)
          .map((e) => e.id);
        return { width, scrollWidth: document.documentElement.scrollWidth, outside, x: !!document.getElementById('KeyX')?.getClientRects().length };
      });
      await tab.setViewport(1280, 800);
      await new Promise((resolve) => setTimeout(resolve, 300));
      console.log(`# ${name}: ${fit.width} px wide`);
      if (fit.width > 500) return t.skip(`${name}'s window would not get narrower than ${fit.width} px`);
      assert.deepEqual({ outside: fit.outside, overflow: fit.scrollWidth > fit.width, x: fit.x },
        { outside: [], overflow: false, x: true }, `in ${name} at ${fit.width} px`);
    });

    // x+2·3=5 marks its "+" and its "·": red there, none under the other characters.
    test('the marks are red under the marked characters and nowhere beside them', async () => {
      const entry = 'x+2·3=5';
      assert.equal(await checkInWindow(tab, entry), expected[0].message);
      await closeBox(tab);
      const { columns, top, bottom, dpr } = await characterColumns(tab);
      const image = decodePng(await tab.screenshot());
      const redColumns = new Set();
      for (let y = Math.floor(top * dpr); y < Math.min(image.height, Math.ceil(bottom * dpr)); ++y) {
        for (let x = 0; x < image.width; ++x) {
          if (reddish(image.rgb(x, y))) redColumns.add(x / dpr);
        }
      }
      const near = ([left, right], x) => x >= left - 2 && x <= right + 2;
      const marked = new Set([1, 3]);  // "+" and "·", 0-based
      for (const [i, span] of columns.entries()) {
        const red = [...redColumns].filter((x) => x >= span[0] + 1 && x <= span[1] - 1).length;
        if (marked.has(i)) assert.ok(red > 0, `no red under "${entry[i]}" in ${name}`);
      }
      for (const x of redColumns) {
        const under = columns.findIndex((span) => near(span, x));
        assert.ok(under < 0 || marked.has(under) || columns.some((span, i) => marked.has(i) && near(span, x)),
          `red at ${x} px, under "${entry[under]}", which is not marked, in ${name}`);
      }
    });
  });
}

// The browser's language chooses the page's, where no choice is kept: Nynorsk, English, and
// Bokmål for one Lirn does not speak. The page's own texts are literal here; the checker's
// are the catalogue's, whose translations may still be under way.
const inLanguage = [
  ['nn-NO', 'nn', { times: 'gongeteikn', example: 'Døme:', outcome: 'Resultat: Lirnet er rett.', mend: 'Bruk forslaget',
    keyboard: 'Tastatur', language: 'Språk' }],
  ['en-GB', 'en', { times: 'multiplication sign', example: 'Example:', outcome: 'Result: Lirnet er rett.',
    mend: 'Use the suggestion', keyboard: 'Keyboard', language: 'Language' }],
  ['de-DE', 'nb', { times: 'gangetegn', example: 'Eksempel:', outcome: 'Resultat: Lirnet er rett.', mend: 'Bruk forslaget',
    keyboard: 'Tastatur', language: 'Språk' }],
];
const decimalComma = 'x=1,5';
const [decimalCommaAnswer] = nativeAnswers([decimalComma]);

// What the page says in words of its own and the window's fixed captions, and the finding under the window.
const pageTexts = (tab) => tab.evaluate(() => {
  const part = (name) => document.querySelector(`#Forklaring [data-name="${name}"]`);
  return {
    lang: document.documentElement.lang,
    chosen: document.querySelector('[data-name="Language"]').value,
    language: document.querySelector('label[for="Language"]').textContent,
    times: document.getElementById('Button4').getAttribute('aria-label'),
    keyboard: document.getElementById('KeyKeyboard').textContent,
    captions: [document.title, document.getElementById('Form1Caption').textContent, document.getElementById('Button1').textContent,
      document.getElementById('Button20').textContent, document.getElementById('FeilmeldingCaption').textContent],
    message: part('Message').textContent,
    explanation: part('Explanation').textContent,
    hint: part('Hint').textContent,
    example: part('Example').querySelector('.example-label').textContent,
    outcome: part('Outcome').textContent,
    mend: part('Mend').textContent,
    places: document.getElementById('Edit1Places').textContent,
  };
});

const captions = ['Lirn - tilsyn av skriveregler', 'Lirn - tilsyn av skriveregler', 'Tilse skriveregler', 'Om', 'Feilmelding'];

for (const name of engineNames) {
  for (const [browserLanguage, language, own] of inLanguage) {
    describe(`the page in ${name}, the browser in ${browserLanguage}`, { skip: missing(name) ?? false }, () => {
      let engine;
      let tab;
      before(async () => {
        engine = await startEngine(name, { language: browserLanguage });
        tab = await engine.newTab(pageUrl);
        await whenReady(tab);
      });
      after(async () => {
        await engine?.close();
      });

      test(`<html lang="${language}">, the panel of ${decimalComma} in it, the message and the captions as in Bokmål`, async () => {
        assert.equal(await checkInWindow(tab, decimalComma), decimalCommaAnswer.message);
        await closeBox(tab);
        assert.deepEqual(await pageTexts(tab), {
          lang: language,
          chosen: language,
          language: own.language,
          times: own.times,
          keyboard: own.keyboard,
          captions,
          message: decimalCommaAnswer.message,
          explanation: say(language, 'R4/explanation/1'),
          hint: say(language, 'R4/hint/DecimalComma'),
          example: own.example,
          outcome: own.outcome,
          mend: own.mend,
          places: `${decimalCommaAnswer.message} ${say(language, 'checker/places/One', { places: 4 })}`,
        });
      });

      // Chosen on the page, by the keyboard, then the page loaded again.
      test('a language chosen in the Language control is kept: it survives a reload and beats the browser\'s', async () => {
        const other = language === 'nn' ? 'en' : 'nn';
        try {
          await tab.evaluate(() => document.querySelector('[data-name="Language"]').focus());
          await tab.press(other === 'nn' ? 'N' : 'E');
          await tab.waitFor((lang) => document.documentElement.lang === lang, other);
          await tab.reload();
          await whenReady(tab);
          const found = await pageTexts(tab);
          assert.deepEqual([found.lang, found.chosen, found.times], [other, other, inLanguage.find(([, l]) => l === other)[2].times]);
        } finally {
          await tab.evaluate(() => localStorage.removeItem('lirn-language'));
        }
      });
    });
  }
}
