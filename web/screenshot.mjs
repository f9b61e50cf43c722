// Renders the pages as a user sees them at 96 dpi: the main window after a failing check,
// its marks under the entry, and an About box over it; on a phone and on a tablet the
// reflowed page after a check, with the marks and the explanation under the window, and
// the phone's again in a browser in Nynorsk and in one in English; and, given a second
// PNG, the class overview with a class's answers opened as a file.
//   node web/screenshot.mjs [SITE] [PNG] [CLASS-PNG]      (tools/web.sh screenshot does this)
// The phone's and the tablet's go beside PNG, as web-phone.png, web-tablet.png,
// web-phone-nn.png and web-phone-en.png.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launch, openPage, setEntry, siteDir } from './test/browser.mjs';

const site = path.resolve(process.argv[2] || siteDir);
const output = path.resolve(process.argv[3] || 'docs/web.png');
const classOutput = process.argv[4] ? path.resolve(process.argv[4]) : null;

const classAnswers = [
  ['Navn', 'Klasse', 'Svar'],
  ['Aisha Rahimi', '9B', '2·(x+3)=10'],
  ['Bjørn Dahl', '9B', '12x+3=27'],
  ['Emma Solberg', '9B', 'x=(5)'],
  ['Jonas Berg', '9B', '2·((x+1))=5'],
  ['Kari Nordmann', '9B', '3·x-1=2·(x+4)'],
  ['Lukas Haugen', '9B', 'x=2,5'],
  ['Nora Lie', '9B', '4x=8'],
  ['Ole Bakken', '9B', 'x+2·3=5'],
  ['Sofie Moe', '9B', 'x:2=(3)'],
  ['Vilde Strand', '9B', '(x+1):2=3'],
];

const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// The reflowed page after a check of text, the box closed with a tap.
async function checkedOnDevice(browser, viewport, text) {
  const device = await openPage(browser, { url: pathToFileURL(path.join(site, 'index.html')).href, viewport });
  await setEntry(device, text);
  await device.tap('#Button1');
  await device.tap('#Feilmelding [data-name="OK"]');
  return device;
}

const browser = await launch({ language: 'nb-NO' });  // the docs show the pages in Bokmål
try {
  // As wide as the window, and tall enough for an About box below its middle.
  const page = await openPage(browser, { url: pathToFileURL(path.join(site, 'index.html')).href, width: 860, height: 300 });
  await setEntry(page, '2·((x+3))=10');
  await page.click('#Button1');
  await page.keyboard.press('Enter');
  await page.click('#Button20');
  await page.mouse.move(855, 295);  // no hover on any button
  await page.screenshot({ path: output });
  console.log(`${output}: the window with the marks of "2·((x+3))=10", and an About box`);

  for (const [name, viewport, text] of [
    ['web-phone.png', phone, '12x+3=27'],
    ['web-tablet.png', { width: 820, height: 1180, deviceScaleFactor: 1, isMobile: true, hasTouch: true }, '3·((x+1))=12'],
  ]) {
    const device = await checkedOnDevice(browser, viewport, text);
    const file = path.join(path.dirname(output), name);
    await device.screenshot({ path: file });
    console.log(`${file}: ${viewport.width} × ${viewport.height} at DPR ${viewport.deviceScaleFactor}, ` +
      `the marks and the explanation of "${text}"`);
  }

  for (const [name, language] of [['web-phone-nn.png', 'nn-NO'], ['web-phone-en.png', 'en-GB']]) {
    const speaking = await launch({ language });
    try {
      const device = await checkedOnDevice(speaking, phone, '12x+3=27');
      const file = path.join(path.dirname(output), name);
      await device.screenshot({ path: file });
      console.log(`${file}: the phone's, the browser in ${language}`);
    } finally {
      await speaking.close();
    }
  }

  if (classOutput) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lirn-screenshot-'));
    const csv = path.join(folder, '9B-likninger.csv');
    fs.writeFileSync(csv, `\ufeff${classAnswers.map((row) => row.join(';')).join('\r\n')}\r\n`);
    const klasse = await openPage(browser, { url: pathToFileURL(path.join(site, 'klasse.html')).href, width: 1100, height: 700 });
    await (await klasse.$('#File')).uploadFile(csv);
    await klasse.waitForSelector('html[data-shown]');
    await klasse.mouse.move(1095, 5);
    await klasse.screenshot({ path: classOutput, fullPage: true });
    fs.rmSync(folder, { recursive: true });
    console.log(`${classOutput}: the class overview with ${classAnswers.length - 1} answers from a CSV file`);
  }
} finally {
  await browser.close();
}
