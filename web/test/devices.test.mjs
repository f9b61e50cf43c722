// Phones, tablets and Chromebooks, emulated with their size, pixel ratio and touch: the
// page fits the width, its targets are big enough, and an entry typed by taps alone is
// checked with the view never moving, the message box and the explanation on screen.
// In Chromium and Firefox: Firefox's driver sets the size and the pixel ratio, and taps,
// but makes no touch screen of it ((pointer: coarse) stays false). WebKit's driver sets
// no device at all.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { drawnMarks, messageBox, openPage } from './browser.mjs';
import { engineNames, engineTitle, missing, startEngine } from './engines.mjs';

const verdict = 'Lirnet er rett.';
const r17 = 'Det skal ikke være parentes kring tall.';

// What a user meets: the reflowed page where a finger points or the window does not fit.
const devices = [
  ['a phone, 390 × 844 at DPR 3', 390, 844, 3, true, 'reflowed'],
  ['a phone, 360 × 640', 360, 640, 2, true, 'reflowed'],
  ['a phone, 320 × 568', 320, 568, 2, true, 'reflowed'],
  ['a tablet upright, 820 × 1180', 820, 1180, 2, true, 'reflowed'],
  ['a tablet on its side, 1180 × 820', 1180, 820, 2, true, 'reflowed'],
  ['a Chromebook with its touch screen, 1366 × 768', 1366, 768, 1, true, 'reflowed'],
  ['a Chromebook with a touchpad, 1366 × 768', 1366, 768, 1, false, 'window'],
];

// The keys of the page, by their character.
const keyFor = {
  '+': 'Button2', '-': 'Button3', '·': 'Button4', ':': 'Button5', '/': 'Button6', '\\': 'Button7', '=': 'Button8',
  1: 'Button9', 2: 'Button10', 3: 'Button11', 4: 'Button12', 5: 'Button13', 6: 'Button14', 7: 'Button15',
  8: 'Button16', 9: 'Button17', '.': 'Button18', 0: 'Button19', '(': 'Button21', ')': 'Button22', x: 'KeyX',
};

// Where the view is: it must never move sideways, nor zoom.
const view = (page) => page.evaluate(() => [scrollX, visualViewport.offsetLeft, visualViewport.scale]);

