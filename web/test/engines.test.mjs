// The page in Chromium, Firefox and WebKit, through one driver: it loads from file://,
// answers as lirn-check does, shows the message in its box, and draws marks that can be
// seen: red under the marked characters and none beside them.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { pageUrl } from './browser.mjs';
import { decodePng, engineNames, missing, startEngine, whenReady } from './engines.mjs';
import { doubledParens, entries as generated, nested } from './entries.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const lirnCheck = process.env.LIRN_CHECK || path.join(here, '../../build/tools/lirn-check/lirn-check');

// lirn-check's answers, one per entry.
function nativeAnswers(list) {
  const run = spawnSync(lirnCheck, ['--format=json'], { input: `${list.join('\n')}\n`, encoding: 'utf8', maxBuffer: 1 << 28 });
  if (run.error) throw new Error(`cannot run ${lirnCheck} (LIRN_CHECK): ${run.error.message}`);
  return run.stdout.split('\n').filter(Boolean).map((line) => JSON.parse(line));
}

const entries = ['x=(5)', '2·((x+1))=5', 'x=5', 'x+2·3=5', '12x+3=27', 'x=2😀,5'];
const expected = nativeAnswers(entries);
// The answers suite's own entries: every rule and message, and the longest entries.
const many = [...generated(12000), nested(), doubledParens()];
const manyExpected = nativeAnswers(many);

// What the page answers, in lirn-check's words.
function pageAnswer(tab, entry) {
  return tab.evaluate((text) => {
    const found = window.lirn.check(text);
    const mend = found.mend ? { entry: found.mend.entry, outcome: found.mend.outcome.message } : null;
    return { rule: found.rule, message: found.message, marks: found.marks, hint: found.hint, mend };
  }, entry);
}

function lirnCheckAnswer(answer) {
  const mend = answer.mend ? { entry: answer.mend.entry, outcome: answer.mend.outcome.message } : null;
  return { rule: answer.rule, message: answer.message, marks: answer.marks, hint: answer.hint, mend };
}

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

    test('answers as lirn-check: rule, message, marks, hint and mend', async () => {
      for (const [i, entry] of entries.entries()) {
        assert.deepEqual(await pageAnswer(tab, entry), lirnCheckAnswer(expected[i]), entry);
      }
    });

    test('12,000 generated entries and two of 32,767 characters answer as lirn-check', async () => {
      for (let from = 0; from < many.length; from += 2000) {
        const chunk = many.slice(from, from + 2000);
        const answers = await tab.evaluate((texts) => texts.map((text) => {
          const found = window.lirn.check(text);
          const mend = found.mend ? { entry: found.mend.entry, outcome: found.mend.outcome.message } : null;
          return { rule: found.rule, message: found.message, marks: found.marks, hint: found.hint, mend };
        }), chunk);
        answers.forEach((answer, i) => {
          assert.deepEqual(answer, lirnCheckAnswer(manyExpected[from + i]), `entry ${from + i + 1} in ${name}`);
        });
      }
    });

    test('the box shows the message, and OK closes it', async () => {
      for (const [i, entry] of entries.slice(0, 4).entries()) {
        assert.equal(await checkInWindow(tab, entry), expected[i].message, entry);
        await closeBox(tab);
      }
    });

    test('the keypad types, "Bruk forslaget" puts the mend in, and Escape closes an About box', async () => {
      await tab.evaluate(() => {
        const edit = document.getElementById('Edit1');
        edit.focus();
        edit.select();
        document.execCommand('delete');
      });
      for (const key of ['#Button10', '#Button2', '#Button11', '#Button8', '#Button13']) await tab.click(key);
      assert.equal(await tab.evaluate(() => document.getElementById('Edit1').value), '2+3=5');

      assert.equal(await checkInWindow(tab, '12x+3=27'), expected[4].message);
      await closeBox(tab);
      await tab.click('[data-name="Mend"]');
      assert.deepEqual(await tab.evaluate(() => ({
        value: document.getElementById('Edit1').value,
        marks: document.getElementById('Edit1Marks').dataset.marks ?? '',
      })), { value: '(12·x)+3=27', marks: '' });

      await tab.click('#Button20');
      assert.equal(await tab.evaluate(() => document.querySelectorAll('[data-name="Form2"]').length), 1);
      await tab.press('Escape');
      assert.deepEqual(await tab.evaluate(() => ({
        open: document.querySelectorAll('[data-name="Form2"]').length,
        focused: document.activeElement.id,
      })), { open: 0, focused: 'Button20' });
    });

    test('Enter checks; the explanation under the window shows the hint and the example, and goes with an edit', async () => {
      await tab.evaluate(() => {
        const edit = document.getElementById('Edit1');
        edit.focus();
        edit.select();
        document.execCommand('insertText', false, 'x=(5)');
      });
      await tab.press('Enter');
      for (let tries = 0; tries < 100 && !(await tab.evaluate(() => document.getElementById('Feilmelding').open)); ++tries) {
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
      await closeBox(tab);
      const shown = () => tab.evaluate(() => {
        const hint = document.querySelector('[data-name="Hint"]');
        return hint && hint.getClientRects().length > 0 ? hint.textContent : null;
      });
      assert.equal(await shown(), expected[0].hint);
      await tab.evaluate(() => {
        document.getElementById('Edit1').focus();
        document.execCommand('insertText', false, '1');
      });
      assert.equal(await shown(), null);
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
      assert.equal(await checkInWindow(tab, entry), expected[3].message);
      await closeBox(tab);
      await new Promise((resolve) => setTimeout(resolve, 100));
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
