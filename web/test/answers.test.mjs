// The page answers as the native checker does: rule, message and marks, for 12,000
// generated entries and the longest ones, through its check function and through the
// window, in Chromium, Firefox and WebKit.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { drawnMarks, messageBox, pageUrl, setEntry } from './browser.mjs';
import { say } from './catalogue.mjs';
import { engineNames, missing, startEngine, whenReady, withChromium } from './engines.mjs';
import { doubledParens, entries, nested } from './entries.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const lirnCheck = process.env.LIRN_CHECK || path.join(here, '../../build/tools/lirn-check/lirn-check');

function native(args, input) {
  const run = spawnSync(lirnCheck, args, { input, encoding: 'utf8', maxBuffer: 1 << 28 });
  if (run.error) throw new Error(`cannot run ${lirnCheck} (LIRN_CHECK): ${run.error.message}`);
  assert.ok(run.status === 0 || run.status === 1, `lirn-check ${args.join(' ')}: ${run.stderr}`);
  return run.stdout.split('\n').filter(Boolean).map((line) => JSON.parse(line));
}

// lirn-check's answers, one per entry, in order.
function nativeAnswers(list) {
  const answers = native(['--format=json'], `${list.join('\n')}\n`);
  assert.equal(answers.length, list.length);
  answers.forEach((answer, i) => assert.equal(answer.line, i + 1));
  return answers;
}

// The overlay's pieces of text count UTF-16 units, lirn-check code points; marks never split a pair.
function toCodePoints(text, marks) {
  const points = [0];  // points[u]: code points in the first u units
  for (let u = 0; u < text.length; ++u) {
    const c = text.charCodeAt(u);
    const before = u > 0 ? text.charCodeAt(u - 1) : 0;
    const secondHalf = c >= 0xdc00 && c <= 0xdfff && before >= 0xd800 && before <= 0xdbff;
    points.push(points[u] + (secondHalf ? 0 : 1));
  }
  return marks.map(([first, last]) => [points[first - 1] + 1, points[last]]);
}

// The overlay draws touching marks as one wave.
function joined(marks) {
  const out = [];
  for (const [first, last] of marks) {
    if (out.length && out[out.length - 1][1] + 1 === first) out[out.length - 1][1] = last;
    else out.push([first, last]);
  }
  return out;
}

// The page's answer in the shape of lirn-check's: each field lirn-check writes, the mend's
// too, so that its explanation, notes and how sure a mend is count once it writes them.
function comparable(text, answer, native) {
  const out = { entry: text };
  for (const key of ['rule', 'message', 'explanation', 'notes', 'marks', 'hint', 'example', 'mend']) {
    if (!(key in native)) continue;
    const value = answer[key];
    out[key] = key === 'mend' && value && native.mend
      ? Object.fromEntries(Object.keys(native.mend).map((field) => [field, value[field]])) : value;
  }
  return out;
}

const powerNote = 'I Lirn betyr / opphøying, ikke deling: x/4 er x⁴ (x opphøyd i 4). Mente du deling, skriv x:4.';
// What the page adds to a finding, by entry: the message's explanation (none for the
// verdict) and the notes, the verdict's too.
const explained = [
  ['x/4=3', null, [powerNote]],
  ['x=1.2.3', 'Et tall kan ha bare ett desimalpunkt.', []],
  ['x/4=3,5', 'Likningen har et tegn som ikke kan brukes i Lirn: bare x, sifrene 0–9, punktum og + - · : / \\ = ( ) er lov.',
    [powerNote]],
  ['(x+1)/2=x\\2', 'Den ukjente skrives som liten x, og x skal stå bare ett sted i likningen.', [
    'I Lirn betyr / opphøying, ikke deling: (x+1)/2 er (x+1) opphøyd i 2. Mente du deling, skriv (x+1):2.',
    'I Lirn betyr \\ omvendt opphøying, ikke deling: x\\2 er tallet som opphøyd i 2 gir x. Mente du deling, skriv x:2.']],
  ['x=y', 'Likningen må ha minst ett tall skrevet med sifre, for eksempel 5 eller 0.5.', []],
];

const list = entries(12000);
const longOnes = [nested(), doubledParens(), `x=${'(5)+'.repeat(8190)}55`.slice(0, 32767)];
const expected = nativeAnswers([...list, ...longOnes]);

if (withChromium) test('the generated entries reach every rule and every message', () => {
  const messages = new Set(expected.map((answer) => answer.message));
  const rules = new Set(expected.map((answer) => answer.rule));
  for (const rule of native(['--rules', '--format=json'], '')) {
    assert.ok(rules.has(rule.rule), `no entry breaks ${rule.rule}`);
    for (const message of rule.messages) assert.ok(messages.has(message), `no entry gives "${message}"`);
  }
  assert.ok(rules.has(null), 'no entry is written right');
});