// Taps the middle of an element; on a touch screen as a finger does. Returns once the
// page has handled the tap's click, and fails at once if the tap made none, which would
// otherwise show only later, as a character missing from the entry.
async function tap(page, selector, touch) {
  const box = await (await page.$(selector)).boundingBox();
  const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
  await page.evaluate(() => {
    window.lirnTapped = new Promise((resolve) => {
      // A task later, every handler of the click has run.
      document.addEventListener('click', () => setTimeout(() => resolve(true), 0), { capture: true, once: true });
      setTimeout(() => resolve(false), 10000);
    });
  });
  if (touch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
  assert.equal(await page.evaluate(() => window.lirnTapped), true, `no click came of the tap on ${selector}`);
}

// Everything on screen that the user can press or type in, with its box.
const controls = (page) =>
  page.$$eval('button, input', (elements) => elements.filter((e) => e.getClientRects().length > 0).map((e) => {
    const r = e.getBoundingClientRect();
    return { name: e.id || e.dataset.name, left: r.left, right: r.right, top: r.top, bottom: r.bottom,
      width: r.width, height: r.height, font: parseFloat(getComputedStyle(e).fontSize) };
  }));

const noDevices = 'WebKitGTK\'s driver emulates no device, pixel ratio or touch, and its window gets no narrower than 447 px';

// The whole suite once per engine (left unindented, as it was written for one).
for (const engineName of engineNames) describe(`in ${engineName}`, {
  skip: missing(engineName) ?? (engineName === 'webkit' ? noDevices : false),
}, () => {
// Only Chromium's driver makes a touch screen, with a coarse pointer, of the view.
const touchScreen = engineName === 'chromium';
const noTouchScreen = touchScreen ? false : `${engineTitle[engineName]}'s driver makes no touch screen: (pointer: coarse) stays false`;
let browser;
let engine;
before(async () => {
  engine = await startEngine(engineName);
  browser = engine.browser;
});
after(() => engine?.close());

for (const [name, width, height, deviceScaleFactor, touch, layout] of devices) {
  const viewport = { width, height, deviceScaleFactor, isMobile: touch, hasTouch: touch };

  // Wider than the window, a page reflows for a finger only.
  const coarse = touch && touchScreen;
  describe(name, { skip: touch && width >= 853 && !touchScreen ? noTouchScreen : false }, () => {
    test(`the ${layout === 'window' ? 'window as on the desktop' : 'reflowed page'}, no wider than the screen`, async () => {
      const page = await openPage(browser, { viewport });
      const found = await page.evaluate(() => [document.documentElement.scrollWidth, innerWidth]);
      assert.deepEqual(found, [width, width]);
      const shown = await controls(page);
      for (const control of shown) {
        assert.ok(control.left >= 0 && control.right <= width, `${control.name} from ${control.left} to ${control.right}`);
      }
      const names = shown.map((control) => control.name);
      if (layout === 'window') {
        assert.equal(names.length, 23);
        assert.ok(!names.includes('KeyX'));
        assert.equal(await page.$eval('#Form1', (e) => e.getBoundingClientRect().width), 853);
      } else {
        // The 22 of the window, x, the key that takes one back, and on touch the system keyboard's.
        assert.equal(names.length, 23 + 2 + (coarse ? 1 : 0));
        for (const control of shown) {
          if (control.name === 'Edit1') assert.ok(control.font >= 16, `the entry's text is ${control.font} px`);
          else assert.ok(control.width >= 44 && control.height >= 44, `${control.name}: ${control.width} × ${control.height}`);
        }
      }
      // An About box: wholly on screen, its Lukk big enough to tap, and a tap closes it.
      await tap(page, '#Button20', touch);
      const about = await page.$eval('[data-name="Form2"]', (box) => {
        const r = box.getBoundingClientRect();
        const lukk = box.querySelector('[data-name="Button1"]').getBoundingClientRect();
        return [r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight, lukk.width, lukk.height];
      });
      assert.deepEqual(about, layout === 'window' ? [true, 75, 25] : [true, 88, 44]);
      await tap(page, '[data-name="Form2"] [data-name="Button1"]', touch);
      assert.equal(await page.$('[data-name="Form2"]'), null);
      await page.close();
    });

    for (const [text, message] of [['2·(x+3)=10', verdict], ['x=(5)', r17]]) {
      test(`${text} typed by ${touch ? "taps" : "clicks"} alone: the view stays, the box and its OK on screen, then the explanation`, async () => {
        const page = await openPage(browser, { viewport });
        const [, top] = await page.evaluate(() => [scrollX, scrollY]);
        for (const c of text) {
          // The window has no x key: there a keyboard types it.
          if (c === 'x' && layout === 'window') await page.keyboard.type('x');
          else await tap(page, `#${keyFor[c]}`, touch);
          assert.deepEqual(await view(page), [0, 0, 1], `after ${c}`);
        }
        assert.equal(await page.evaluate(() => scrollY), top);
        assert.equal(await page.$eval('#Edit1', (e) => e.value), text);
        await tap(page, '#Button1', touch);
        assert.equal((await messageBox(page))?.text, message);
        const boxes = await page.evaluate(() => [document.getElementById('Feilmelding'),
          document.querySelector('#Feilmelding [data-name="OK"]')].map((e) => {
          const r = e.getBoundingClientRect();
          const seen = visualViewport;
          return [r.left >= seen.offsetLeft, r.top >= seen.offsetTop, r.right <= seen.offsetLeft + seen.width,
            r.bottom <= seen.offsetTop + seen.height];
        }));
        assert.deepEqual(boxes, [[true, true, true, true], [true, true, true, true]]);
        await tap(page, '#Feilmelding [data-name="OK"]', touch);
        assert.equal(await messageBox(page), null);
        assert.deepEqual(await view(page), [0, 0, 1]);
        const panel = await page.$eval('#Forklaring', (e) => {
          const r = e.getBoundingClientRect();
          const parts = [...e.querySelectorAll('p')].filter((p) => p.getClientRects().length > 0);
          return {
            message: e.querySelector('[data-name="Message"]').textContent,
            inside: r.left >= 0 && r.right <= innerWidth && r.top < innerHeight,
            clipped: parts.filter((p) => p.scrollWidth > p.clientWidth).length,
            font: parseFloat(getComputedStyle(e).fontSize),
          };
        });
        assert.deepEqual(panel, { message, inside: true, clipped: 0, font: layout === 'window' ? 11 : 16 });
        assert.deepEqual(await drawnMarks(page), message === r17 ? [[3, 5]] : []);
        await page.close();
      });
    }

    // Under the window, away from the entry and the keys. The driver reaches no list a
    // browser opens for a <select>: the choice is made as a pick in it would make it.
    test(`the Language control: under the window, within the screen, ${layout === 'window' ? 'a button\'s height' : '44 px and more'}; ${touch ? 'a tap' : 'a click'} on it, then a choice`, async () => {
      const page = await openPage(browser, { viewport });
      try {
        const found = await page.$eval('[data-name="Language"]', (control, windowed) => {
          control.scrollIntoView({ block: 'nearest' });
          const r = control.getBoundingClientRect();
          return {
            under: r.top >= document.getElementById('Form1').getBoundingClientRect().bottom,
            inside: r.left >= 0 && r.right <= innerWidth && r.top >= 0 && r.bottom <= innerHeight,
            big: windowed ? r.height === 21 : r.width >= 44 && r.height >= 44,
            font: parseFloat(getComputedStyle(control).fontSize),
          };
        }, layout === 'window');
        assert.deepEqual(found, { under: true, inside: true, big: true, font: layout === 'window' ? 11 : 16 });
        await tap(page, '[data-name="Language"]', touch);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'Language');
        assert.deepEqual(await view(page), [0, 0, 1]);
        await page.select('[data-name="Language"]', 'nn');
        assert.deepEqual(await page.evaluate(() => [document.documentElement.lang,
          document.getElementById('KeyBackspace').getAttribute('aria-label')]), ['nn', 'slett siste teiknet']);
      } finally {
        await page.evaluate(() => localStorage.removeItem('lirn-language'));
        await page.close();
      }
    });
  });
}

// Scrolled so far that the entry is out of sight, as on a phone on its side: three taps on
// 9 give 999, and the view stays where the finger put it.
test('scrolled on a phone, taps on a key do not scroll the view back to the entry', async () => {
  const page = await openPage(browser, { viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true } });
  await page.evaluate(() => {
    document.body.style.paddingBottom = '1000px';  // a page longer than the screen
    window.scrollTo(0, document.getElementById('Edit1').getBoundingClientRect().bottom + 20);
  });
  const before = await page.evaluate(() => [scrollX, scrollY]);
  for (let i = 0; i < 3; ++i) await tap(page, '#Button17', true);
  assert.equal(await page.$eval('#Edit1', (e) => e.value), '999');
  assert.deepEqual(await page.evaluate(() => [scrollX, scrollY]), before);
  await page.close();
});

// On a touch screen the page's keys are the keyboard; the system's comes on request.
test('on a touch screen: no system keyboard by default, Tastatur asks for it, a key of the page sends it away', { skip: noTouchScreen }, async () => {
  const page = await openPage(browser, { viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true } });
  const state = () => page.evaluate(() => {
    const entry = document.getElementById('Edit1');
    return [entry.getAttribute('inputmode'), document.getElementById('KeyKeyboard').getAttribute('aria-pressed'),
      document.activeElement === entry];
  });
  assert.deepEqual(await state(), ['none', 'false', true]);
  await tap(page, '#KeyKeyboard', true);
  assert.deepEqual(await state(), [null, 'true', true]);
  await tap(page, '#KeyKeyboard', true);
  assert.deepEqual(await state(), ['none', 'false', true]);
  await tap(page, '#KeyKeyboard', true);
  await tap(page, '#Button10', true);
  assert.deepEqual(await state(), ['none', 'false', true]);
  await page.close();

  const desk = await openPage(browser, { viewport: { width: 1366, height: 768 } });
  assert.equal(await desk.$eval('#Edit1', (e) => e.getAttribute('inputmode')), null);
  await desk.close();
});

