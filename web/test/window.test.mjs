// The page is the desktop window: its layout, keypad, check and message box, marks,
// About boxes and long entries, driven with real mouse and key events, in Chromium,
// Firefox and WebKit.
import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, test } from 'node:test';

import { drawnMarks, entryState, messageBox, pageUrl, setEntry } from './browser.mjs';
import { say } from './catalogue.mjs';
import { decodePng, engineNames, missing, startEngine, whenReady } from './engines.mjs';
import { doubledParens, longest, nested } from './entries.mjs';

const captionText = 'Lirn - tilsyn av skriveregler';
const verdict = 'Lirnet er rett.';
const r4 = 'Bruk kun tegnene; x0123456789.+-·:/\\=().';
const r17 = 'Det skal ikke være parentes kring tall.';
const r20 = 'Lirnet kan ikke inneholde tvefoldige parenteser.';
const powerNote = 'I Lirn betyr / opphøying, ikke deling: x/4 er x⁴ (x opphøyd i 4). Mente du deling, skriv x:4.';

// The desktop's controls: name, caption, left, top, width, height, accessible name.
const controls = [
  ['Edit1', '', 8, 8, 835, 21, 'Likning'],
  ['Button1', 'Tilse skriveregler', 654, 36, 149, 21],
  ['Button2', '+', 8, 36, 26, 21, 'pluss'],
  ['Button3', '-', 40, 36, 26, 21, 'minus'],
  ['Button4', '·', 72, 36, 26, 21, 'gangetegn'],
  ['Button5', ':', 104, 36, 26, 21, 'delingstegn'],
  ['Button6', '/', 137, 36, 26, 21, 'opphøying'],
  ['Button7', '\\', 169, 36, 26, 21, 'omvendt opphøying'],
  ['Button8', '=', 201, 36, 26, 21, 'likhetstegn'],
  ['Button9', '1', 266, 36, 26, 21],
  ['Button10', '2', 298, 36, 26, 21],
  ['Button11', '3', 331, 36, 26, 21],
  ['Button12', '4', 363, 36, 26, 21],
  ['Button13', '5', 395, 36, 26, 21],
  ['Button14', '6', 428, 36, 26, 21],
  ['Button15', '7', 460, 36, 26, 21],
  ['Button16', '8', 492, 36, 26, 21],
  ['Button17', '9', 525, 36, 26, 21],
  ['Button18', '.', 557, 36, 26, 21, 'desimaltegn'],
  ['Button19', '0', 234, 36, 26, 21],
  ['Button20', 'Om', 809, 36, 34, 21],
  ['Button21', '(', 589, 36, 26, 21, 'venstreparentes'],
  ['Button22', ')', 622, 36, 26, 21, 'høyreparentes'],
];
const keypad = controls.filter(([name, caption]) => caption.length === 1);

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// What only Chromium's DevTools protocol reads: the accessibility tree.
const heardOnlyInChromium = 'the accessibility tree is read through Chromium\'s DevTools protocol';