for (const name of engineNames) describe(`the page in ${name} answers as lirn-check`, { skip: missing(name) ?? false }, () => {
  let engine;
  let page;

  before(async () => {
    engine = await startEngine(name);
    console.log(`# ${name} ${engine.version}`);
    page = await engine.newTab(pageUrl);
    await whenReady(page);
  });
  after(() => engine?.close());

  // The traps the page met and checked again past, as the tests' checker.js keeps them.
  const trapsMet = async () => {
    const trapped = await page.evaluate(() => globalThis.lirnTest?.trapped ?? []);
    return trapped.map(({ entry, stack }) => `${JSON.stringify(entry.slice(0, 60))}: ${stack}`);
  };

  test('12,000 generated entries and three of 32,767 characters: the same rule, message, marks, hint, example and mend', async () => {
    const all = [...list, ...longOnes];
    for (let from = 0; from < all.length; from += 2000) {
      const chunk = all.slice(from, from + 2000);
      // A check that throws says which entry it was, with the stack the engine gave.
      const answers = await page.evaluate((texts) => {
        const out = [];
        for (const [i, text] of texts.entries()) {
          try {
            out.push(window.lirn.check(text));
          } catch (error) {
            return { failed: i, error: String(error), stack: String(error?.stack ?? '') };
          }
        }
        return out;
      }, chunk);
      if (!Array.isArray(answers)) {
        assert.fail(`entry ${from + answers.failed + 1} in ${name} threw ${answers.error}\n${answers.stack}`);
      }
      chunk.forEach((text, i) => {
        assert.deepEqual(comparable(text, answers[i], expected[from + i]), comparable(text, expected[from + i], expected[from + i]),
          `entry ${from + i + 1} in ${name}`);
      });
    }
    // Checked again past, a trap is still a fault to find: its stack names the function.
    assert.deepEqual(await trapsMet(), []);
  });

  test('the explanation, the notes and how sure a mend is: exact for five entries, and one explanation a message over 12,000', async () => {
    const found = await page.evaluate((texts) => texts.map((text) => window.lirn.check(text)), explained.map(([text]) => text));
    assert.deepEqual(found.map((answer, i) => [explained[i][0], answer.explanation, answer.notes]), explained);
    // The rest crosses as it is; whether a mend is safe or unsure is the checker's to say.
    const odd = await page.evaluate((texts) => {
      const meanings = new Map();
      const out = { explanations: 0, twoMeanings: [], unexplained: [], badNotes: [], badMends: [] };
      for (const text of texts) {
        const answer = window.lirn.check(text);
        const { message, explanation } = answer;
        if (answer.rule === null ? explanation !== null : typeof explanation !== 'string' || explanation === '') out.unexplained.push(text);
        if (explanation) {
          if (!meanings.has(message)) meanings.set(message, explanation);
          else if (meanings.get(message) !== explanation) out.twoMeanings.push(text);
        }
        if (!Array.isArray(answer.notes) || answer.notes.some((note) => typeof note !== 'string' || note === '')) out.badNotes.push(text);
        if (answer.mend && !['safe', 'unsure'].includes(answer.mend.applicability)) out.badMends.push(text);
      }
      out.explanations = meanings.size;
      return out;
    }, list);
    const messages = new Set(expected.slice(0, list.length).filter((answer) => answer.rule !== null).map((answer) => answer.message));
    assert.deepEqual(odd, { explanations: messages.size, twoMeanings: [], unexplained: [], badNotes: [], badMends: [] });
  });

  // The checker's units as they are: what glue.cpp hands back does not go through a
  // TextDecoder, which makes a lone surrogate U+FFFD. As test_mends.cpp has them.
  test('x=1,5 with a lone half of a surrogate pair: the mend keeps the half as it is', async () => {
    const entries = ['x=1,5\uD800', 'x=1,5\uDC00'];
    const answers = await page.evaluate((list) => list.map((entry) => window.lirn.check(entry)), entries);
    const units = (text) => [...text].map((c) => c.charCodeAt(0).toString(16)).join(' ');
    const shown = (answer) => ({ rule: answer.rule, marks: answer.marks, places: answer.places,
      mend: answer.mend && { ...answer.mend, entry: units(answer.mend.entry) } });
    const outcome = { rule: 'R4', message: answers[0].message, marks: [[6, 6]] };
    assert.deepEqual(answers.map(shown), [
      { rule: 'R4', marks: [[4, 4], [6, 6]], places: 'Tegn 4 og 6.',
        mend: { entry: units('x=1.5\uD800'), changed: [[4, 4]], applicability: 'safe', outcome } },
      { rule: 'R4', marks: [[4, 4], [6, 6]], places: 'Tegn 4 og 6.',
        mend: { entry: units('x=1.5\uDC00'), changed: [[4, 4]], applicability: 'safe', outcome } },
    ]);
  });

  // A heap that grows while the texts are fetched, after the numbers: they were read out first.
  test('a heap that grows in the middle of a check: the whole answer', async () => {
    const text = 'x=2,5a';
    const [answer] = nativeAnswers([text]);
    const mine = await page.evaluate((entry) => {
      const hooks = globalThis.lirnTest;
      const before = { memory: hooks.memory(), modules: hooks.modules };
      hooks.growInTexts();
      const found = window.lirn.check(entry);
      return { found, grew: hooks.memory() > before.memory, modules: hooks.modules - before.modules };
    }, text);
    assert.deepEqual({ grew: mine.grew, modules: mine.modules }, { grew: true, modules: 0 });
    assert.deepEqual(comparable(text, mine.found, answer), comparable(text, answer, answer));
  });

  // What the page does after a trap: a fresh module checks that entry again, and answers.
  test('a check that traps is checked again in a fresh module and answers; a second trap is thrown', async () => {
    const text = 'x=2,5a';
    const [answer] = nativeAnswers([text]);
    const mine = await page.evaluate((entry) => {
      const hooks = globalThis.lirnTest;
      const before = { modules: hooks.modules, trapped: hooks.trapped.length };
      hooks.trapsToCome = 1;
      const found = window.lirn.check(entry);
      const again = window.lirn.check(entry);
      hooks.trapsToCome = 2;
      let thrown = null;
      try {
        window.lirn.check(entry);
      } catch (error) {
        thrown = String(error);
      }
      const trapped = hooks.trapped.splice(before.trapped).map((trap) => trap.error);
      return { found, again, thrown, trapped, modules: hooks.modules - before.modules };
    }, text);
    assert.deepEqual(comparable(text, mine.found, answer), comparable(text, answer, answer));
    assert.deepEqual(comparable(text, mine.again, answer), comparable(text, answer, answer));
    const trap = mine.trapped[0];
    assert.match(trap, /^RuntimeError: /);
    assert.deepEqual({ thrown: mine.thrown, trapped: mine.trapped, modules: mine.modules },
      { thrown: trap, trapped: [trap, trap, trap], modules: 2 });
  });

  // The fresh module is told the page's language before it checks, and keeps it.
  test('after a trap the fresh module checks in the language the page chose', async () => {
    const text = 'x=(5)';
    const found = await page.evaluate((entry) => {
      const hooks = globalThis.lirnTest;
      const before = { modules: hooks.modules, told: hooks.languages.length, trapped: hooks.trapped.length };
      window.Lirn.checker.setLanguage('nn');
      hooks.trapsToCome = 1;
      const answer = window.lirn.check(entry);
      window.Lirn.checker.setLanguage('nb');
      const trapped = hooks.trapped.splice(before.trapped).length;
      return { module: before.modules, told: hooks.languages.slice(before.told), trapped, explanation: answer.explanation };
    }, text);
    const m = found.module;
    assert.deepEqual(found, { module: m, told: [[m, 'nn'], [m + 1, 'nn'], [m + 1, 'nb']], trapped: 1,
      explanation: say('nn', 'R17/explanation/1') });
  });

  test('x=2😀,5: the same marks in code points, the places in characters, the wave over both units', async () => {
    const text = 'x=2😀,5';
    const [answer] = nativeAnswers([text]);
    const mine = await page.evaluate((entry) => window.lirn.check(entry), text);
    assert.deepEqual(answer.marks, [[4, 5]]);  // touching marks join
    assert.deepEqual({ marks: mine.marks, places: mine.places }, { marks: answer.marks, places: 'Tegn 4–5.' });
    await setEntry(page, text);
    await page.click('#Button1');
    await messageBox(page);
    await page.press('Escape');
    assert.deepEqual(await drawnMarks(page), [[4, 6]]);  // touching: one wave
  });

  test('every 100th entry through the window: the box shows the message, the marks are drawn', async () => {
    for (let i = 0; i < list.length; i += 100) {
      const text = list[i];
      await setEntry(page, text);
      await page.click('#Button1');
      const box = await messageBox(page);
      await page.press('Escape');
      const marks = toCodePoints(text, await drawnMarks(page));
      assert.deepEqual(
        { entry: text, message: box?.text, marks },
        { entry: text, message: expected[i].message, marks: joined(expected[i].marks) },
      );
    }
  });
});
