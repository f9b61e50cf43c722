// Access in both layouts: axe-core finds nothing in any state of the page, in Bokmål,
// Nynorsk and English, the entry's focus ring stands out from what lies around it, and
// the marks show in a dark scheme and in forced colours.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';

import { launch, messageBox, openPage, painted, setEntry } from './browser.mjs';

const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

const layouts = [
  ['the window, 1366 × 768', { width: 1366, height: 768 }],
  ['the reflowed page on a phone, 390 × 844', { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true }],
];

// The states a user sees: the page at the start, the message box, the marks with the
// explanation, and an About box.
const states = [
  ['at the start', async () => {}],
  ['with the message box', async (page) => {
    await setEntry(page, 'x=(5)');
    await page.click('#Button1');
    assert.ok(await messageBox(page));
  }],
  ['with the marks and the explanation', async (page) => {
    await setEntry(page, '2·((x+1))=5');
    await page.click('#Button1');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#Forklaring', (e) => e.hidden), false);
  }],
  ['with a note under the verdict', async (page) => {
    await setEntry(page, 'x/4=3');
    await page.click('#Button1');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('[data-name="Notes"]', (e) => e.hidden), false);
  }],
  // A ")" put in where one is likely meant.
  ['with a mend that is only the likely meaning', async (page) => {
    await setEntry(page, '2·(x+1=4');
    await page.click('#Button1');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('[data-name="MendUnsure"]', (e) => e.hidden), false);
  }],
  ['with an About box', async (page) => {
    await page.click('#Button20');
  }],
  ['in the dark scheme, with the marks and the explanation', async (page) => {
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
    await setEntry(page, '12x+3=27');
    await page.click('#Button1');
    await page.keyboard.press('Enter');
  }],
];

// What axe-core finds on the page as it is now, target sizes included, by rule and element.
async function violations(page) {
  await page.addScriptTag({ path: axePath });
  return page.evaluate(async () => {
    const result = await window.axe.run(document, { rules: { 'target-size': { enabled: true } } });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

// WCAG's contrast ratio of two colours given as rgb(…) strings.
function contrast(a, b) {
  const luminance = (colour) => {
    const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map(Number).map((c) => {
      const s = c / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

let browser;
let blank;
before(async () => {
  browser = await launch();
  blank = await browser.newPage();
});
after(() => browser?.close());

// The states whose words are the language's, again in a browser in Nynorsk and in one in
// English, whose page follows it: the box's message and the About box are the same in all.
const worded = ['at the start', 'with the marks and the explanation', 'with a note under the verdict',
  'with a mend that is only the likely meaning'];
for (const language of ['nn-NO', 'en-GB']) {
  describe(`the browser in ${language}`, () => {
    let inLanguage;
    before(async () => {
      inLanguage = await launch({ language });
    });
    after(() => inLanguage?.close());

    for (const [layout, viewport] of layouts) {
      for (const [state, reach] of states.filter(([name]) => worded.includes(name))) {
        test(`axe-core finds no violation in ${layout}, ${state}`, async () => {
          const page = await openPage(inLanguage, { viewport, bypassCSP: true });
          assert.equal(await page.evaluate(() => document.documentElement.lang), language.slice(0, 2));
          await reach(page);
          assert.deepEqual(await violations(page), []);
          await page.close();
        });
      }
    }
  });
}

for (const [layout, viewport] of layouts) {
  describe(layout, () => {
    for (const [state, reach] of states) {
      test(`axe-core finds no violation ${state}`, async () => {
        const page = await openPage(browser, { viewport, bypassCSP: true });
        await reach(page);
        assert.deepEqual(await violations(page), []);
        await page.close();
      });
    }

    for (const scheme of ['light', 'dark']) {
      test(`in the ${scheme} scheme, the focused entry's ring is 2 px and 3:1 against the window around it`, async () => {
        const page = await openPage(browser, { viewport });
        await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
        const found = await page.evaluate(() => {
          const entry = document.getElementById('Edit1');
          entry.focus();
          const style = getComputedStyle(entry);
          const shadow = style.boxShadow.match(/^(rgb[^)]*\))\s+0px 0px 0px ([\d.]+)px$/);
          return {
            ring: [style.borderTopColor, shadow?.[1]],
            width: parseFloat(style.borderTopWidth) + Number(shadow?.[2] ?? 0),
            around: getComputedStyle(document.querySelector('#Form1 > .client')).backgroundColor,
            inside: style.backgroundColor,
          };
        });
        assert.equal(found.ring[0], found.ring[1], 'the frame and the shadow are one ring');
        assert.ok(found.width >= 2, `${found.width} px`);
        for (const next of [found.around, found.inside]) {
          const ratio = contrast(found.ring[0], next);
          assert.ok(ratio >= 3, `${found.ring[0]} against ${next}: ${ratio.toFixed(2)}:1`);
        }
        await page.close();
      });
    }

    for (const [colours, features] of [
      ['a dark scheme', [{ name: 'prefers-color-scheme', value: 'dark' }]],
      ['forced colours', [{ name: 'forced-colors', value: 'active' }]],
    ]) {
      test(`in ${colours} the marks show, in a colour of their own`, async () => {
        const page = await openPage(browser, { viewport });
        const cdp = await page.target().createCDPSession();
        await cdp.send('Emulation.setEmulatedMedia', { features });
        await setEntry(page, 'x=(5)');
        await page.click('#Button1');
        await page.keyboard.press('Enter');
        const found = await page.evaluate(() => {
          const entry = getComputedStyle(document.getElementById('Edit1'));
          return {
            stroke: getComputedStyle(document.querySelector('#Edit1Marks path')).stroke,
            drawn: Boolean(document.querySelector('#Edit1Marks path').getAttribute('d')),
            text: entry.color,
            background: entry.backgroundColor,
          };
        });
        assert.ok(found.drawn);
        assert.ok(contrast(found.stroke, found.background) >= 3, `${found.stroke} on ${found.background}`);
        assert.notEqual(found.stroke, found.text);
        // And on screen: the pixels that change when the marks are hidden.
        const box = await (await page.$('#Edit1')).boundingBox();
        const shot = async () => {
          await painted(page);
          return page.screenshot({ clip: box, encoding: 'base64' });
        };
        const shown = await shot();
        await page.$eval('#Edit1Marks', (e) => { e.style.visibility = 'hidden'; });
        const hidden = await shot();
        // Read on a canvas in a blank page: the site's policy allows no image from data:.
        const inked = await blank.evaluate(async (...shots) => {
          const pixels = await Promise.all(shots.map(async (data) => {
            const image = new Image();
            image.src = `data:image/png;base64,${data}`;
            await image.decode();
            const canvas = new OffscreenCanvas(image.width, image.height);
            const context = canvas.getContext('2d');
            context.drawImage(image, 0, 0);
            return context.getImageData(0, 0, image.width, image.height).data;
          }));
          let count = 0;
          for (let i = 0; i < pixels[0].length; i += 4) {
            const change = [0, 1, 2].reduce((sum, c) => sum + Math.abs(pixels[0][i + c] - pixels[1][i + c]), 0);
            if (change > 60) ++count;
          }
          return count;
        }, shown, hidden);
        assert.ok(inked >= 5, `${inked} pixels of ${found.stroke}`);
        await page.close();
      });
    }
  });
}