// The whole suite once per engine (left unindented, as it was written for one).
for (const name of engineNames) describe(`the page in ${name}`, { skip: missing(name) ?? false }, () => {
let engine;
let page;  // the engine's one tab, loaded afresh for each test
const onlyChromium = name === 'chromium' ? false : heardOnlyInChromium;
const boxesShown = () => page.evaluate(() => window.boxesShown);
const focusedName = () => page.evaluate(() => document.activeElement.id || document.activeElement.dataset.name || '');
const focus = (selector) => page.evaluate((s) => document.querySelector(s).focus(), selector);
const exists = (selector) => page.evaluate((s) => document.querySelector(s) !== null, selector);
const select = (start, end, direction = 'forward') =>
  page.evaluate((s, e, d) => document.getElementById('Edit1').setSelectionRange(s, e, d), start, end, direction);
const selection = () =>
  page.evaluate(() => {
    const entry = document.getElementById('Edit1');
    return [entry.selectionStart, entry.selectionEnd, entry.selectionDirection];
  });
// WebKitGTK's driver sends Ctrl+Z past the editor: there the engine's own undo, as a
// Safari's Cmd+Z or an iPad's shake.
const undo = () => (name === 'webkit' ? page.evaluate(() => document.execCommand('undo')) : page.press('z', ['Control']));
// Role, name and description as a screen reader hears them: Chromium's accessibility tree;
// elsewhere, where no driver reads the tree, the ARIA attributes that name and describe.
async function heard(selector) {
  if (name === 'chromium') {
    const node = await page.page.accessibility.snapshot({ root: await page.page.$(selector) });
    return [node.role, node.name, node.description];
  }
  return page.$eval(selector, (element) => {
    const text = (ids) => ids && ids.split(' ').map((id) => document.getElementById(id).textContent).join(' ');
    return [element.getAttribute('role') ?? element.localName, element.getAttribute('aria-label') ??
      text(element.getAttribute('aria-labelledby')), text(element.getAttribute('aria-describedby')) ?? ''];
  });
}

// Pixel columns of part of the view (CSS px, from its left) that pass a test of their colour,
// read once the view shows every change made before (the tab's screenshot waits for that).
async function columns(clip, kind) {
  const image = decodePng(await page.screenshot());
  const scale = image.width / (await page.evaluate(() => innerWidth));  // the view, with any scroll bar
  const found = [];
  for (let x = Math.round(clip.x * scale); x < Math.round((clip.x + clip.width) * scale); ++x) {
    for (let y = Math.round(clip.y * scale); y < Math.round((clip.y + clip.height) * scale); ++y) {
      const [r, g, b] = image.rgb(x, y);
      if (kind === 'red' ? r - Math.max(g, b) > 60 : b - r > 40) {
        found.push(Math.round(x / scale - clip.x));
        break;
      }
    }
  }
  return [...new Set(found)];
}

// Inside the entry's frame, which turns blue with the focus.
function entryClip() {
  return page.evaluate(() => {
    const box = document.getElementById('Edit1').getBoundingClientRect();
    return { x: box.x + 2, y: box.y + 2, width: box.width - 4, height: box.height - 4 };
  });
}

// Where the entry itself paints characters [start, end) when they are selected, the marks
// hidden, the line scrolled as it was (Firefox scrolls a selection to its end).
async function selectedColumns(start, end) {
  const scrolled = await page.evaluate((s, e) => {
    document.getElementById('Edit1Marks').style.visibility = 'hidden';
    const entry = document.getElementById('Edit1');
    const scroll = entry.scrollLeft;
    entry.setSelectionRange(s, e);
    const moved = entry.scrollLeft - scroll;
    entry.scrollLeft = scroll;
    return moved;
  }, start, end);
  if (scrolled) console.log(`# ${name}: the selection scrolled the line by ${scrolled} px`);
  const found = await columns(await entryClip(), 'blue');
  await page.evaluate(() => {
    document.getElementById('Edit1Marks').style.visibility = '';
  });
  return found;
}

// Within a pixel of each other at both ends, for antialiased edges.
function sameSpan(drawn, selected) {
  assert.ok(drawn.length > 0, 'no red drawn');
  assert.ok(Math.abs(drawn[0] - selected[0]) <= 1, `wave starts at ${drawn[0]}, the characters at ${selected[0]}`);
  assert.ok(
    Math.abs(drawn.at(-1) - selected.at(-1)) <= 1,
    `wave ends at ${drawn.at(-1)}, the characters at ${selected.at(-1)}`,
  );
}

// One engine for all; the page loaded afresh for each test.
describe('the page', () => {
  before(async () => {
    engine = await startEngine(name);
    console.log(`# ${name} ${engine.version}`);
    page = await engine.newTab();
    // WebKit's window keeps the size it starts with (a view of 1024 × 730), and with it the focus.
    if (name !== 'webkit') await page.setViewport(900, 400);
  });
  after(() => engine?.close());
  beforeEach(async () => {
    await page.goto(pageUrl);
    await whenReady(page);
    // Counts the message boxes shown, and keeps what the entry hears of Enter.
    await page.evaluate(() => {
      window.entryEnters = [];
      document.getElementById('Edit1').addEventListener('keydown', (event) => {
        if (event.key === 'Enter') window.entryEnters.push(event.defaultPrevented);
      });
      const showModal = HTMLDialogElement.prototype.showModal;
      window.boxesShown = 0;
      HTMLDialogElement.prototype.showModal = function countedShowModal() {
        window.boxesShown += 1;
        return showModal.call(this);
      };
    });
  });

  describe('the main window', () => {
    test('has the title, and the controls, captions, places and sizes of the desktop', async () => {
      assert.equal(await page.title(), captionText);
      const found = await page.evaluate(() => {
        const client = document.querySelector('#Form1 > .client');
        const origin = client.getBoundingClientRect();
        const style = getComputedStyle(document.getElementById('Form1'));
        return {
          caption: document.querySelector('#Form1 > .caption').textContent,
          client: [origin.width, origin.height, style.backgroundColor, style.fontSize, style.fontFamily],
          entryColour: getComputedStyle(document.getElementById('Edit1')).backgroundColor,
          maxLength: document.getElementById('Edit1').maxLength,
          hidden: [...client.querySelectorAll('input, button')].filter((e) => e.getClientRects().length === 0)
            .map((e) => e.id),
          controls: [...client.querySelectorAll('input, button')].filter((e) => e.getClientRects().length > 0)
            .map((element) => {
            const r = element.getBoundingClientRect();
            return [element.id, element.textContent, r.left - origin.left, r.top - origin.top, r.width, r.height,
              element.getAttribute('aria-label')];
          }),
        };
      });
      assert.equal(found.caption, captionText);
      assert.deepEqual(found.client.slice(0, 4), [851, 65, 'rgb(240, 240, 240)', '11px']);
      assert.match(found.client[4], /^Tahoma, /);
      assert.equal(found.entryColour, 'rgb(240, 240, 240)');
      assert.equal(found.maxLength, longest);
      assert.deepEqual(found.hidden, ['KeyX', 'KeyBackspace', 'KeyKeyboard']);  // the keys for touch
      const byName = (list) => [...list].sort((a, b) => a[0].localeCompare(b[0]));
      assert.deepEqual(byName(found.controls), byName(controls.map((c) => [...c.slice(0, 6), c[6] ?? null])));
    });

    test('a line of text is 13 px high, as on the desktop: in the message box, the explanation and the link', async () => {
      await setEntry(page, 'x=1.2.3');
      await page.press('Enter');
      const heights = (selectors) => page.evaluate((list) =>
        list.map((s) => document.querySelector(s).getBoundingClientRect().height), selectors);
      const box = await heights(['#Feilmelding', '#Feilmelding p']);
      await page.press('Enter');
      assert.deepEqual([...box, ...await heights(['[data-name="Message"]', '[data-name="Hint"]', '.site-links'])],
        [107, 13, 13, 13, 13]);
    });

    test('Tab goes from the entry to Button1, then Button2 to Button22 by number', async () => {
      await focus('#Edit1');
      const order = [];
      for (let i = 0; i < controls.length; ++i) {
        order.push(await focusedName());
        await page.press('Tab');
      }
      assert.deepEqual(order, ['Edit1', ...Array.from({ length: 22 }, (_, i) => `Button${i + 1}`)]);
    });

    test('the entry takes any character, unfiltered', async () => {
      await focus('#Edit1');
      await page.type('Xy é,*\u2212😀');
      assert.equal((await entryState(page)).value, 'Xy é,*\u2212😀');
    });

    test('a screen reader hears the Norwegian names of the keys and of the entry', { skip: onlyChromium }, async () => {
      const names = [];
      for (const [name] of controls) {
        const node = await page.page.accessibility.snapshot({ root: await page.page.$(`#${name}`) });
        names.push([name, node.role, node.name]);
      }
      assert.deepEqual(names, controls.map(([name, caption, , , , , spoken]) =>
        [name, name === 'Edit1' ? 'textbox' : 'button', spoken ?? caption]));
    });
  });

  describe('the keypad', () => {
    test('appends at the end whatever the caret, and leaves the caret there', async () => {
      await setEntry(page, '2x=4');
      await select(1, 1);
      await page.click('#Button2');
      assert.deepEqual(await entryState(page), { value: '2x=4+', start: 5, end: 5, focused: true });
    });

    test('leaves a selection in the text, and nothing selected', async () => {
      await setEntry(page, '2x=4');
      await select(1, 3, 'backward');
      await page.click('#Button19');
      assert.deepEqual(await entryState(page), { value: '2x=40', start: 5, end: 5, focused: true });
    });

    test('each key adds its own character, undoably', async () => {
      for (const [name] of keypad) await page.click(`#${name}`);
      assert.equal((await entryState(page)).value, '+-·:/\\=123456789.0()');
      await undo();
      assert.equal((await entryState(page)).value, '+-·:/\\=123456789.0(');
    });

    test('from the keyboard: Space on a key adds it and gives the entry the focus', async () => {
      await setEntry(page, 'x=');
      await page.press('Tab');
      await page.press('Tab');  // Button1, then "+"
      assert.equal(await focusedName(), 'Button2');
      await page.press('Space');
      assert.deepEqual(await entryState(page), { value: 'x=+', start: 3, end: 3, focused: true });
    });
  });

  describe('the check', () => {
    test('Button1 shows the message in a modal box; the entry stays as it was', async () => {
      await setEntry(page, ' 2·(x+3) = 10 ');
      await select(2, 6, 'backward');
      await page.click('#Button1');
      assert.deepEqual(await messageBox(page),
        { caption: 'Feilmelding', text: verdict, buttons: ['OK'], focused: 'OK' });
      assert.deepEqual(await heard('dialog'), ['alertdialog', 'Feilmelding', verdict]);
      await page.click('dialog [data-name="OK"]');
      assert.equal(await messageBox(page), null);
      assert.deepEqual(await entryState(page), { value: ' 2·(x+3) = 10 ', start: 2, end: 6, focused: true });
      assert.deepEqual(await selection(), [2, 6, 'backward']);
      assert.equal(await boxesShown(), 1);
    });

    test('Enter, Shift+Enter, Ctrl+Enter and Alt+Enter each show one box', async () => {
      await setEntry(page, '');
      for (const modifier of [null, 'Shift', 'Control', 'Alt']) {
        await page.press('Enter', modifier ? [modifier] : []);
        await pause(50);  // the keypress and keyup of that Enter must not close it
        assert.equal((await messageBox(page))?.text, 'Lirnet skal ha ett likhetstegn.', `${modifier}+Enter`);
        await page.press('Enter');
        assert.equal(await messageBox(page), null);
      }
      assert.equal(await boxesShown(), 4);
      assert.deepEqual(await page.evaluate(() => window.entryEnters), [false, false, false, false]);
      assert.deepEqual(await entryState(page), { value: '', start: 0, end: 0, focused: true });
    });

    test('Enter on a focused key checks and does not press the key', async () => {
      await setEntry(page, 'x=(5)');
      await focus('#Button2');
      await page.press('Enter');
      assert.equal((await messageBox(page))?.text, r17);
      await page.press('Escape');
      assert.equal(await focusedName(), 'Button2');
      assert.equal((await entryState(page)).value, 'x=(5)');
      assert.equal(await boxesShown(), 1);
    });

    test('while the box is open the key that opened it, under the pointer, does not light up', async () => {
      await setEntry(page, 'x=1');
      await page.click('#Button1');
      assert.equal((await messageBox(page))?.text, verdict);
      assert.deepEqual(await page.$eval('#Button1', (key) => [getComputedStyle(key).backgroundColor,
        getComputedStyle(key).borderTopColor]), ['rgb(225, 225, 225)', 'rgb(173, 173, 173)']);
    });

    test('while the box is open nothing else takes input, and the focus stays on OK', async () => {
      await setEntry(page, 'x=1');
      await page.press('Enter');
      await page.click('#Button2');
      await page.click('#Button20');
      await page.type('abc');
      for (let i = 0; i < 3; ++i) await page.press('Tab');
      await page.press('Tab', ['Shift']);
      await page.evaluate(() => document.getElementById('Edit1').focus());
      assert.equal((await messageBox(page))?.focused, 'OK');
      assert.equal(await page.$$eval('[data-name="Form2"]', (boxes) => boxes.length), 0);
      await page.press('Escape');
      assert.deepEqual(await entryState(page), { value: 'x=1', start: 3, end: 3, focused: true });
      assert.equal(await boxesShown(), 1);
    });

    for (const close of ['OK', 'Enter', 'Escape']) {
      test(`${close} closes the box and gives the focus back to the key that checked`, async () => {
        await setEntry(page, '2x=4');
        await select(0, 2);
        await page.press('Tab');
        assert.equal(await focusedName(), 'Button1');
        await page.press('Space');
        assert.equal((await messageBox(page))?.text, verdict);
        if (close === 'OK') await page.click('dialog [data-name="OK"]');
        else await page.press(close);
        assert.equal(await messageBox(page), null);
        assert.equal(await focusedName(), 'Button1');
        assert.deepEqual(await selection(), [0, 2, 'forward']);
      });
    }
    // The box's close event comes as a task of its own; the next Enter can come first.
    test('a close event left from the last box does not close the next', async () => {
      await setEntry(page, 'x=(5)');
      await page.press('Enter');
      await page.press('Enter');
      await setEntry(page, 'x=1');
      await page.press('Enter');
      await page.$eval('dialog[data-name="Feilmelding"]', (box) => box.dispatchEvent(new Event('close')));
      assert.equal((await messageBox(page))?.text, verdict);
      await page.press('Enter');
      assert.equal(await messageBox(page), null);
      assert.equal(await boxesShown(), 2);
    });
  });

  describe('the marks', () => {
    const cases = [
      ['x=(5)', r17, 'Tegn 3–5.'],
      ['x=2a', r4, 'Tegn 4.'],
      ['2·((x+1))=5', r20, 'Tegn 3–4 og 8–9.'],
      ['x=2a+3b+4c', r4, 'Tegn 4, 7 og 10.'],
      ['x😀=2a', r4, 'Tegn 2 og 5.'],  // one character on screen, two code units
    ];
    for (const [text, message, places] of cases) {
      test(`${text}: the message as tooltip, message and places as description`, async () => {
        await setEntry(page, text);
        await page.press('Enter');
        await page.press('Enter');
        assert.deepEqual((await heard('#Edit1')).slice(1), ['Likning', `${message} ${places}`]);
        assert.equal(await page.$eval('#Edit1', (e) => e.title), message);
      });
    }

    test('x=(5): a red wave under "(5)", where the entry shows those characters', async () => {
      await setEntry(page, 'x=(5)');
      await page.click('#Button1');
      await page.press('Enter');
      assert.deepEqual(await drawnMarks(page), [[3, 5]]);
      const red = await columns(await entryClip(), 'red');
      sameSpan(red, await selectedColumns(2, 5));
    });

    test('a change of the text takes them away, a move of the caret does not', async () => {
      await setEntry(page, '2·((x+1))=5');
      await page.press('Enter');
      await page.press('Escape');
      // The marks come as the box closes: waited for, so that a late close shows as one.
      await page.waitFor(() => document.getElementById('Edit1Marks').dataset.marks !== undefined);
      await page.press('Home');
      await select(1, 4);
      assert.deepEqual(await drawnMarks(page), [[3, 4], [8, 9]], 'the marks, once the box is closed');
      await page.click('#Button13');
      assert.equal(await page.$eval('#Edit1', (e) => e.value), '2·((x+1))=55', 'the key adds its character');
      assert.deepEqual(await drawnMarks(page), [], 'the marks, once the text has changed');
      assert.deepEqual(await page.$eval('#Edit1', (e) => [e.title, e.getAttribute('aria-describedby')]), ['', null]);
      assert.deepEqual(await columns(await entryClip(), 'red'), [], 'red in the entry, once the text has changed');
    });

    test('while they show nothing runs from frame to frame, checked once or again and again', async () => {
      await page.evaluate(() => {
        const request = window.requestAnimationFrame.bind(window);
        window.frameRequests = 0;
        window.requestAnimationFrame = (callback) => {
          window.frameRequests += 1;
          return request(callback);
        };
      });
      await setEntry(page, '2·((x+1))=5');
      for (let i = 0; i < 5; ++i) {
        await page.press('Enter');
        await page.press('Enter');
      }
      await pause(300);
      assert.deepEqual(await drawnMarks(page), [[3, 4], [8, 9]]);
      assert.equal(await page.evaluate(() => window.frameRequests), 0);
    });

    test('none for an entry written right, or a rule about the whole entry', async () => {
      for (const text of ['2·(x+3)=10', 'x=y']) {
        await setEntry(page, text);
        await page.press('Enter');
        await page.press('Enter');
        assert.deepEqual(await drawnMarks(page), []);
        assert.equal(await page.$eval('#Edit1', (e) => e.getAttribute('aria-describedby')), null);
      }
    });
  });

  describe('the explanation under the window', () => {
    const explanation = () =>
      page.$eval('#Forklaring', (panel) => {
        const shown = (element) => element.getClientRects().length > 0;
        const text = (name) => {
          const element = panel.querySelector(`[data-name="${name}"]`);
          return shown(element) ? element.textContent : null;
        };
        const r = panel.getBoundingClientRect();
        const frame = document.getElementById('Form1').getBoundingClientRect();
        return {
          shown: shown(panel),
          message: text('Message'),
          explanation: text('Explanation'),
          notes: shown(panel.querySelector('[data-name="Notes"]'))
            ? [...panel.querySelectorAll('[data-name="Notes"] > p')].map((note) => note.textContent) : [],
          hint: text('Hint'),
          example: shown(panel.querySelector('[data-name="Example"]')) ? [text('Failing'), text('Passing')] : null,
          mend: shown(panel.querySelector('[data-name="Mend"]')),
          under: [r.left, r.width, r.top > frame.bottom],
        };
      });

    test('after OK: the message, the hint and the example, under the window; a change of the text takes them away', async () => {
      await setEntry(page, 'x=1.2.3');
      await page.press('Enter');
      assert.equal((await explanation()).shown, false);  // not while the box shows
      await page.press('Enter');
      assert.deepEqual(await explanation(), {
        shown: true,
        message: 'Det skal kun være ett stikk i tall.',
        explanation: 'Et tall kan ha bare ett desimalpunkt.',
        notes: [],
        hint: 'Tallet 1.2.3 har flere punktum, men et tall kan bare ha ett desimalpunkt.',
        example: ['x=1.2.3', 'x=1.23'],
        mend: false,
        under: [0, 853, true],
      });
      await page.click('#Button9');
      assert.equal((await explanation()).shown, false);
    });

    test('x=(5): the hint and example of R17; an entry written right: the message alone', async () => {
      await setEntry(page, 'x=(5)');
      await page.press('Enter');
      await page.press('Escape');
      const found = await explanation();
      assert.deepEqual([found.message, found.hint, found.example],
        [r17, 'Fjern parentesene rundt 5: skriv 5, ikke (5).', ['x=(5)', 'x=5']]);
      await setEntry(page, '2·(x+3)=10');
      await page.press('Enter');
      await page.press('Enter');
      assert.deepEqual(await explanation(), { shown: true, message: verdict, explanation: null, notes: [], hint: null,
        example: null, mend: false, under: [0, 853, true] });
    });

    // Right or wrong, an entry with / or \ says what they are in Lirn, under the message.
    test('x/4=3: the verdict and the note on /; (x+1)/2=x\\2: the message, what it means, and a note each', async () => {
      await setEntry(page, 'x/4=3');
      await page.press('Enter');
      await page.press('Enter');
      assert.deepEqual(await explanation(), { shown: true, message: verdict, explanation: null, notes: [powerNote], hint: null,
        example: null, mend: false, under: [0, 853, true] });
      await setEntry(page, '(x+1)/2=x\\2');
      await page.press('Enter');
      await page.press('Enter');
      const found = await explanation();
      assert.deepEqual([found.message, found.explanation, found.notes], [
        'Lirnet skal ha én nufe som x.', 'Den ukjente skrives som liten x, og x skal stå bare ett sted i likningen.', [
          'I Lirn betyr / opphøying, ikke deling: (x+1)/2 er (x+1) opphøyd i 2. Mente du deling, skriv (x+1):2.',
          'I Lirn betyr \\ omvendt opphøying, ikke deling: x\\2 er tallet som opphøyd i 2 gir x. Mente du deling, skriv x:2.',
        ]]);
    });
  });

  // The mend under the explanation: its entry, what it put in, what it gives, and its buttons.
  const suggestion = () =>
    page.$eval('#Forklaring', (panel) => {
      const mended = panel.querySelector('[data-name="Mended"]');
      return {
        mended: mended.textContent,
        changed: [...mended.querySelectorAll('mark')].map((m) => m.textContent),
        outcome: panel.querySelector('[data-name="Outcome"]').textContent,
        button: panel.querySelector('[data-name="Mend"]').getClientRects().length > 0,
        unsure: ['Unsure', 'MendUnsure'].map((name) => {
          const element = panel.querySelector(`[data-name="${name}"]`);
          return element.getClientRects().length > 0 ? element.textContent : null;
        }),
      };
    });

  describe('Bruk forslaget', () => {
    test('12x+3=27: the panel shows (12·x)+3=27 and what it gives; the button puts it in as one edit, Ctrl+Z takes it back', async () => {
      await setEntry(page, '12x+3=27');
      await page.press('Enter');
      await page.press('Enter');
      assert.deepEqual(await suggestion(),
        { mended: '(12·x)+3=27', changed: ['(', '·', ')'], outcome: 'Resultat: Lirnet er rett.', button: true,
          unsure: [null, null] });
      await page.click('[data-name="Mend"]');
      assert.deepEqual(await entryState(page), { value: '(12·x)+3=27', start: 11, end: 11, focused: true });
      assert.deepEqual(await drawnMarks(page), []);
      assert.equal(await page.$eval('#Forklaring', (e) => e.hidden), true);
      await undo();
      assert.equal((await entryState(page)).value, '12x+3=27');
      await page.press('Enter');
      assert.equal((await messageBox(page))?.text, 'Virkerer kan ikke brukes som enkelttal i tall.');
    });

    test('a mend that leaves another fault says which; with no mend there is no button', async () => {
      await setEntry(page, '1,5x+2=5');
      await page.press('Enter');
      await page.press('Enter');
      assert.deepEqual(await suggestion(), { mended: '1.5x+2=5', changed: ['.'],
        outcome: 'Resultat: Virkerer kan ikke brukes som enkelttal i tall.', button: true, unsure: [null, null] });
      await setEntry(page, 'x=1.2.3');
      await page.press('Enter');
      await page.press('Enter');
      assert.equal((await suggestion()).button, false);
      assert.equal(await page.$eval('[data-name="Suggestion"]', (e) => e.getClientRects().length), 0);
    });
  });

  describe('a mend that is only the likely meaning', () => {
    const unclosed = '2·(x+1=4';

    test('2·(x+1=4: "Sjekk at det var dette du mente." and a button of its own, which alone applies it', async () => {
      await setEntry(page, unclosed);
      await page.press('Enter');
      await page.press('Enter');
      assert.deepEqual(await suggestion(), { mended: '2·(x+1)=4', changed: [')'], outcome: 'Resultat: Lirnet er rett.',
        button: false, unsure: ['Sjekk at det var dette du mente.', 'Ja, bruk forslaget'] });
      // Neither the safe mend's button, clicked hidden as a script may, nor Enter in the entry applies it.
      await page.evaluate(() => document.querySelector('[data-name="Mend"]').click());
      assert.equal((await entryState(page)).value, unclosed);
      await page.press('Enter');
      assert.equal((await messageBox(page))?.text, 'Det skal være like mange `(` som `)` i lirnet.');
      await page.press('Enter');
      assert.equal((await entryState(page)).value, unclosed);
      await page.click('[data-name="MendUnsure"]');
      assert.deepEqual(await entryState(page), { value: '2·(x+1)=4', start: 9, end: 9, focused: true });
      assert.equal(await page.$eval('#Forklaring', (e) => e.hidden), true);
      await undo();
      assert.equal((await entryState(page)).value, unclosed);
    });

    test('a safe mend\'s finding after it: "Bruk forslaget" again, the unsure parts gone', async () => {
      await setEntry(page, unclosed);
      await page.press('Enter');
      await page.press('Enter');
      assert.equal((await suggestion()).unsure[1], 'Ja, bruk forslaget');
      await setEntry(page, '12x+3=27');
      await page.press('Enter');
      await page.press('Enter');
      assert.deepEqual((await suggestion()).unsure, [null, null]);
      await page.evaluate(() => document.querySelector('[data-name="MendUnsure"]').click());
      assert.equal((await entryState(page)).value, '12x+3=27');
    });
  });

  describe('the Language control', () => {
    // Each text of the page's own, by its key, and the finding under the window.
    const shownTexts = () => page.evaluate(() => {
      const own = [];
      for (const element of document.querySelectorAll('*')) {
        for (const attribute of element.getAttributeNames()) {
          const key = element.getAttribute(attribute);
          if (attribute === 'data-text') own.push([key, element.textContent]);
          else if (attribute.startsWith('data-text-')) own.push([key, element.getAttribute(attribute.slice('data-text-'.length))]);
        }
      }
      const part = (name) => document.querySelector(`#Forklaring [data-name="${name}"]`).textContent;
      const marks = document.getElementById('Edit1Marks').dataset.marks;
      return {
        lang: document.documentElement.lang,
        chosen: document.querySelector('[data-name="Language"]').value,
        own,
        finding: { message: part('Message'), explanation: part('Explanation'), hint: part('Hint'), outcome: part('Outcome'),
          places: document.getElementById('Edit1Places').textContent, marks },
      };
    });

    test('switches every text and the finding under the window at once, by the keyboard; no box opens, the focus stays', async () => {
      try {
        await setEntry(page, 'x=1,5');
        await page.press('Enter');
        await page.press('Enter');
        const before = await shownTexts();
        await page.evaluate(() => {
          const { checker } = window.Lirn;
          const setLanguage = checker.setLanguage;
          window.languagesSet = [];
          checker.setLanguage = (tag) => {
            window.languagesSet.push(tag);
            setLanguage(tag);
          };
        });
        await focus('[data-name="Language"]');
        // The arrows: letters typed one after the other make one word to look for.
        for (const [key, language] of [['ArrowDown', 'nn'], ['ArrowDown', 'en'], ['Home', 'nb']]) {
          await page.press(key);
          await page.waitFor((l) => document.documentElement.lang === l, language);
          const found = await shownTexts();
          assert.deepEqual(found, {
            lang: language,
            chosen: language,
            own: found.own.map(([k]) => [k, say(language, k)]),
            finding: { message: r4, explanation: say(language, 'R4/explanation/1'), hint: say(language, 'R4/hint/DecimalComma'),
              outcome: say(language, 'page/Outcome', { message: verdict }),
              places: `${r4} ${say(language, 'checker/places/One', { places: 4 })}`, marks: '4-4' },
          }, `in ${language}`);
          assert.equal(await focusedName(), 'Language');
        }
        assert.deepEqual(await shownTexts(), before, 'Bokmål again, as it was');
        assert.deepEqual(await page.evaluate(() => window.languagesSet), ['nn', 'en', 'nb']);
        // Nothing read out unasked: the box shut, and no live region on the page.
        assert.equal(await boxesShown(), 1);
        assert.equal(await page.evaluate(() =>
          document.querySelectorAll('[aria-live], [role="status"], [role="alert"], [role="log"], [role="marquee"]').length), 0);
      } finally {
        await page.evaluate(() => localStorage.removeItem('lirn-language'));
      }
    });
  });

  describe('a full entry of 32,767 characters', () => {
    test('takes no more, by typing or keypad, and checks right', async () => {
      await setEntry(page, `${nested()}1`);
      assert.equal((await entryState(page)).value, nested());
      await page.type('1');
      await page.click('#Button9');
      assert.equal((await entryState(page)).value.length, longest);
      await page.click('#Button1');
      assert.equal((await messageBox(page))?.text, verdict);
    });

    test('its marks follow the scrolled line: the doubled parentheses at the end, then at the start', async () => {
      const text = doubledParens();
      await setEntry(page, text);
      await page.press('Home');
      await page.press('End');
      await page.press('Enter');
      assert.equal((await messageBox(page))?.text, r20);
      await page.press('Enter');
      assert.deepEqual(await drawnMarks(page), [[3, 4], [longest - 3, longest - 2]]);
      sameSpan(await columns(await entryClip(), 'red'), await selectedColumns(longest - 4, longest - 2));
      await page.press('Home');
      // The overlay follows as the line scrolls, in the frame that shows the scroll.
      await page.waitFor(() => document.getElementById('Edit1').scrollLeft === 0);
      sameSpan(await columns(await entryClip(), 'red'), await selectedColumns(2, 4));
    });
  });

  describe('About boxes', () => {
    const aboutBoxes = () =>
      page.$$eval('[data-name="Form2"]', (boxes) => boxes.map((box) => {
        const origin = box.getBoundingClientRect();
        const part = (name) => {
          const element = box.querySelector(`[data-name="${name}"]`);
          const r = element.getBoundingClientRect();
          return [element.textContent, r.left - origin.left, r.top - origin.top, r.width, r.height];
        };
        return {
          box: [origin.left, origin.top, origin.width, origin.height],
          parts: ['Panel1', 'Label3', 'Label1', 'Label2'].map(part).map((p, i) => (i === 0 ? p.slice(1) : p)),
          lukk: part('Button1'),
          bevels: [getComputedStyle(box.querySelector('[data-name="Panel1"]')),
            getComputedStyle(box.querySelector('[data-name="Panel1"]'), '::before')]
            .map((s) => [s.borderTopColor, s.borderLeftColor, s.borderBottomColor, s.borderRightColor]),
          hasFocus: box.contains(document.activeElement),
        };
      }));

    test('Om opens a borderless box in the middle of the page, with the desktop\'s texts', async () => {
      await page.click('#Button20');
      const [box, ...more] = await aboutBoxes();
      assert.equal(more.length, 0);
      const view = await page.evaluate(() => [document.documentElement.clientWidth,
        document.documentElement.clientHeight]);
      assert.deepEqual(box, {
        box: [Math.floor((view[0] - 319) / 2), Math.floor((view[1] - 176) / 2), 319, 176],
        parts: [
          [0, 0, 319, 176],
          ['Lirn - tilsyn av skriveregler. 1. utgave.', 24, 18, 190, 13],
          ['© 2026 Lirn-utviklerne', 24, 54, 162, 13],
          ['Fri programvare under MIT-lisensen.', 24, 73, 209, 13],
        ],
        lukk: ['Lukk', 232, 136, 75, 25],
        bevels: [  // raised outside: light top and left; lowered inside: dark top and left
          ['rgb(255, 255, 255)', 'rgb(255, 255, 255)', 'rgb(160, 160, 160)', 'rgb(160, 160, 160)'],
          ['rgb(160, 160, 160)', 'rgb(160, 160, 160)', 'rgb(255, 255, 255)', 'rgb(255, 255, 255)'],
        ],
        hasFocus: true,
      });
    });

    test('each press opens another on top; Lukk closes its own box only', async () => {
      await page.click('#Button20');
      await page.click('#Button20');
      const topmost = () => page.evaluate(() => {
        const boxes = [...document.querySelectorAll('[data-name="Form2"]')];
        const hit = document.elementFromPoint(innerWidth / 2, innerHeight / 2).closest('[data-name="Form2"]');
        return [boxes.length, boxes.indexOf(hit)];
      });
      assert.deepEqual(await topmost(), [2, 1]);
      await page.evaluate(() => document.querySelectorAll('[data-name="Form2"]')[1].dataset.which = 'second');
      await page.click('[data-name="Form2"] [data-name="Button1"]');  // the one on top
      assert.deepEqual(await topmost(), [1, 0]);
      assert.equal(await exists('[data-which="second"]'), false);
      await page.click('[data-name="Form2"] [data-name="Button1"]');
      assert.deepEqual(await aboutBoxes(), []);
    });

    test('by keyboard: Space on Om opens one; on Lukk Enter does nothing, Space closes it and Om has the focus', async () => {
      await focus('#Button20');
      await page.press('Space');
      assert.equal((await aboutBoxes())[0]?.hasFocus, true);
      await page.press('Enter');
      assert.equal((await aboutBoxes()).length, 1);
      assert.equal(await boxesShown(), 0);
      await page.press('Space');
      assert.deepEqual(await aboutBoxes(), []);
      assert.equal(await focusedName(), 'Button20');
    });

    test('Escape closes the topmost, and the focus goes back as Lukk sends it', async () => {
      await focus('#Button20');
      await page.press('Space');
      await page.click('#Button20');  // a second, on top, opened from Om
      await page.evaluate(() => document.querySelectorAll('[data-name="Form2"]')[1].dataset.which = 'second');
      await page.press('Escape');
      assert.equal(await exists('[data-which="second"]'), false);
      assert.equal((await aboutBoxes()).length, 1);
      assert.equal(await focusedName(), 'Button20');
      await focus('#Edit1');  // the focus outside the box stays where it is
      await page.press('Escape');
      assert.deepEqual(await aboutBoxes(), []);
      assert.equal(await focusedName(), 'Edit1');
      await page.press('Escape');  // none left: nothing happens
      assert.equal(await focusedName(), 'Edit1');
    });

    test('the main window goes on working while one is open; the message box is modal to both', async () => {
      await page.click('#Button20');
      await setEntry(page, 'x=');
      await page.click('#Button9');
      await page.click('#Button1');
      assert.equal((await messageBox(page))?.text, verdict);
      await page.click('[data-name="Form2"] [data-name="Button1"]');
      assert.equal((await aboutBoxes()).length, 1);
      await page.press('Escape');
      assert.deepEqual(await entryState(page), { value: 'x=1', start: 3, end: 3, focused: true });
      await page.click('[data-name="Form2"] [data-name="Button1"]');
      assert.deepEqual(await aboutBoxes(), []);
    });
  });
});
});