test('⌫ takes back the last character, a pair of surrogates whole, whatever the caret; Ctrl+Z brings it back', async () => {
  const page = await openPage(browser, { viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true } });
  await page.$eval('#Edit1', (e) => {
    e.focus();
    document.execCommand('insertText', false, 'x=2😀');
    e.setSelectionRange(0, 1);
  });
  await tap(page, '#KeyBackspace', true);
  assert.deepEqual(await page.$eval('#Edit1', (e) => [e.value, e.selectionStart]), ['x=2', 3]);
  await tap(page, '#KeyBackspace', true);
  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
  assert.equal(await page.$eval('#Edit1', (e) => e.value), 'x=2');
  for (let i = 0; i < 4; ++i) await tap(page, '#KeyBackspace', true);
  assert.equal(await page.$eval('#Edit1', (e) => e.value), '');
  await page.close();
});

test('a phone of 320 px turned while the message box shows: the message wraps, the box stays wholly on screen', async () => {
  const page = await openPage(browser, { viewport: { width: 320, height: 568, deviceScaleFactor: 2, isMobile: true,
    hasTouch: true } });
  await page.$eval('#Edit1', (e) => {
    e.focus();
    document.execCommand('insertText', false, '1+2·x=3');  // R21: the longest message
  });
  await tap(page, '#Button1', true);
  const inside = () => page.$eval('#Feilmelding', (box) => {
    const r = box.getBoundingClientRect();
    const text = box.querySelector('[data-name="Text"]');
    return r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight &&
      text.scrollWidth <= text.clientWidth;
  });
  assert.equal(await inside(), true);
  assert.ok(await page.$eval('#Feilmelding [data-name="Text"]', (e) => e.getClientRects()[0].height > 40), 'one line');
  await page.setViewport({ width: 568, height: 320, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
  assert.equal(await inside(), true);
  await tap(page, '#Feilmelding [data-name="OK"]', true);
  assert.equal(await messageBox(page), null);
  await page.close();
});

test('reflowed, the tab order and the names are the window\'s, then x, ⌫ and Tastatur', { skip: noTouchScreen }, async () => {
  const page = await openPage(browser, { viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true } });
  await page.focus('#Edit1');
  const order = [];
  for (let i = 0; i < 26; ++i) {
    const node = await page.accessibility.snapshot({ root: await page.evaluateHandle(() => document.activeElement) });
    order.push([await page.evaluate(() => document.activeElement.id), node.name]);
    await page.keyboard.press('Tab');
  }
  const desk = await openPage(browser, { viewport: { width: 1366, height: 768 } });
  const names = [];
  for (const [id] of order.slice(0, 23)) {
    names.push([id, (await desk.accessibility.snapshot({ root: await desk.$(`#${id}`) })).name]);
  }
  assert.deepEqual(order.map(([id]) => id),
    ['Edit1', ...Array.from({ length: 22 }, (_, i) => `Button${i + 1}`), 'KeyX', 'KeyBackspace', 'KeyKeyboard']);
  assert.deepEqual(order.slice(0, 23), names);
  assert.deepEqual(order.slice(23).map(([, name]) => name), ['x', 'slett siste tegn', 'Tastatur']);
  await page.close();
  await desk.close();
});
});
